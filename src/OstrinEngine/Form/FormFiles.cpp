#include "OstrinEngine/Form/FormStages.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/NameWords.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

namespace ostrin::engine::FileForm {
namespace {

std::string parentOfPath(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return std::string();
  return std::string(slash == 0 ? std::string_view("/") : path.substr(0, slash));
}

std::string standardized(const RunDriver& driver, std::string_view path) {
  return World::expandPath(path, driver.parts.scope.home);
}

std::string canonical(const RunDriver& driver, std::string_view path) {
  return driver.parts.world->canonicalPath(standardized(driver, path));
}

Calendar runCalendar(const RunDriver& driver) { return Calendar{LookUp::currentTimeZone(), driver.parts.locale}; }

bool matchesAnyKind(const std::vector<std::string>& kinds, std::string_view path) {
  return std::any_of(kinds.begin(), kinds.end(), [&](const std::string& kind) { return kindMatches(kind, path); });
}

void keepOfKinds(const Filled& form, std::vector<std::string>& files) {
  if (form.kinds.empty()) return;
  std::erase_if(files, [&](const std::string& path) { return !matchesAnyKind(form.kinds, path); });
}

std::string firstKindPlural(const Filled& form) {
  if (form.kinds.empty()) return "files";
  const std::string& kind = form.kinds.front();
  return kind.ends_with('s') ? kind : kind + "s";
}

// A delete of old files when none is as old as the request says: nothing is
// widened behind the person's back. When some are a week old, the run asks
// whether those should go instead.
bool nothingOldEnough(RunDriver& driver, FormRun& run, const FileSelection::DateLimit& limit) {
  const Date reference = driver.referenceDate();
  const double seconds = std::chrono::duration<double>(reference - *limit.before).count();
  const auto days = static_cast<std::int64_t>(std::round(seconds / 86400));
  const std::string age = days < 7 ? std::to_string(days) + " days" : days <= 27 ? "a week" : "a month";
  std::vector<std::string> weekOld;
  if (days > 7) {
    FileSelection::DateLimit week = limit;
    week.before = reference - std::chrono::days(7);
    const Calendar calendar = runCalendar(driver);
    for (const auto& path : run.files) {
      if (dateMatches(path, week, calendar)) weekOld.push_back(path);
    }
  }
  const std::string none = "None of the " + std::to_string(run.files.size()) + " " + firstKindPlural(run.form) +
                           " there is older than ";
  if (weekOld.empty()) {
    driver.say(none + (days > 7 ? "a week" : age) +
               ", so nothing was changed. Say which to delete, for example the ones from before a day you name.");
    run.ended = Outcome::answered;
    return false;
  }
  const std::string some = weekOld.size() == 1 ? "1 of them is" : std::to_string(weekOld.size()) + " of them are";
  const std::string question = none + age + ", so nothing was changed. " + some +
                               " older than a week: should those go instead?";
  driver.enterPhase(Phase::plan, Lane::planner);
  driver.followUp = FollowUp{question,
                             driver.request,
                             {},
                             {FollowUp::Option{"Older than a week",
                                               {"yes", "a week", "older than a week"},
                                               limit.phrase,
                                               "older than a week"}}};
  driver.say(question);
  run.ended = Outcome::asked;
  return false;
}

// Left to the rules with the reason.
bool leaveIt(RunDriver& driver, std::string_view reason) {
  leftToRules(driver, reason);
  return false;
}

Date modificationDate(std::string_view path) {
  const auto facts = platform::itemFacts(std::string(path));
  if (facts && facts->changed) return *facts->changed;
  return Date::min();
}

// Of found files sharing a name, the newest; on equal dates the first found.
std::int64_t keepNewestOfEachName(std::vector<std::string>& files) {
  std::map<std::string, std::pair<std::string, Date>> newest;
  for (const auto& path : files) {
    const std::string key = lowercased(ScopePlaces::lastComponentOf(path));
    const Date date = modificationDate(path);
    const auto found = newest.find(key);
    if (found == newest.end()) {
      newest.emplace(key, std::make_pair(path, date));
    } else if (found->second.second < date) {
      found->second = {path, date};
    }
  }
  const auto before = static_cast<std::int64_t>(files.size());
  std::erase_if(files, [&](const std::string& path) {
    return newest.at(lowercased(ScopePlaces::lastComponentOf(path))).first != path;
  });
  return before - static_cast<std::int64_t>(files.size());
}

bool asks(RunDriver& driver, FormRun& run, FollowUp followUp) {
  driver.enterPhase(Phase::plan, Lane::planner);
  const std::string question = followUp.question;
  driver.followUp = std::move(followUp);
  driver.say(question);
  run.ended = Outcome::asked;
  return false;
}

bool asksWhere(RunDriver& driver, FormRun& run) {
  return asks(driver, run,
              FollowUp{"Where should they go?", driver.request, {{"where", " into ", {"into", "to", "in", "on"}, std::nullopt}}, {}});
}

std::optional<std::string> desktopRoot(const RunDriver& driver) {
  for (const auto& root : driver.parts.scope.roots) {
    if (ScopePlaces::lastComponentOf(standardized(driver, root)) == "Desktop") return standardized(driver, root);
  }
  return std::nullopt;
}

std::optional<std::string> sharedParent(const std::vector<std::string>& files) {
  if (files.empty()) return std::nullopt;
  const std::string parent = parentOfPath(files.front());
  for (const auto& path : files) {
    if (parentOfPath(path) != parent) return std::nullopt;
  }
  return parent;
}

std::optional<std::string> within(const RunDriver& driver, const std::optional<std::string>& base,
                                  const std::string& folder) {
  if (!base) return std::nullopt;
  return standardized(driver, *base + "/" + folder);
}

}  // namespace

std::optional<std::string> placeFolder(const RunDriver& driver, std::string_view word,
                                       const std::vector<std::string>& knownFolders) {
  std::string name = lowercased(word);
  for (const std::string_view lead : {"my ", "the ", "a "}) {
    if (name.starts_with(lead)) name.erase(0, lead.size());
  }
  if (name.ends_with(" folder")) name.erase(name.size() - 7);
  if (name.empty()) return std::nullopt;
  for (const auto& root : driver.parts.scope.roots) {
    const std::string path = standardized(driver, root);
    if (lowercased(ScopePlaces::lastComponentOf(path)) == name) return path;
  }
  std::optional<std::string> shortest;
  for (const auto& folder : knownFolders) {
    if (lowercased(ScopePlaces::lastComponentOf(folder)) != name) continue;
    if (!shortest || folder.size() < shortest->size()) shortest = folder;
  }
  return shortest;
}

bool insideRoots(const RunDriver& driver, std::string_view path) {
  const std::string resolved = canonical(driver, path);
  return std::any_of(driver.parts.scope.roots.begin(), driver.parts.scope.roots.end(), [&](const std::string& root) {
    std::string folder = canonical(driver, root);
    if (resolved == folder) return true;
    if (!folder.ends_with('/')) folder += '/';
    return resolved.starts_with(folder);
  });
}

bool findFiles(RunDriver& driver, FormRun& run) {
  const Filled& form = run.form;
  run.items = driver.parts.world->listFolder(driver.parts.scope, World::inventoryLimit).items;
  for (const auto& item : run.items) {
    if (item.isFolder) run.knownFolders.push_back(item.path);
  }

  std::vector<std::string> files;
  switch (form.which) {
    case Which::inPlace: {
      const auto folder = form.fromPlace ? placeFolder(driver, *form.fromPlace, run.knownFolders) : std::nullopt;
      if (!folder) return leaveIt(driver, "no folder is called " + form.fromPlace.value_or("that"));
      for (const auto& entry : driver.parts.world->folderEntries(*folder)) {
        if (!entry.isFolder && !ScopePlaces::lastComponentOf(entry.path).starts_with('.')) files.push_back(entry.path);
      }
      keepOfKinds(form, files);
      break;
    }
    case Which::named: {
      std::vector<std::string> words;
      for (const auto& name : form.names) {
        for (auto& word : RequestWords::words(name)) words.push_back(std::move(word));
      }
      if (words.empty()) return leaveIt(driver, "no name is given");
      for (const auto& item : run.items) {
        if (item.isFolder) continue;
        const auto nameWords = RequestWords::words(ScopePlaces::lastComponentOf(item.path));
        const bool all = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
          return std::find(nameWords.begin(), nameWords.end(), word) != nameWords.end();
        });
        if (all) files.push_back(item.path);
      }
      keepOfKinds(form, files);
      break;
    }
    case Which::none:
      return leaveIt(driver, "it names no files");
    case Which::listed: {
      files = driver.namedFiles();
      if (files.empty()) return leaveIt(driver, "no files are listed under the request");
      // Kinds that no listed file is of leave no file, never the whole list.
      keepOfKinds(form, files);
      break;
    }
  }

  // An exception the person wrote stands even when it leaves nothing.
  std::erase_if(files, [&](const std::string& path) {
    return std::any_of(form.except.begin(), form.except.end(), [&](const std::string& entry) {
      return kindMatches(entry, path) || nameWordMatches(entry, ScopePlaces::lastComponentOf(path), false);
    });
  });
  std::vector<std::string> unique;
  for (auto& path : files) {
    if (std::find(unique.begin(), unique.end(), path) == unique.end()) unique.push_back(std::move(path));
  }
  run.files = std::move(unique);

  std::vector<std::string> held;
  if (form.toFolder) held.push_back(*form.toFolder);
  if (form.newName) held.push_back(*form.newName);
  const Reader reader = makeReader(driver.parts.scope, {}, {}, driver.referenceDate(), runCalendar(driver));
  const Qualifiers qualifiers = readQualifiers(driver.typed, held, reader, run.rootNames);
  if (qualifiers.unheld) return leaveIt(driver, *qualifiers.unheld);

  if (qualifiers.date) {
    const auto& limit = *qualifiers.date;
    const Calendar calendar = runCalendar(driver);
    std::vector<std::string> kept;
    for (const auto& path : run.files) {
      if (dateMatches(path, limit, calendar)) kept.push_back(path);
    }
    if (!kept.empty() || form.act != Act::delete_ || limit.since || !limit.before) {
      run.files = std::move(kept);
      driver.emit(Lane::planner,
                  {EngineEvent::Kind::RepairApplied{"Only the " + limit.phrase + ", as the request says."}});
    } else {
      return nothingOldEnough(driver, run, limit);
    }
  }

  for (const auto& entry : qualifiers.names) {
    std::erase_if(run.files, [&](const std::string& path) {
      return !nameWordMatches(entry, ScopePlaces::lastComponentOf(path), false);
    });
    driver.emit(Lane::planner, {EngineEvent::Kind::RepairApplied{"Only the files with \u201C" + entry +
                                                                  "\u201D in their names, as the request says."}});
  }
  if (run.files.empty()) return leaveIt(driver, "no file fits what it asks for");
  return true;
}

bool findDestination(RunDriver& driver, FormRun& run) {
  const Filled& form = run.form;
  run.leftOut = keepNewestOfEachName(run.files);

  const std::string line = RequestWords::firstLine(driver.typed);
  const bool asksNewFolder = text::contains(
      line, R"((?i)\b(?:a|an|one|another)\s+(?:new\s+|single\s+|separate\s+|fresh\s+)*folder\b|\bnew\s+folder\b)");
  const bool namesFolder =
      text::contains(line, R"((?i)\b(?:called|named|titled)\b|\bfolders?\s+(?:for|per|by)\s+(?:each\s+)?month)");
  const bool makesFolder = text::contains(
      line, R"((?i)\b(?:a|an|one|another)\s+(?:new\s+|single\s+|separate\s+)*folder\b|\bnew\s+folder\b|\ba\s+new\s+\S+\s+folder\b)");
  if (!form.toFolder && asksNewFolder && !namesFolder) {
    return asks(driver, run,
                FollowUp{"What should the new folder be called?",
                         driver.request,
                         {{"name", " called ", {"called", "named"}, std::nullopt}},
                         {}});
  }

  const auto place = form.toPlace ? placeFolder(driver, *form.toPlace, run.knownFolders) : std::nullopt;
  const auto from = form.fromPlace ? placeFolder(driver, *form.fromPlace, run.knownFolders) : std::nullopt;
  std::optional<std::string> destination;
  if (!form.toFolder) {
    destination = place;
  } else if (place) {
    destination = within(driver, place, *form.toFolder);
  } else if (makesFolder) {
    auto base = from;
    if (!base) base = sharedParent(run.files);
    if (!base) base = desktopRoot(driver);
    destination = within(driver, base, *form.toFolder);
  } else {
    destination = placeFolder(driver, *form.toFolder, run.knownFolders);
    if (!destination) destination = within(driver, from, *form.toFolder);
    if (!destination) destination = within(driver, desktopRoot(driver), *form.toFolder);
  }
  if (!destination) return asksWhere(driver, run);
  run.destination = *destination;

  if (!insideRoots(driver, run.destination)) {
    return leaveIt(driver, shortPath(driver, run.destination) + " is outside the folders Ostrin works in");
  }
  run.folderIsNew = !driver.parts.world->exists(run.destination);
  const std::string resolved = canonical(driver, run.destination);
  std::erase_if(run.files, [&](const std::string& path) { return canonical(driver, parentOfPath(path)) == resolved; });
  if (!run.files.empty()) return true;
  if (!form.toFolder && !isDestinationWord(ScopePlaces::lastComponentOf(run.destination), run.requestWords)) {
    return leaveIt(driver, "it does not say where they go");
  }
  driver.enterPhase(Phase::plan, Lane::planner);
  driver.say("They're all in " + shortPath(driver, run.destination) + " already, so nothing was changed.");
  run.ended = Outcome::answered;
  return false;
}

}  // namespace ostrin::engine::FileForm
