#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderTrimming.hpp"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace ostrin::engine {
namespace {

using Pick = FileSelection::Pick;

using ReaderWords::isOneOf;

bool isVersionWord(std::string_view lower) {
  return isOneOf(lower, {"before", "previous", "prior", "preceding"});
}

bool isVersionNoun(std::string_view lower) {
  return isOneOf(lower, {"one", "ones", "version", "versions", "copy", "draft", "it", "them", "that", "this", "those"});
}

// The phrase's runs of letters, lower-cased.
std::vector<std::string> letterRuns(std::string_view text) {
  std::vector<std::string> runs;
  std::string run;
  for (unsigned char c : text) {
    if (std::isalpha(c) || c >= 0x80) {
      run += static_cast<char>(std::tolower(c));
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

bool holds(const std::vector<std::string>& runs, std::string_view word) {
  return std::find(runs.begin(), runs.end(), word) != runs.end();
}

std::vector<Word> withoutConnectors(const std::vector<Word>& words) {
  std::vector<Word> left;
  for (const auto& word : words) {
    if (!word.isFileName && isOneOf(word.lower, {"between", "in", "across", "from", "of", "and"})) continue;
    left.push_back(word);
  }
  return left;
}

}  // namespace

std::optional<ItemWords> Reader::earlierItems(ReadTask::Act act, const std::vector<ReadTask>& tasks) {
  for (auto task = tasks.rbegin(); task != tasks.rend(); ++task) {
    if (!task->items || task->act == ReadTask::Act::makeFolder) continue;
    // Items moved, renamed or set aside are no longer where they were for another change.
    const bool movedAway = task->act == ReadTask::Act::move || task->act == ReadTask::Act::rename ||
                           task->act == ReadTask::Act::setAside;
    if (ReadTask::changesFiles(act) && movedAway) return std::nullopt;
    return task->items;
  }
  return std::nullopt;
}

std::optional<ItemWords> Reader::resolveBackReference(const ItemWords& items, std::size_t clause, ReadTask::Act act,
                                                      const std::optional<ItemWords>& held, bool& usedHeld,
                                                      const std::vector<ReadTask>& tasks, const Decisions& decisions,
                                                      std::optional<Open>& open) const {
  if (!items.refersBack) return items;
  if (held) {
    usedHeld = true;
    ItemWords taken = *held;
    if (items.count) {
      taken.count = items.count;
    } else {
      taken.countIsTotal = held->count.has_value();
    }
    return taken;
  }
  if (!listed.empty()) {
    ItemWords taken = items;
    taken.refersBack = false;
    return taken;
  }
  const auto runs = letterRuns(items.phrase);
  if (holds(runs, "everything") || (holds(runs, "it") && holds(runs, "all"))) {
    if (tasks.empty()) {
      ItemWords everything = items;
      everything.refersBack = false;
      everything.selection.withFolders = true;
      return everything;
    }
  }
  const auto answer = decisions.pointers.find(clause);
  if (answer == decisions.pointers.end()) {
    open = Open{Open::PointerTo{clause, items.phrase}};
    return std::nullopt;
  }
  switch (answer->second) {
    case Pointer::earlier: {
      auto earlier = earlierItems(act, tasks);
      if (!earlier) return std::nullopt;
      if (items.count) earlier->count = items.count;
      earlier->placeFromContext = false;
      return earlier;
    }
    case Pointer::others:
    case Pointer::before: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Reader::VersionSplit> Reader::splitEarlierVersion(const std::vector<Word>& words) const {
  for (std::size_t p = words.size(); p-- > 0;) {
    if (!isOneOf(words[p].lower, {"and", "with", "to", "versus", "vs", "against", "from"})) continue;
    std::vector<Word> kept;
    for (std::size_t after = p + 1; after < words.size(); ++after) {
      const auto& lower = words[after].lower;
      if (!ReaderWords::stopWords().contains(lower) || isVersionNoun(lower)) kept.push_back(words[after]);
    }
    const bool some = std::any_of(kept.begin(), kept.end(), [](const Word& word) { return isVersionWord(word.lower); });
    const bool only = std::all_of(kept.begin(), kept.end(), [](const Word& word) {
      return isVersionWord(word.lower) || isVersionNoun(word.lower);
    });
    if (!some || !only) continue;
    std::vector<Word> before(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(p));
    if (!readItemWords(before, {}).selection.narrows()) return std::nullopt;
    return VersionSplit{std::move(before), std::move(kept)};
  }
  return std::nullopt;
}

Reader::EarlierVersion Reader::readEarlierVersion(const std::vector<Word>& words, std::size_t clause,
                                                  const Decisions& decisions, std::optional<Open>& open) const {
  const auto split = splitEarlierVersion(words);
  if (!split) return {};
  const auto answer = decisions.pointers.find(clause);
  if (answer == decisions.pointers.end()) {
    open = Open{Open::PointerTo{clause, ReaderTrimming::typedText(split->version)}};
    return {std::nullopt, true};
  }
  if (answer->second != Pointer::before) return {std::nullopt, true};
  auto items = readItemWords(withoutConnectors(split->items), {FileSelection::Kind::document});
  auto& pick = items.selection.pick;
  if (const auto* newest = pick.as<Pick::Newest>()) {
    // The named version and the one before it.
    pick = Pick{Pick::Newest{newest->count + 1}};
    items.singular = false;
  } else if (pick.is<Pick::All>() && items.singular && !items.selection.date && !items.count) {
    pick = Pick{Pick::Newest{2}};
    items.singular = false;
  } else {
    return {std::nullopt, true};
  }
  items.phrase = ReaderTrimming::typedText(words);
  return {std::move(items), false};
}

std::vector<Word> Reader::afterComparePhrase(const std::vector<Word>& words) {
  std::optional<std::size_t> furthest;
  for (const auto& phrase : ReaderWords::actHints()) {
    if (phrase.act != ReadTask::Act::compare) continue;
    for (std::size_t at = 0; at + phrase.words.size() <= words.size(); ++at) {
      if (!ReaderWords::matchesAt(phrase.words, words, static_cast<std::ptrdiff_t>(at))) continue;
      const std::size_t end = at + phrase.words.size();
      if (!furthest || end > *furthest) furthest = end;
      break;
    }
  }
  if (!furthest) return words;
  return {words.begin() + static_cast<std::ptrdiff_t>(*furthest), words.end()};
}

ItemWords Reader::readCompareItems(const std::vector<Word>& words) const {
  const auto w = afterComparePhrase(words);
  const bool previous =
      std::any_of(w.begin(), w.end(), [](const Word& word) { return isOneOf(word.lower, {"previous", "prior", "earlier"}); });
  if (previous) {
    const auto to = std::find_if(w.begin(), w.end(), [](const Word& word) { return word.lower == "to"; });
    if (to != w.end() && to + 1 != w.end() && std::any_of(to + 1, w.end(), [](const Word& word) {
          return isOneOf(word.lower, {"latest", "newest", "last", "recent", "current"});
        })) {
      std::vector<Word> left;
      for (auto word = w.begin(); word != to; ++word) {
        if (!isOneOf(word->lower, {"from", "the", "previous", "prior", "earlier"})) left.push_back(*word);
      }
      auto items = readItemWords(left, {FileSelection::Kind::document});
      items.selection.pick = Pick{Pick::Newest{2}};
      items.singular = false;
      return items;
    }
  }
  auto left = withoutConnectors(w);
  if (!left.empty() && left.front().lower == "about") left.clear();
  return readItemWords(left, {FileSelection::Kind::document});
}

}  // namespace ostrin::engine
