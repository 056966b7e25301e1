#include "OstrinEngine/Judgement/ItemsReading.hpp"

#include "OstrinEngine/Driver/Clarifying.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/ChoiceQuestions.hpp"
#include "OstrinEngine/Reader/WholeNumber.hpp"
#include "OstrinSpec/Decisions/FileQuestions.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine {
namespace {

using ReadAct = ReadTask::Act;
using ReadRole = Reader::Clause::Role;

bool changesFilesAct(const std::optional<ReadAct>& act) {
  return act && ReadTask::changesFiles(*act);
}

// The words read as a file name or a number rather than as known words.
bool isNameLikeWord(const std::vector<Word>& words) {
  if (words.empty()) return false;
  return std::any_of(words.begin(), words.end(), [](const Word& word) { return word.isFileName; }) ||
         std::all_of(words.begin(), words.end(), [](const Word& word) { return wholeNumber(word.lower).has_value(); });
}

std::string unknownWordsJoined(const std::vector<std::string>& words) {
  std::string joined;
  for (const auto& word : words) joined += (joined.empty() ? "" : ", ") + word;
  return joined;
}

const std::vector<std::string>& setAsideWords() {
  static const std::vector<std::string> words{
      "delet*", "remov*",   "wipe*", "wiping", "eras*",   "purg*", "empty",   "empties", "emptying", "clear",
      "clears", "clearing", "clean", "cleans", "cleaning", "cleanup", "trash", "get rid", "throw away", "throw out",
      "aside",  "bin",      "discard", "dump", "ditch",   "toss",  "gone",    "away",    "lose"};
  return words;
}

bool namesPlaceButNoFiles(const ReadTask& task) {
  if (task.act != ReadAct::setAside || !task.items) return false;
  const FileSelection& s = task.items->selection;
  const bool pickAll = s.pick.is<FileSelection::Pick::All>() || s.pick.is<FileSelection::Pick::AllButNewest>() ||
                       s.pick.is<FileSelection::Pick::AllButOldest>();
  return s.among.empty() && s.kinds.empty() && s.extensions.empty() && s.names.empty() && s.exactNames.empty() &&
         s.mentions.empty() && !s.date && !s.copiesOf && pickAll;
}

// The checks of the tasks read; an outcome or not-taken ends the reading.
std::optional<ItemsRead> checkTasks(RunDriver& driver, const std::vector<ReadTask>& tasks,
                                    const std::vector<Reader::Clause>& clauses, const Reader::Decisions& decisions) {
  if (!Judgement::actsBorneOut(tasks, driver.typed))
    return ItemsRead{std::nullopt,
                     couldNotTell(driver,
                                  "whether to copy, rename or set aside: the request does not say it in its own words",
                                  clauses, decisions)};
  const bool anySetAside =
      std::any_of(tasks.begin(), tasks.end(), [](const ReadTask& task) { return task.act == ReadAct::setAside; });
  for (const auto& task : tasks)
    if (task.items && !task.items->unknown.empty() && ReadTask::changesFiles(task.act))
      return ItemsRead{std::nullopt,
                       holdOrSay(driver,
                                 "Ostrin could not tell which files \u201C" + unknownWordsJoined(task.items->unknown) +
                                     "\u201D means: no file it can see has that in its name, and it cannot judge files "
                                     "by it. Nothing was changed.",
                                 anySetAside)};
  static const std::set<std::string> wholeFolderWords{"everything", "all",   "every",    "entire",   "whole", "empty",
                                                      "wipe",       "clear", "contents", "anything", "each"};
  const auto words = RequestWords::words(driver.typed);
  const bool wholeFolder =
      std::any_of(words.begin(), words.end(), [](const std::string& word) { return wholeFolderWords.contains(word); });
  for (const auto& task : tasks)
    if (namesPlaceButNoFiles(task) && !wholeFolder) {
      driver.say(
          "Ostrin could not tell which files to delete: the request names a place but no files in it, so nothing was "
          "changed. Say which files, for example the PDFs in Downloads.");
      return ItemsRead{std::nullopt, Outcome::unable};
    }
  for (const auto& task : tasks)
    for (const auto& tool : Judgement::toolsForAct(task))
      if (!driver.parts.tool(tool)) return ItemsRead{};
  return std::nullopt;
}

}  // namespace

std::optional<PartAnswer> askPartRole(RunDriver& driver, const Reader::Clause& clause, const Reader& reader,
                                      bool undecided) {
  const ChoiceQuestion roleQuestion = FileQuestions::role(driver.typed);
  std::vector<ChoiceQuestion> questions{roleQuestion};
  const bool asksAct = !undecided || isNameLikeWord(clause.words);
  const ChoiceQuestion actQuestion = FileQuestions::act(driver.typed);
  if (asksAct) questions.push_back(actQuestion);
  const auto answers = askChoiceQuestions(driver, questions, clause.text);
  const auto roleAnswer = answers.find(roleQuestion.id);
  if (roleAnswer == answers.end()) return std::nullopt;
  const auto role = fromString<Reader::PartRole>(roleAnswer->second);
  if (!role) return std::nullopt;
  if (*role != Reader::PartRole::act) {
    auto replaced = reader.clauseForPart(clause, *role);
    if (!replaced) return std::nullopt;
    return PartAnswer{std::move(*replaced), std::nullopt};
  }
  const auto actAnswer = answers.find(actQuestion.id);
  if (!asksAct || actAnswer == answers.end()) return std::nullopt;
  if (actAnswer->second == "none") {
    auto replaced = reader.clauseForPart(clause, Reader::PartRole::files);
    if (!replaced) return std::nullopt;
    return PartAnswer{std::move(*replaced), std::nullopt};
  }
  const auto act = ReadTask::named(actAnswer->second);
  if (!act) return std::nullopt;
  auto replaced = reader.clauseForPart(clause, Reader::PartRole::act);
  if (!replaced) return std::nullopt;
  return PartAnswer{std::move(*replaced), act};
}

bool askOpenPoint(RunDriver& driver, const Reader::Open& open, Reader::Decisions& decisions) {
  if (const auto* tail = open.as<Reader::Open::Tail>()) {
    const ChoiceQuestion question = FileQuestions::role(driver.typed);
    const auto answers = askChoiceQuestions(driver, {question}, tail->text);
    const auto answer = answers.find(question.id);
    if (answer == answers.end()) return false;
    const auto role = fromString<Reader::PartRole>(answer->second);
    if (!role) return false;
    decisions.roles[tail->clause] = *role;
    return true;
  }
  if (const auto* folder = open.as<Reader::Open::FolderFor>()) {
    const ChoiceQuestion question = FileQuestions::fill(folder->text, driver.typed);
    const auto answers = askChoiceQuestions(driver, {question}, driver.typed);
    const auto answer = answers.find(question.id);
    if (answer == answers.end()) return false;
    decisions.folderActs[folder->clause] =
        answer->second == "copy" ? ReadAct::copy : answer->second == "move" ? ReadAct::move : ReadAct::makeFolder;
    return true;
  }
  const auto& pointer = *open.as<Reader::Open::PointerTo>();
  const ChoiceQuestion question = FileQuestions::refers(pointer.words, driver.typed);
  const auto answers = askChoiceQuestions(driver, {question}, driver.typed);
  const auto answer = answers.find(question.id);
  if (answer == answers.end()) return false;
  const auto meant = fromString<Reader::Pointer>(answer->second);
  if (!meant) return false;
  decisions.pointers[pointer.clause] = *meant;
  return true;
}

std::optional<Outcome> couldNotTell(RunDriver& driver, const std::string& what,
                                    const std::vector<Reader::Clause>& clauses, const Reader::Decisions& decisions) {
  const auto actIs = [&](const auto& test) {
    return std::any_of(clauses.begin(), clauses.end(),
                       [&](const Reader::Clause& clause) { return clause.role.kind == ReadRole::Kind::act && test(clause.role.act); }) ||
           std::any_of(decisions.acts.begin(), decisions.acts.end(), [&](const auto& entry) { return test(std::optional<ReadAct>(entry.second)); });
  };
  const bool changesFiles =
      actIs(changesFilesAct) || std::any_of(decisions.folderActs.begin(), decisions.folderActs.end(),
                                            [](const auto& entry) { return ReadTask::changesFiles(entry.second); });
  if (!changesFiles) return std::nullopt;
  if (auto followUp = missingPieceFollowUp(what, driver.typed)) {
    const std::string question = followUp->question;
    driver.followUp = std::move(*followUp);
    driver.say(question);
    return Outcome::asked;
  }
  const bool setAside = actIs([](const std::optional<ReadAct>& act) { return act == ReadAct::setAside; });
  return holdOrSay(driver, "Ostrin could not tell " + what + ", so nothing was changed. Say which files, and what to do with them.",
                   setAside);
}

std::optional<Outcome> holdOrSay(RunDriver& driver, const std::string& text, bool setAside) {
  if (!driver.holdsRefusal || setAside) {
    driver.say(text);
    return Outcome::unable;
  }
  driver.heldRefusal = text;
  return std::nullopt;
}

ItemsRead readTaskItems(RunDriver& driver, const Reader& reader, RequestClauses request) {
  auto& clauses = request.clauses;
  Reader::Decisions decisions;
  const auto undecidedList = reader.itemRemarkIndices(clauses);
  const std::set<std::size_t> undecided(undecidedList.begin(), undecidedList.end());
  std::set<std::size_t> indices(undecided);
  for (const auto index : Reader::unknownActIndices(clauses)) indices.insert(index);
  for (const auto index : indices) {
    const bool isUndecided = undecided.contains(index);
    auto answer = askPartRole(driver, clauses[index], reader, isUndecided);
    if (answer) {
      clauses[index] = std::move(answer->clause);
      if (answer->act)
        decisions.acts[index] = *answer->act;
      else if (clauses[index].role.kind == ReadRole::Kind::remark)
        decisions.settledRemarks.insert(index);
      continue;
    }
    if (isUndecided && !reader.remarkNamesFiles(clauses[index].role, clauses[index].words)) continue;
    const std::string what = "what \u201C" + clauses[index].text + (isUndecided ? "\u201D means" : "\u201D asks for");
    return ItemsRead{std::nullopt, couldNotTell(driver, what, clauses, decisions)};
  }

  std::optional<std::string> missing;
  std::vector<Reader::Open> asked;
  for (;;) {
    std::optional<Reader::Open> open;
    auto tasks = reader.readItems(clauses, request.quoted, decisions, missing, open);
    if (tasks) {
      if (auto ended = checkTasks(driver, *tasks, clauses, decisions)) return *ended;
      return ItemsRead{std::move(tasks), std::nullopt};
    }
    if (open && std::find(asked.begin(), asked.end(), *open) == asked.end()) {
      asked.push_back(*open);
      if (askOpenPoint(driver, *open, decisions)) continue;
    }
    return ItemsRead{std::nullopt, couldNotTell(driver, missing.value_or("what to do with which files"), clauses, decisions)};
  }
}

namespace Judgement {

bool actsBorneOut(const std::vector<ReadTask>& tasks, const std::string& typed) {
  static const std::set<std::string> renameWords{"rename", "name", "call", "title", "retitle"};
  static const std::set<std::string> copyWords{"copy", "copies", "duplicate", "duplicates", "backup", "clone"};
  const auto words = RequestWords::words(typed);
  const auto hasAny = [&](const std::set<std::string>& list) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) { return list.contains(word); });
  };
  for (const auto& task : tasks) {
    if (task.actSource != DecisionRecord::Source::model) continue;
    if (task.act == ReadAct::rename && !hasAny(renameWords)) return false;
    if (task.act == ReadAct::copy && !hasAny(copyWords)) return false;
    if (task.act == ReadAct::setAside && !RequestWords::hasCommandWord(typed, setAsideWords())) return false;
  }
  return true;
}

std::vector<std::string> toolsForAct(const ReadTask& task) {
  switch (task.act) {
    case ReadAct::move: return {"make_folder", "move_files"};
    case ReadAct::copy: return {"make_folder", "copy_files"};
    case ReadAct::setAside: return {"trash_items"};
    case ReadAct::rename: return {"rename_item"};
    case ReadAct::makeFolder: return {"make_folder"};
    case ReadAct::write: return {"write_text_file"};
    case ReadAct::summarize:
    case ReadAct::compare:
      if (task.output) return {"read_file", "write_document"};
      return {"read_file"};
    case ReadAct::find: return {};
    case ReadAct::answer:
      if (task.question && task.question->is<FilesQuestion::Content>()) return {"read_file"};
      return {};
  }
  return {};
}

}  // namespace Judgement

}  // namespace ostrin::engine
