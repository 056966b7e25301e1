#include "OstrinEngine/Form/FileFormRun.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinEngine/Driver/RequestKinds.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Form/FormStages.hpp"
#include "OstrinEngine/Judgement/FileRequest.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

using Role = Reader::Clause::Role::Kind;

std::string lastComponentOfRoot(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool hasRole(const std::vector<Reader::Clause>& clauses, Role role) {
  return std::any_of(clauses.begin(), clauses.end(),
                     [role](const Reader::Clause& clause) { return clause.role.kind == role; });
}

// The acts the form carries out; the others are left to the rules.
bool carriesOut(FileForm::Act act) {
  switch (act) {
    case FileForm::Act::move:
    case FileForm::Act::copy:
    case FileForm::Act::delete_:
    case FileForm::Act::makeFolderAndMove:
    case FileForm::Act::makeFolderAndCopy:
      return true;
    case FileForm::Act::makeFolder:
    case FileForm::Act::rename:
    case FileForm::Act::find:
    case FileForm::Act::other:
      return false;
  }
  return false;
}

}  // namespace

bool tryFileForm(const RunDriver& driver) {
  if (!driver.namedFiles().empty() || driver.attachment) return false;
  const Reader reader = fileRequestReader(driver);
  const auto read = readRequestClauses(reader, driver.typed);
  if (!read) return false;
  const auto& clauses = read->clauses;
  const bool unsettledAct = std::any_of(clauses.begin(), clauses.end(), [](const Reader::Clause& clause) {
    return clause.role.kind == Role::act && !clause.role.act;
  });
  if (unsettledAct) return false;
  std::set<std::string> rootNames;
  for (const auto& root : driver.parts.scope.roots) rootNames.insert(lowercased(lastComponentOfRoot(root)));
  std::set<std::string> folderNames;
  for (const auto& folder : reader.folders) {
    if (!folder.isRoot) folderNames.insert(lowercased(lastComponentOfRoot(folder.path)));
  }
  for (const auto& word : RequestWords::words(driver.typed)) {
    if (isFileKindWord(word) && folderNames.contains(word) && !rootNames.contains(word)) return false;
  }
  return !hasRole(clauses, Role::reference) && !hasRole(clauses, Role::remark);
}

bool requestKeepsSome(const RunDriver& driver, std::string_view text) {
  const Reader reader = makeReader(driver.parts.scope, {}, {}, driver.referenceDate(),
                                   Calendar{LookUp::currentTimeZone(), driver.parts.locale});
  const auto read = readRequestClauses(reader, text);
  return read && hasRole(read->clauses, Role::keep);
}

std::optional<Outcome> attemptFileRequest(RunDriver& driver, const Route& route) {
  if (!tryFileForm(driver)) {
    if (auto outcome = runFileForm(driver, route)) return outcome;
    return runFilePlan(driver, route);
  }
  std::optional<Outcome> outcome;
  driver.holdsRefusal = true;
  try {
    outcome = runFilePlan(driver, route);
  } catch (...) {
    driver.holdsRefusal = false;
    throw;
  }
  driver.holdsRefusal = false;
  if (outcome) return outcome;
  if ((outcome = runFileForm(driver, route))) return outcome;
  if (driver.heldRefusal) {
    driver.say(*driver.heldRefusal);
    return Outcome::unable;
  }
  return std::nullopt;
}

std::optional<Outcome> runFileForm(RunDriver& driver, const Route& route) {
  using namespace FileForm;
  if (!driver.parts.files || driver.attachment || !driver.parts.tool("move_files") ||
      !driver.parts.tool("make_folder")) {
    return std::nullopt;
  }
  const std::vector<std::string> listed = driver.namedFiles();
  if (listed.empty() && requestKeepsSome(driver, driver.typed)) {
    driver.emit(Lane::planner, {EngineEvent::Kind::RepairApplied{
                                   "The form was left to the rules: the request keeps some files, and the form "
                                   "cannot hold what."}});
    return std::nullopt;
  }

  FormRun run;
  DecisionRecord::Source source = DecisionRecord::Source::rule;
  if (auto rules = fromRules(driver.typed, listed)) {
    run.form = std::move(*rules);
  } else {
    const std::string typed = driver.typed;
    std::optional<Filled> decoded;
    try {
      decoded = decodeAnswer(
          driver.askModelFitting(Lane::planner, [&typed, &listed](const Budget&) { return modelRequest(typed, listed); }));
    } catch (...) {
      // Whatever stopped the model, the readers' plan takes the request and
      // meets the run's own stop at its next checkpoint.
      return std::nullopt;
    }
    if (!decoded) return std::nullopt;
    run.form = groundedAnswers(std::move(*decoded), typed);
    source = DecisionRecord::Source::model;
  }

  for (const auto& root : driver.parts.scope.roots) run.rootNames.insert(lowercased(lastComponentOfRoot(root)));
  run.requestWords = requestWords(driver.typed, false);
  if (!holdAnswers(driver, run)) return run.ended;
  driver.emit(Lane::planner, {EngineEvent::Kind::Decided{
                                 {"file_form", run.form.summary(), 1.0, source, Verdict::act, 0}}});
  if (!carriesOut(run.form.act)) return std::nullopt;
  if (!holdAct(driver, run)) return run.ended;
  if (!findFiles(driver, run)) return run.ended;
  if (run.form.act != Act::delete_ && !findDestination(driver, run)) return run.ended;
  return runSteps(driver, run, route);
}

namespace FileForm {
namespace {

// A root's name as written on disk, for a lowercased name.
std::string rootName(const RunDriver& driver, std::string_view lowered) {
  for (const auto& root : driver.parts.scope.roots) {
    const std::string name = lastComponentOfRoot(root);
    if (lowercased(name) == lowered) return name;
  }
  return std::string(lowered);
}

bool rootNamedAmong(std::string_view root, const std::vector<std::string>& words) {
  const auto rootWords = RequestWords::words(lastComponentOfRoot(root));
  return std::any_of(rootWords.begin(), rootWords.end(), [&](const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
  });
}

std::vector<std::string> namedRoots(const RunDriver& driver, const std::vector<std::string>& words) {
  std::vector<std::string> named;
  for (const auto& root : driver.parts.scope.roots) {
    if (rootNamedAmong(root, words)) named.push_back(root);
  }
  return named;
}

// The words less one occurrence of each word of the folder's name.
std::vector<std::string> withoutFolderWords(std::vector<std::string> words, const std::optional<std::string>& folder) {
  if (!folder) return words;
  for (const auto& word : RequestWords::words(*folder)) {
    if (const auto found = std::find(words.begin(), words.end(), word); found != words.end()) words.erase(found);
  }
  return words;
}

bool hasKind(const std::vector<std::string>& kinds, std::string_view word) {
  const std::string wanted = singular(lowercased(word));
  return std::any_of(kinds.begin(), kinds.end(),
                     [&](const std::string& kind) { return singular(lowercased(kind)) == wanted; });
}

void addWithoutRepeats(std::vector<std::string>& list, const std::string& entry) {
  if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
}

bool isRootDestination(const FormRun& run, const std::string& word) {
  return run.rootNames.contains(lowercased(word)) && isDestinationWord(word, run.requestWords);
}

// The first other root the request names that is not where things go.
std::optional<std::string> otherRootSaid(const FormRun& run, std::string_view place) {
  const std::string lowered = lowercased(place);
  for (const auto& word : run.requestWords) {
    if (run.rootNames.contains(word) && word != lowered && !isDestinationWord(word, run.requestWords)) return word;
  }
  return std::nullopt;
}

struct FromTo {
  std::string from;
  std::string to;
};

std::optional<FromTo> fromAndTo(const FormRun& run) {
  std::vector<std::string> said;
  for (const auto& word : run.requestWords) {
    if (run.rootNames.contains(word)) addWithoutRepeats(said, word);
  }
  if (said.size() != 2) return std::nullopt;
  const bool first = isDestinationWord(said[0], run.requestWords);
  const bool second = isDestinationWord(said[1], run.requestWords);
  if (first == second) return std::nullopt;
  return first ? FromTo{said[1], said[0]} : FromTo{said[0], said[1]};
}

void kindsThatArePlaces(FormRun& run) {
  auto& kinds = run.form.kinds;
  std::erase_if(kinds, [&](const std::string& kind) { return usedAsPlace(kind, run.requestWords, run.rootNames); });
  if (kinds.size() > 1) std::erase_if(kinds, [&](const std::string& kind) { return isRootDestination(run, kind); });
}

void kindsTheRequestNames(const RunDriver& driver, FormRun& run) {
  const auto plain = withoutFolderWords(requestWords(driver.typed, true), run.form.toFolder);
  auto said = kindWordsSaid(plain, run.requestWords, run.rootNames);
  const auto outsideRoots = [&](const std::vector<std::string>& words) {
    return run.rootNames.empty() || std::any_of(words.begin(), words.end(), [&](const std::string& word) {
             return !run.rootNames.contains(lowercased(word));
           });
  };
  if (!outsideRoots(said) && !outsideRoots(run.form.kinds)) return;
  const auto isPlace = [&](const std::string& word) { return isRootDestination(run, word); };
  std::erase_if(said, isPlace);
  std::erase_if(run.form.kinds, isPlace);
  // A kind the request leaves out ("except the pdfs") is no kind it asks for.
  for (const auto& word : said) {
    if (!hasKind(run.form.kinds, word) && !hasKind(run.form.except, word)) run.form.kinds.push_back(word);
  }
}

void placesFromAndTo(FormRun& run) {
  Filled& form = run.form;
  if (!form.fromPlace) return;
  if (isDestinationWord(*form.fromPlace, run.requestWords)) {
    if (!form.toPlace) {
      form.toPlace = form.fromPlace;
      form.fromPlace = otherRootSaid(run, *form.toPlace);
    } else if (!isDestinationWord(*form.toPlace, run.requestWords)) {
      std::swap(form.fromPlace, form.toPlace);
    }
  } else if (!form.toPlace && form.which == Which::listed) {
    form.toPlace = std::move(form.fromPlace);
    form.fromPlace.reset();
  }
}

void fromAndToTogether(RunDriver& driver, FormRun& run) {
  Filled& form = run.form;
  const auto pair = fromAndTo(run);
  if (!pair) return;
  if (form.toFolder && form.toPlace && !run.rootNames.contains(lowercased(*form.toPlace))) return;
  form.fromPlace = rootName(driver, pair->from);
  if (!form.toFolder || form.toPlace) form.toPlace = rootName(driver, pair->to);
  const bool otherKind = std::any_of(form.kinds.begin(), form.kinds.end(),
                                     [&](const std::string& kind) { return lowercased(kind) != pair->to; });
  if (otherKind) {
    std::erase_if(form.kinds, [&](const std::string& kind) { return lowercased(kind) == pair->to; });
  }
  driver.emit(Lane::planner, {EngineEvent::Kind::RepairApplied{"From " + rootName(driver, pair->from) + " to " +
                                                                rootName(driver, pair->to) +
                                                                ", as the request's own words say."}});
}

void kindWordInFromPlace(const RunDriver& driver, FormRun& run) {
  Filled& form = run.form;
  if (form.which != Which::inPlace || !form.fromPlace) return;
  const std::string lowered = lowercased(*form.fromPlace);
  if (!isFileKindWord(lowered) || run.rootNames.contains(lowered)) return;
  const auto all = RequestWords::words(driver.typed);
  for (const auto& root : driver.parts.scope.roots) {
    if (!rootNamedAmong(root, all)) continue;
    addWithoutRepeats(form.kinds, lowered);
    form.fromPlace = lastComponentOfRoot(root);
    return;
  }
}

void destinationFolder(const RunDriver& driver, FormRun& run) {
  Filled& form = run.form;
  if (!form.toPlace && (form.toFolder || form.which == Which::listed)) {
    const auto named = namedRoots(driver, RequestWords::words(driver.typed));
    if (named.size() == 1) {
      const std::string name = lastComponentOfRoot(named.front());
      if (!form.fromPlace || lowercased(*form.fromPlace) != lowercased(name)) form.toPlace = name;
    }
  }
  if (form.toFolder && form.toFolder->find('/') != std::string::npos) {
    const auto pieces = text::pieces(*form.toFolder, "/");
    if (pieces.size() >= 2 && run.rootNames.contains(lowercased(pieces.front()))) {
      form.toPlace = pieces.front();
      form.toFolder = text::joined(std::vector<std::string>(pieces.begin() + 1, pieces.end()), "/");
    }
  }
  if (form.toFolder && run.rootNames.contains(lowercased(*form.toFolder))) {
    form.toPlace = std::move(form.toFolder);
    form.toFolder.reset();
  }
}

}  // namespace

void leftToRules(RunDriver& driver, std::string_view reason) {
  driver.emit(Lane::planner,
              {EngineEvent::Kind::RepairApplied{"The form was left to the rules: " + std::string(reason) + "."}});
}

bool holdAnswers(RunDriver& driver, FormRun& run) {
  Filled& form = run.form;
  kindsThatArePlaces(run);
  kindsTheRequestNames(driver, run);
  placesFromAndTo(run);
  const bool listedHere = form.which == Which::listed;
  if (listedHere && driver.namedFiles().empty()) {
    const auto words = withoutFolderWords(RequestWords::words(driver.typed), form.toFolder);
    std::vector<std::string> said;
    for (const auto& word : words) {
      if (isNamedKind(word, words, run.rootNames)) said.push_back(word);
    }
    const auto roots = namedRoots(driver, words);
    if ((said.empty() && form.kinds.empty()) || roots.empty()) {
      leftToRules(driver, "no files are listed under the request");
      return false;
    }
    form.which = Which::inPlace;
    for (const auto& kind : said) addWithoutRepeats(form.kinds, kind);
    if (!form.fromPlace) form.fromPlace = lastComponentOfRoot(roots.front());
  }
  if (form.which != Which::listed) {
    if (form.which == Which::inPlace) fromAndToTogether(driver, run);
    kindWordInFromPlace(driver, run);
  }
  destinationFolder(driver, run);
  return true;
}

bool holdAct(RunDriver& driver, FormRun& run) {
  Act& act = run.form.act;
  const auto refuse = [&](std::string_view reason) {
    leftToRules(driver, reason);
    return false;
  };
  switch (requestVerb(driver.typed, run.form.toFolder)) {
    case Verb::move:
      if (act == Act::copy) act = Act::move;
      if (act == Act::makeFolderAndCopy) act = Act::makeFolderAndMove;
      if (act == Act::delete_) return refuse("it says no word of deleting");
      return true;
    case Verb::copy:
      if (act == Act::move || act == Act::delete_) act = Act::copy;
      if (act == Act::makeFolderAndMove) act = Act::makeFolderAndCopy;
      return true;
    case Verb::delete_:
      act = Act::delete_;
      return true;
    case Verb::mixed:
      if (act == Act::delete_) return refuse("it says more than deleting");
      return true;
    case Verb::none:
      return refuse("it says no word of moving, copying or deleting");
  }
  return true;
}

}  // namespace FileForm
}  // namespace ostrin::engine
