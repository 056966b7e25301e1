#include "OstrinEngine/TaskRun/FileListing.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"

#include <algorithm>
#include <map>
#include <numeric>

namespace ostrin::engine {
namespace {

std::string parentOf(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return "";
  return std::string(path.substr(0, slash));
}

// The name's extension after its last dot; a name that begins with its only dot has none.
std::pair<std::string, std::string> splitExtension(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {name, ""};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

std::size_t depth(std::string_view path) {
  return text::pieces(path, "/").size();
}

std::string line(const Item& item, std::string_view home) {
  const std::string shown = World::abbreviatePath(item.path, home);
  if (item.isFolder) return shown + "/";
  return shown + " (" + std::to_string(item.bytes) + " bytes)";
}

// The request's words of three characters or more, each once.
std::vector<std::string> requestWordsOf(std::string_view request) {
  std::vector<std::string> words;
  for (auto& word : RequestWords::words(request)) {
    if (characterCount(word) >= 3 && std::find(words.begin(), words.end(), word) == words.end()) {
      words.push_back(std::move(word));
    }
  }
  return words;
}

std::optional<std::string> folderSummary(const std::string& folder, const std::vector<Item>& files,
                                         std::string_view home) {
  if (files.empty()) return std::nullopt;
  const Item* largest = &files.front();
  std::map<std::string, std::size_t> counts;
  for (const auto& file : files) {
    if (file.bytes > largest->bytes || (file.bytes == largest->bytes && file.path < largest->path)) largest = &file;
    const std::string extension = lowercased(splitExtension(ScopePlaces::lastComponentOf(file.path)).second);
    ++counts[extension.empty() ? "no extension" : extension];
  }
  std::vector<std::pair<std::string, std::size_t>> ordered(counts.begin(), counts.end());
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::string> parts;
  std::size_t others = 0;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    if (i < 8) {
      parts.push_back(std::to_string(ordered[i].second) + " " + ordered[i].first);
    } else {
      others += ordered[i].second;
    }
  }
  if (others >= 1) parts.push_back(std::to_string(others) + " other");
  return World::abbreviatePath(folder, home) + ": " + std::to_string(files.size()) +
         (files.size() == 1 ? " file (" : " files (") + text::joined(parts, ", ") + "); largest is " +
         ScopePlaces::lastComponentOf(largest->path);
}

}  // namespace

bool nameMatchesWords(std::string_view path, const std::vector<std::string>& requestWords) {
  if (requestWords.empty()) return false;
  const auto isWord = [&](const std::string& word) {
    return std::find(requestWords.begin(), requestWords.end(), word) != requestWords.end();
  };
  const std::string name = lowercased(ScopePlaces::lastComponentOf(path));
  const auto [stem, extension] = splitExtension(name);
  if (isWord(name) || isWord(stem) || (!extension.empty() && isWord(extension))) return true;
  const auto words = RequestWords::words(stem);
  return std::any_of(words.begin(), words.end(), isWord);
}

std::vector<std::string> folderSummaries(const std::vector<Item>& items, std::string_view home) {
  std::map<std::string, std::vector<Item>> groups;
  for (const auto& item : items) {
    if (!item.isFolder) groups[parentOf(item.path)].push_back(item);
  }
  std::vector<std::string> folders;
  for (const auto& [folder, files] : groups) folders.push_back(folder);
  std::stable_sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) { return depth(a) < depth(b); });
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < folders.size() && i < 12; ++i) {
    if (auto summary = folderSummary(folders[i], groups.at(folders[i]), home)) lines.push_back(std::move(*summary));
  }
  return lines;
}

Listing listingText(const std::vector<Item>& items, bool cut, std::string_view home, std::string_view request,
                    std::size_t limit) {
  const std::string homePath = ScopePlaces::normalized(home);
  const auto words = requestWordsOf(request);
  std::vector<std::string> lines;
  std::size_t needed = 0;
  for (const auto& item : items) {
    lines.push_back(line(item, homePath));
    needed += characterCount(lines.back()) + 1;
  }
  const auto summaries = folderSummaries(items, homePath);

  std::vector<bool> kept(items.size(), true);
  std::size_t left = 0;
  if (needed > limit) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    const auto matches = [&](std::size_t i) { return nameMatchesWords(items[i].path, words); };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      if (matches(a) != matches(b)) return matches(a);
      return depth(World::abbreviatePath(items[a].path, homePath)) < depth(World::abbreviatePath(items[b].path, homePath));
    });
    std::fill(kept.begin(), kept.end(), false);
    std::size_t total = 0;
    for (const std::size_t i : order) {
      const std::size_t cost = characterCount(lines[i]) + 1;
      if (total + cost > limit) break;
      total += cost;
      kept[i] = true;
    }
    left = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), false));
  }

  std::vector<std::string> shown;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (kept[i]) shown.push_back(lines[i]);
  }
  std::string listed = shown.empty() ? "(nothing here)" : text::joined(shown, "\n");
  if (left > 0 || cut) {
    listed += "\n(This list is partial: " +
              (left > 0 ? std::to_string(left) + " more items are not shown" : std::string("there are more items than could be read")) +
              ".)";
  }
  if (!summaries.empty()) listed += "\n\nFolder totals, counted by code:\n" + text::joined(summaries, "\n");

  std::vector<std::string> matching;
  std::vector<std::string> files;
  for (const auto& item : items) {
    if (item.isFolder) continue;
    files.push_back(item.path);
    if (nameMatchesWords(item.path, words)) matching.push_back(item.path);
  }
  const auto& chosen = matching.empty() ? files : matching;
  std::vector<std::string> sample;
  for (std::size_t i = 0; i < chosen.size() && i < 6; ++i) sample.push_back(ScopePlaces::lastComponentOf(chosen[i]));

  return Listing{"Files right now", listed, static_cast<std::int64_t>(items.size()), sample, left > 0 || cut};
}

}  // namespace ostrin::engine
