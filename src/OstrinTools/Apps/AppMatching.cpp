#include "OstrinTools/Apps/AppMatching.hpp"

#include "OstrinSpec/Language/AppNames.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/WordForms.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"

#include <algorithm>
#include <set>

namespace ostrin::tools::AppRequests {
namespace {

std::string folded(std::string_view text) {
  return Arguments::foldedName(text);
}

std::string spaceless(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// The spoken name folded, its spaces trimmed and a final ".app" dropped.
std::string keyOf(std::string_view name) {
  std::string key = folded(name);
  const auto first = key.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  key = key.substr(first, key.find_last_not_of(' ') - first + 1);
  if (key.ends_with(".app")) key.resize(key.size() - 4);
  return key;
}

int level(const MacApp& app) {
  if (app.processIdentifier) return 0;
  return app.isSystem ? 2 : 1;
}

std::vector<MacApp> firstFour(std::vector<MacApp> apps) {
  if (apps.size() > 4) apps.resize(4);
  return apps;
}

std::vector<MacApp> named(const std::vector<MacApp>& candidates, const std::string& foldedName) {
  std::vector<MacApp> found;
  for (const auto& app : candidates) {
    if (folded(app.name) == foldedName) found.push_back(app);
  }
  return found;
}

Match matchKey(const std::string& key, const std::vector<MacApp>& candidates, bool fuzzy) {
  if (key.empty()) return {};
  std::vector<MacApp> exact;
  for (const auto& app : candidates) {
    if (folded(app.name) == key || (app.bundleIdentifier && lowercased(*app.bundleIdentifier) == key)) {
      exact.push_back(app);
    }
  }
  if (!exact.empty()) return Match::one(*preferred(exact));

  const auto& aliases = AppNames::aliases();
  if (const auto alias = aliases.find(key); alias != aliases.end()) {
    for (const auto& name : alias->second) {
      if (auto found = named(candidates, folded(name)); !found.empty()) return Match::one(*preferred(found));
    }
  }

  const auto keyWords = spaceWords(key);
  std::vector<MacApp> qualifying;
  for (const auto& app : candidates) {
    const auto appWords = letterWords(folded(app.name));
    if (std::all_of(keyWords.begin(), keyWords.end(), [&](const auto& word) {
          return std::find(appWords.begin(), appWords.end(), word) != appWords.end();
        })) {
      qualifying.push_back(app);
    }
  }
  auto distinct = distinctByName(qualifying);
  if (distinct.size() == 1) return Match::one(*preferred(named(candidates, folded(distinct.front().name))));
  if (distinct.size() > 1) return Match::several(firstFour(std::move(distinct)));

  for (const auto suffix : nameSuffixes) {
    if (key.ends_with(suffix) && characterCount(suffix) + 1 < characterCount(key)) {
      auto inner = matchKey(key.substr(0, key.size() - suffix.size()), candidates, fuzzy);
      if (inner.kind != Match::Kind::none) return inner;
    }
  }

  const std::string bare = spaceless(key);
  std::vector<MacApp> joined;
  for (const auto& app : candidates) {
    if (spaceless(folded(app.name)) == bare) joined.push_back(app);
  }
  if (auto one = distinctByName(joined); one.size() == 1) return Match::one(one.front());

  const std::size_t length = characterCount(bare);
  if (!fuzzy || length < 4) return {};
  const int allowed = length <= 7 ? 1 : 2;
  std::vector<std::pair<int, const MacApp*>> near;
  for (const auto& app : candidates) {
    const int distance = AppNames::distance(bare, spaceless(folded(app.name)));
    if (distance <= allowed) near.emplace_back(distance, &app);
  }
  if (near.empty()) return {};
  const int best = std::min_element(near.begin(), near.end())->first;
  std::vector<MacApp> closest;
  for (const auto& [distance, app] : near) {
    if (distance == best) closest.push_back(*app);
  }
  closest = distinctByName(closest);
  if (closest.size() == 1) return Match::one(closest.front());
  return Match::several(firstFour(std::move(closest)));
}

}  // namespace

Match match(std::string_view name, const std::vector<MacApp>& candidates, bool fuzzy) {
  return matchKey(keyOf(name), candidates, fuzzy);
}

std::optional<MacApp> preferred(const std::vector<MacApp>& candidates) {
  if (candidates.empty()) return std::nullopt;
  const MacApp* best = &candidates.front();
  for (const auto& app : candidates) {
    if (level(app) < level(*best)) best = &app;
  }
  return *best;
}

std::vector<MacApp> distinctByName(const std::vector<MacApp>& apps) {
  std::set<std::string> seen;
  std::vector<MacApp> out;
  for (const auto& app : apps) {
    if (seen.insert(folded(app.name)).second) out.push_back(app);
  }
  return out;
}

std::vector<std::string> spaceWords(std::string_view key) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < key.size()) {
    const auto space = key.find(' ', start);
    const auto end = space == std::string_view::npos ? key.size() : space;
    if (end > start) words.emplace_back(key.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

}  // namespace ostrin::tools::AppRequests
