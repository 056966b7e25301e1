#include "OstrinEngine/Reader/Reader.hpp"

#include "OstrinSpec/Language/NameWords.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Language/WordForms.hpp"

#include <algorithm>
#include <initializer_list>

namespace ostrin::engine {
namespace {

using Pick = FileSelection::Pick;

std::string spaced(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : " ") + part;
  return out;
}

bool contains(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The name an exact file name gives a leave-out rule: its name words, extension dropped.
std::string exactNameWords(const std::string& exact) {
  return spaced(fileNameWords(exact, false));
}

// The rule a keep phrase names: its kinds, extensions and names.
FileSelection::Leave keptRule(const FileSelection& kept) {
  FileSelection::Leave rule;
  std::vector<std::string> names = kept.names;
  for (const auto& exact : kept.exactNames) names.push_back(exactNameWords(exact));
  rule.formUnion(kept.kinds, kept.extensions, names, {});
  return rule;
}

void addRule(FileSelection::Leave& into, const FileSelection::Leave& rule) {
  into.formUnion(rule.kinds, rule.extensions, rule.names, rule.paths);
}

// The pick that turns a keep around: keep the newest n, act on all but them.
struct TurnedPick {
  Pick acted;
  Pick kept;
};
std::optional<TurnedPick> turned(const Pick& pick) {
  if (const auto* newest = pick.as<Pick::Newest>())
    return TurnedPick{{Pick::AllButNewest{newest->count}}, {Pick::Newest{newest->count}}};
  if (const auto* oldest = pick.as<Pick::Oldest>())
    return TurnedPick{{Pick::AllButOldest{oldest->count}}, {Pick::Oldest{oldest->count}}};
  return std::nullopt;
}

std::optional<std::int64_t> pickCount(const Pick& pick) {
  if (const auto* newest = pick.as<Pick::Newest>()) return newest->count;
  if (const auto* oldest = pick.as<Pick::Oldest>()) return oldest->count;
  return std::nullopt;
}

// A count of the total less the kept ones, when the keep kept fewer.
std::optional<std::int64_t> countLeft(std::int64_t total, const Pick& kept) {
  const auto keptCount = pickCount(kept);
  if (keptCount && *keptCount < total) return total - *keptCount;
  return std::nullopt;
}

std::string lowercasedASCII(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string parentOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace

std::optional<FileSelection::Leave> Reader::leaveRule(const ItemWords& items) const {
  std::vector<std::string> unplaced;
  for (const auto& unknown : items.unknown) unplaced.push_back(spaced(matchingWords(unknown)));
  std::vector<std::string> names;
  for (const auto& name : items.selection.names) {
    if (!contains(unplaced, name)) {
      names.push_back(name);
      continue;
    }
    // A word the phrase reader could not place counts only as the name of an item the run knows.
    for (const auto& word : matchingWords(name)) {
      const bool isKnown = std::any_of(known.begin(), known.end(), [&](const Known& item) {
        return nameWordMatches(word, item.name, item.isFolder);
      });
      if (isKnown && !contains(names, word)) names.push_back(word);
    }
  }
  for (const auto& exact : items.selection.exactNames) names.push_back(exactNameWords(exact));
  FileSelection::Leave rule{items.selection.kinds, items.selection.extensions, std::move(names), {}};
  if (rule.isEmpty()) return std::nullopt;
  return rule;
}

bool Reader::foldKeep(const ItemWords& keep, ItemWords& acted) const {
  const Pick& pick = keep.selection.pick;
  if (acted.countIsTotal && acted.count) {
    acted.count = countLeft(*acted.count, pick);
    acted.countIsTotal = false;
  }
  const auto keptElsewhere = [&](const std::vector<std::string>& actedPlaces) {
    if (!keep.selection.places.empty() && keep.selection.places != actedPlaces)
      acted.keptWithin = keep.selection.places;
  };
  if (acted.selection.narrows()) {
    acted.singular = false;
    FileSelection stays = acted.selection;
    stays.leave = {};
    if (const auto turn = turned(pick)) {
      acted.selection.pick = turn->acted;
      stays.pick = turn->kept;
    } else {
      const auto rule = keptRule(keep.selection);
      if (rule.isEmpty()) {
        // A keep that names only a place ("keep the ones in Work") would keep
        // nothing: it is asked about rather than dropped.
        return !acted.selection.among.empty() && pick.is<Pick::All>() && keep.selection.places.empty();
      }
      addRule(acted.selection.leave, rule);
      stays.pick = Pick{Pick::All{}};
      if (!keep.selection.kinds.empty() || !keep.selection.extensions.empty()) {
        stays.kinds = keep.selection.kinds;
        stays.extensions = keep.selection.extensions;
      }
      if (!keep.selection.names.empty() || !keep.selection.exactNames.empty()) {
        stays.names = keep.selection.names;
        stays.exactNames = keep.selection.exactNames;
      }
    }
    keptElsewhere(acted.selection.places);
    acted.kept = std::move(stays);
    return true;
  }
  if (!keep.selection.narrows()) return false;
  // The act named no files of its own: "delete the others but keep the newest report".
  FileSelection acting = keep.selection;
  if (acted.copies && !acting.copiesOf && acting.exactNames.size() == 1) {
    acting.copiesOf = acting.exactNames.front();
    acting.exactNames.clear();
  }
  FileSelection stays = acting;
  const auto turn = turned(pick);
  if (!turn) return false;
  acting.pick = turn->acted;
  stays.pick = turn->kept;
  acting.places = acted.selection.places;
  stays.places = acted.selection.places;
  keptElsewhere(acted.selection.places);
  acted.selection = std::move(acting);
  acted.kept = std::move(stays);
  acted.refersBack = false;
  acted.singular = false;
  acted.others = true;
  if (acted.label == "files" || acted.label.empty()) acted.label = keep.label;
  return true;
}

std::optional<ItemWords> Reader::readOthers(const ItemWords& keep, const ItemWords& phrase,
                                            const std::vector<ReadTask>& tasks, const std::optional<ItemWords>& held,
                                            const std::vector<Clause>& clauses) const {
  std::optional<ItemWords> base;
  for (auto task = tasks.rbegin(); task != tasks.rend(); ++task) {
    if (task->items && task->items->selection.narrows() && !task->items->others) {
      base = task->items;
      break;
    }
  }
  if (!base && held && held->selection.narrows()) base = held;

  bool aboutCopies = phrase.copies || keep.copies || (base && base->copies);
  for (const auto& clause : clauses) {
    for (const auto& word : clause.words) {
      if (contains({"dedupe", "deduplicate", "duplicate", "duplicates", "copy", "copies"}, word.lower))
        aboutCopies = true;
    }
  }

  ItemWords reference;
  if (base) {
    reference = *base;
    reference.selection.pick = Pick{Pick::All{}};
    std::vector<std::string> unplaced;
    for (const auto& unknown : base->unknown) unplaced.push_back(spaced(matchingWords(unknown)));
    std::erase_if(reference.selection.names, [&](const std::string& name) { return contains(unplaced, name); });
  } else {
    if (!keep.selection.narrows()) return std::nullopt;
    reference = keep;
    reference.selection.pick = Pick{Pick::All{}};
    reference.selection.places = phrase.selection.places;
    if (aboutCopies && !reference.selection.copiesOf && reference.selection.exactNames.size() == 1 &&
        !keep.selection.pick.is<Pick::All>()) {
      reference.selection.copiesOf = reference.selection.exactNames.front();
      reference.selection.exactNames.clear();
      reference.selection.deep = true;
    }
  }
  addRule(reference.selection.leave, phrase.selection.leave);
  FileSelection stays = reference.selection;
  stays.leave = {};

  const Pick& keptPick = keep.selection.pick;
  if (const auto turn = turned(keptPick)) {
    reference.selection.pick = turn->acted;
    stays.pick = turn->kept;
  } else if (keptPick.is<Pick::All>() && keep.selection.exactNames.empty()) {
    if (!base) return std::nullopt;
    const auto& k = keep.selection;
    if (k.kinds.empty() && k.extensions.empty() && k.names.empty()) return std::nullopt;
    reference.selection.leave.formUnion(k.kinds, k.extensions, k.names, {});
    stays.kinds = k.kinds;
    stays.extensions = k.extensions;
    if (!k.names.empty()) stays.names = k.names;
  } else if (keptPick.is<Pick::All>() && keep.selection.exactNames.size() == 1 && aboutCopies) {
    const std::string& exact = keep.selection.exactNames.front();
    const std::string wanted = lowercasedASCII(exact);
    const std::string last = ScopePlaces::lastComponentOf(wanted);
    std::vector<std::string> matches;
    for (const auto& item : known) {
      if (item.isFolder || lowercasedASCII(item.name) != last) continue;
      const bool there = wanted.find('/') != std::string::npos
                             ? lowercasedASCII(item.path).ends_with("/" + wanted)
                             : contains(keep.selection.places, parentOf(item.path));
      if (there) matches.push_back(item.path);
    }
    if (matches.size() != 1) return std::nullopt;
    if (!base) {
      FileSelection copies;
      copies.deep = true;
      copies.copiesOf = ScopePlaces::lastComponentOf(exact);
      addRule(copies.leave, phrase.selection.leave);
      reference.selection = std::move(copies);
    }
    reference.selection.leave.paths.push_back(matches.front());
    stays = FileSelection{};
    stays.exactNames = keep.selection.exactNames;
    stays.among = {matches.front()};
  } else {
    return std::nullopt;
  }
  if (!reference.selection.narrows()) return std::nullopt;

  ItemWords result = phrase;
  result.selection = reference.selection;
  result.others = true;
  result.refersBack = false;
  result.singular = false;
  result.copies = aboutCopies;
  result.count = phrase.count;
  if (!phrase.count && reference.count) result.count = countLeft(*reference.count, keptPick);
  result.countIsTotal = false;
  result.kept = std::move(stays);
  result.keptWithin.clear();
  if (!keep.selection.places.empty() && keep.selection.places != reference.selection.places)
    result.keptWithin = keep.selection.places;
  if (contains({"files", "", "rest", "others", "other copies", "other ones"}, phrase.label))
    result.label = reference.label.empty() ? keep.label : reference.label;
  return result;
}

}  // namespace ostrin::engine
