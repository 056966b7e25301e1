#pragma once
// Text already read from files, kept for as long as each file stays as it
// was read, so that searching the same folders again reads no document
// twice. A file is known by its path and by what changes whenever its
// contents do: its device and inode, size, modification time and status
// change time (which no program can set back). The cache holds at most a
// given number of bytes and lets the least recently used texts go first. It
// may be used from any thread.

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace ostrin::tools {

class TextCache {
 public:
  struct Key {
    std::string path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since 1970
    std::int64_t changed = 0;   // the status change time, likewise

    bool operator==(const Key&) const = default;
  };

  explicit TextCache(std::size_t capacity) : capacity_(capacity) {}

  // The key of the file open at descriptor, which was opened from path;
  // none when its status cannot be read.
  static std::optional<Key> keyOf(const std::string& path, int descriptor);

  std::optional<std::string> find(const Key& key);
  // A text larger than the whole capacity is not kept, nor the text of a
  // file modified within the last two seconds: the clock that stamps files
  // moves in steps of milliseconds, so a change right after the read could
  // leave every part of the key as it was.
  void store(const Key& key, std::string text);

 private:
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept;
  };
  struct Entry {
    Key key;
    std::string text;
  };
  // What one entry counts against the capacity.
  static std::size_t weightOf(const Entry& entry);

  std::size_t capacity_;
  std::mutex lock_;
  // Most recently used first.
  std::list<Entry> entries_;
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
  std::size_t used_ = 0;
};

}  // namespace ostrin::tools
