#include "OstrinTools/Finding/TextCache.hpp"

#include <sys/stat.h>

#include <chrono>
#include <functional>

namespace ostrin::tools {
namespace {

std::int64_t nanosecondsOf(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// How old a file's modification must be before its text is kept.
constexpr std::int64_t settled = 2'000'000'000;

void mix(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

std::optional<TextCache::Key> TextCache::keyOf(const std::string& path, int descriptor) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) return std::nullopt;
  return Key{path,
             static_cast<std::uint64_t>(info.st_dev),
             static_cast<std::uint64_t>(info.st_ino),
             static_cast<std::int64_t>(info.st_size),
             nanosecondsOf(info.st_mtim),
             nanosecondsOf(info.st_ctim)};
}

std::size_t TextCache::KeyHash::operator()(const Key& key) const noexcept {
  std::size_t seed = std::hash<std::string>{}(key.path);
  mix(seed, std::hash<std::uint64_t>{}(key.device));
  mix(seed, std::hash<std::uint64_t>{}(key.inode));
  mix(seed, std::hash<std::int64_t>{}(key.size));
  mix(seed, std::hash<std::int64_t>{}(key.modified));
  mix(seed, std::hash<std::int64_t>{}(key.changed));
  return seed;
}

std::size_t TextCache::weightOf(const Entry& entry) {
  // The text, the path held twice (in the entry and the index) and the
  // bookkeeping of a list node and a map node.
  return entry.text.size() + 2 * entry.key.path.size() + 160;
}

std::optional<std::string> TextCache::find(const Key& key) {
  const std::lock_guard guard(lock_);
  const auto found = index_.find(key);
  if (found == index_.end()) return std::nullopt;
  entries_.splice(entries_.begin(), entries_, found->second);
  return found->second->text;
}

void TextCache::store(const Key& key, std::string text) {
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  if (key.modified > now - settled) return;
  Entry entry{key, std::move(text)};
  const std::size_t weight = weightOf(entry);
  if (weight > capacity_) return;
  const std::lock_guard guard(lock_);
  if (const auto found = index_.find(key); found != index_.end()) {
    used_ -= weightOf(*found->second);
    entries_.erase(found->second);
    index_.erase(found);
  }
  while (used_ + weight > capacity_ && !entries_.empty()) {
    used_ -= weightOf(entries_.back());
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
  entries_.push_front(std::move(entry));
  index_.emplace(entries_.front().key, entries_.begin());
  used_ += weight;
}

}  // namespace ostrin::tools
