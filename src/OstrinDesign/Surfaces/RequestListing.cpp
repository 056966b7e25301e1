#include "OstrinDesign/Surfaces/RequestListing.hpp"

#include "OstrinDesign/Style/OstrinFormat.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

namespace ostrin::RequestListing {
namespace {

bool isListingBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool holdsLineBreak(std::string_view path) {
  static constexpr std::array<std::string_view, 3> wideBreaks{"\u0085", "\u2028", "\u2029"};
  if (path.find_first_of("\n\v\f\r") != std::string_view::npos) return true;
  return std::any_of(wideBreaks.begin(), wideBreaks.end(),
                     [&](std::string_view mark) { return path.find(mark) != std::string_view::npos; });
}

std::string standardized(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

bool isAttachable(std::string_view path) {
  return !path.empty() && path.front() == '/' && !holdsLineBreak(path) && path.find('"') == std::string_view::npos;
}

std::optional<std::string> line(std::string_view path) {
  if (!isAttachable(path)) return std::nullopt;
  if (isListingBlank(path.front()) || isListingBlank(path.back())) return "\"" + std::string(path) + "\"";
  return std::string(path);
}

std::string text(std::string_view words, const std::vector<std::string>& files) {
  while (!words.empty() && isListingBlank(words.front())) words.remove_prefix(1);
  while (!words.empty() && isListingBlank(words.back())) words.remove_suffix(1);
  if (words.empty()) return {};
  std::string out(words);
  for (const auto& file : files) {
    if (const auto written = line(file)) out += "\n" + *written;
  }
  return out;
}

std::vector<std::string> acceptedDrops(const std::vector<std::string>& dropped, const std::vector<std::string>& current,
                                       const std::function<bool(const std::string&)>& exists) {
  std::set<std::string> attached;
  for (const auto& path : current) attached.insert(standardized(path));
  std::vector<std::string> out;
  for (const auto& path : dropped) {
    if (!isAttachable(path) || !exists(path)) continue;
    if (!attached.insert(standardized(path)).second) continue;
    out.push_back(path);
  }
  return out;
}

std::string prompt(int fileCount, bool textAttached, std::string_view fallback) {
  if (textAttached) return "Ask about it";
  if (fileCount == 1) return "Ask about this file";
  if (fileCount <= 0) return std::string(fallback);
  return "Ask about these " + OstrinFormat::number(fileCount) + " files";
}

}  // namespace ostrin::RequestListing
