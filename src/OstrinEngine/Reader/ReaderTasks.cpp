#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderTrimming.hpp"

#include "OstrinSpec/Language/WordForms.hpp"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace ostrin::engine {
namespace {

using Act = ReadTask::Act;
using RoleKind = Reader::Clause::Role::Kind;
using ReaderTrimming::typedText;

using ReaderWords::isOneOf;

bool hasAnyWord(const std::vector<Word>& words, std::initializer_list<std::string_view> list) {
  return std::any_of(words.begin(), words.end(), [&](const Word& word) { return isOneOf(word.lower, list); });
}

std::optional<std::size_t> firstIndexOf(const std::vector<Word>& words, std::initializer_list<std::string_view> list,
                                        std::size_t from = 0) {
  for (std::size_t index = from; index < words.size(); ++index) {
    if (isOneOf(words[index].lower, list)) return index;
  }
  return std::nullopt;
}

std::optional<std::size_t> lastIndexOf(const std::vector<Word>& words, std::initializer_list<std::string_view> list) {
  for (std::size_t index = words.size(); index-- > 0;) {
    if (isOneOf(words[index].lower, list)) return index;
  }
  return std::nullopt;
}

std::vector<Word> slice(const std::vector<Word>& words, std::size_t from, std::size_t to) {
  from = std::min(from, words.size());
  to = std::clamp(to, from, words.size());
  return {words.begin() + static_cast<std::ptrdiff_t>(from), words.begin() + static_cast<std::ptrdiff_t>(to)};
}

bool allFillerWords(const std::vector<Word>& run) {
  return std::all_of(run.begin(), run.end(),
                     [](const Word& word) { return ReaderWords::stopWords().contains(word.lower); });
}

// A name the person gives a new item must be one name in one folder.
bool isOneName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string quoted(std::string_view lead, std::string_view text, std::string_view tail) {
  return std::string(lead) + "“" + std::string(text) + "”" + std::string(tail);
}

ReadTask startedTask(Act act, DecisionRecord::Source source, const std::string& words) {
  ReadTask task;
  task.act = act;
  task.actSource = source;
  task.words = words;
  return task;
}

// One reading of a request's clauses: the state carried from clause to
// clause lives here for the length of one call.
class TaskReading {
 public:
  TaskReading(const Reader& reader, const std::vector<Reader::Clause>& clauses, const std::optional<std::string>& says,
              Reader::Decisions& decisions, std::optional<std::string>& asked, std::optional<Reader::Open>& open)
      : reader_(reader), clauses_(clauses), says_(says), decisions_(decisions), asked_(asked), open_(open) {}

  std::optional<std::vector<ReadTask>> read() {
    for (std::size_t index = 0; index < clauses_.size(); ++index) {
      if (!readClause(index)) return std::nullopt;
    }
    return finish();
  }

 private:
  const Reader& reader_;
  const std::vector<Reader::Clause>& clauses_;
  const std::optional<std::string>& says_;
  Reader::Decisions& decisions_;
  std::optional<std::string>& asked_;
  std::optional<Reader::Open>& open_;
  // Set while reading; handed to `asked_` only when the reading asks, so a
  // reading that gives tasks leaves the caller's values alone.
  std::optional<Reader::Open> openSet_;

  std::vector<ReadTask> tasks_;
  std::optional<ItemWords> held_;
  std::optional<ItemWords> heldRead_;
  std::string heldReadText_;
  std::optional<ItemWords> heldKeep_;
  std::optional<std::string> heldKeepText_;
  FileSelection::Leave heldLeave_;
  std::optional<std::string> exceptText_;
  std::optional<std::vector<std::string>> contextPlaces_;
  std::optional<std::string> heldFolder_;
  std::optional<std::string> earlyFolder_;
  bool usedHeld_ = false;
  bool findPending_ = true;
  std::size_t findIndex_ = 0;

  bool ask(std::string description) {
    asked_ = std::move(description);
    if (openSet_) open_ = openSet_;
    return false;
  }

  std::optional<ItemWords> resolved(const ItemWords& items, std::size_t index, Act act) {
    return reader_.resolveBackReference(items, index, act, held_, usedHeld_, tasks_, decisions_, openSet_);
  }

  bool readClause(std::size_t index) {
    const auto& clause = clauses_[index];
    switch (clause.role.kind) {
      case RoleKind::act: {
        if (clause.role.act) return readAct(index, *clause.role.act, DecisionRecord::Source::rule);
        const auto settled = decisions_.acts.find(index);
        if (settled == decisions_.acts.end()) return ask(quoted("what ", clause.text, " asks for"));
        return readAct(index, settled->second, DecisionRecord::Source::model);
      }
      case RoleKind::keep: return readKeep(clause);
      case RoleKind::except: return readExcept(clause);
      case RoleKind::destination: readDestination(clause); return true;
      case RoleKind::context: {
        const auto context = reader_.readItemWords(clause.rest, {});
        contextPlaces_ = context.selection.places;
        return true;
      }
      case RoleKind::read:
        heldRead_ = reader_.readItemWords(clause.rest, {FileSelection::Kind::document});
        heldReadText_ = clause.text;
        held_ = heldRead_;
        usedHeld_ = false;
        findPending_ = true;
        findIndex_ = 0;
        return true;
      case RoleKind::reference: readReference(clause); return true;
      case RoleKind::question: return readQuestion(clause);
      case RoleKind::remark: return readRemark(index, clause);
    }
    return true;
  }

  bool readAct(std::size_t index, Act act, DecisionRecord::Source source) {
    const auto& clause = clauses_[index];
    ReadTask task = startedTask(act, source, clause.text);
    if (!readActInto(index, clause, task)) return false;
    if (heldRead_ && (act == Act::summarize || act == Act::compare || act == Act::answer)) heldRead_.reset();
    if (!findPending_ && usedHeld_) {
      if (ReadTask::changesFiles(task.act) || task.act == Act::summarize || task.act == Act::compare) {
        // The find only named the files this act works on.
        if (findIndex_ < tasks_.size()) tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(findIndex_));
        findPending_ = true;
        findIndex_ = 0;
      }
    }
    tasks_.push_back(std::move(task));
    return true;
  }

  bool readActInto(std::size_t index, const Reader::Clause& clause, ReadTask& task) {
    switch (task.act) {
      case Act::move:
      case Act::copy: return readMoveOrCopy(index, clause, task);
      case Act::setAside: return readSetAside(index, clause, task);
      case Act::rename: return readRename(index, clause, task);
      case Act::makeFolder: return readMakeFolder(index, clause, task);
      case Act::write: return readWrite(index, clause, task);
      case Act::summarize: return readSummarize(index, clause, task);
      case Act::compare: return readCompare(index, clause, task);
      case Act::find: return readFind(index, clause, task);
      case Act::answer: {
        auto question = reader_.readFilesQuestion(clause, held_);
        if (!question) return ask("which files the question is about");
        task = std::move(*question);
        return true;
      }
    }
    return true;
  }

  // The files of a setAside, move or copy.
  std::optional<ItemWords> movingItems(std::size_t index, const Reader::Clause& clause, Act act,
                                       const std::vector<Word>& words) {
    const auto items = reader_.readItemWords(words, {});
    const auto whichFiles = quoted("which files ", clause.text, " means");
    std::optional<ItemWords> found;
    if (act == Act::move || act == Act::copy) {
      auto earlier = reader_.readEarlierVersion(words, index, decisions_, openSet_);
      if (earlier.stop) {
        ask(whichFiles);
        return std::nullopt;
      }
      if (earlier.items) return earlier.items;
    }
    const auto pointer = decisions_.pointers.find(index);
    const bool others =
        items.others || (pointer != decisions_.pointers.end() && pointer->second == Reader::Pointer::others);
    if (heldKeep_ && others) {
      found = reader_.readOthers(*heldKeep_, items, tasks_, held_, clauses_);
      heldKeep_.reset();
      heldKeepText_.reset();
    } else {
      found = resolved(items, index, act);
    }
    if (!found) {
      ask(whichFiles);
      return std::nullopt;
    }
    if (act == Act::setAside && heldKeep_) {
      if (!reader_.foldKeep(*heldKeep_, *found)) {
        ask(quoted("what ", heldKeepText_ ? *heldKeepText_ : heldKeep_->phrase, " keeps"));
        return std::nullopt;
      }
      heldKeep_.reset();
      heldKeepText_.reset();
    }
    return found;
  }

  bool readMoveOrCopy(std::size_t index, const Reader::Clause& clause, ReadTask& task) {
    const auto u = Reader::dropActPhrases(clause.rest);
    const bool placing =
        !clause.words.empty() && isOneOf(clause.words.front().lower, {"put", "place", "drop", "stick", "leave", "save"});
    std::optional<Destination> destination;
    std::optional<Reader::Object> tail;
    std::vector<Word> itemWords = u;
    if (const auto found = reader_.destinationIn(u, 0, false)) {
      destination = found->destination;
      tail = reader_.readObject(destination, found->preposition, u);
      itemWords = slice(u, 0, found->preposition);
    } else if (const auto located = reader_.destinationIn(u, 0, true)) {
      const auto before = slice(u, 0, located->preposition);
      const bool keep = placing || reader_.readItemWords(before, {}).refersBack ||
                        (task.act == Act::copy && hasAnyWord(clause.words, {"copy", "copies"}));
      if (keep) {
        destination = located->destination;
        tail = reader_.readObject(destination, located->preposition, u);
        itemWords = before;
      }
    }
    if (!destination && hasAnyWord(u, {"there", "here"})) {
      if (!tasks_.empty() && tasks_.back().act == Act::makeFolder) {
        destination = Destination{Destination::Previous{}};
      } else if (heldFolder_) {
        destination = Destination{Destination::Folder{*heldFolder_}};
      }
      ReaderTrimming::dropThereHere(itemWords);
    }
    auto items = movingItems(index, clause, task.act, itemWords);
    if (!items) return false;
    if (tail && !readTail(index, *tail, *items)) return false;
    task.items = std::move(items);
    task.destination = destination;
    if (destination && destination->is<Destination::Folder>()) heldFolder_ = destination->as<Destination::Folder>().path;
    return true;
  }

  // What follows the destination: where the files are, what to leave, or a
  // part the person is asked about.
  bool readTail(std::size_t index, const Reader::Object& tail, ItemWords& items) {
    const auto means = quoted("what ", tail.phrase, " means");
    if (Reader::namesSomething(tail)) {
      const auto role = decisions_.roles.find(index);
      if (role == decisions_.roles.end()) {
        openSet_ = Reader::Open{Reader::Open::Tail{index, tail.phrase}};
        return ask(means);
      }
      switch (role->second) {
        case Reader::PartRole::leave:
        case Reader::PartRole::keep: {
          const auto rule = reader_.leaveRule(tail.items);
          if (!rule) return ask(means);
          items.selection.leave.formUnion(rule->kinds, rule->extensions, rule->names, rule->paths);
          items.askedLeave.formUnion(rule->kinds, rule->extensions, rule->names, rule->paths);
          items.askedText = tail.phrase;
          return true;
        }
        case Reader::PartRole::earlier:
        case Reader::PartRole::nothing:
          if (tail.namesSomething) return ask(means);
          return true;
        case Reader::PartRole::act:
        case Reader::PartRole::files:
        case Reader::PartRole::where:
        case Reader::PartRole::place: return ask(means);
      }
      return true;
    }
    if (tail.items.selection.places.empty()) return true;
    if (!items.selection.places.empty() || !items.selection.among.empty()) return ask(means);
    items.selection.places = tail.items.selection.places;
    return true;
  }

  bool readSetAside(std::size_t index, const Reader::Clause& clause, ReadTask& task) {
    auto items = movingItems(index, clause, Act::setAside, Reader::dropActPhrases(clause.rest));
    if (!items) return false;
    task.items = std::move(items);
    return true;
  }

  bool readRename(std::size_t index, const Reader::Clause& clause, ReadTask& task) {
    const auto& rest = clause.rest;
    const auto link = lastIndexOf(rest, {"to", "as", "into"});
    if (!link || *link + 1 >= rest.size()) return ask("the new name");
    task.newName = typedText(rest, *link + 1, rest.size());
    const auto items = resolved(reader_.readItemWords(slice(rest, 0, *link), {}), index, Act::rename);
    if (!items) return ask("which item to rename");
    task.items = items;
    held_ = items;
    usedHeld_ = false;
    findPending_ = true;
    findIndex_ = 0;
    return true;
  }

  bool readMakeFolder(std::size_t index, const Reader::Clause& clause, ReadTask& task) {
    const auto& words = clause.words;
    for (std::size_t at = 0; at + 1 < words.size(); ++at) {
      if (!isOneOf(words[at].lower, {"called", "named", "titled"})) continue;
      if (auto name = reader_.newFolderName(at + 1, words).name) task.folders.push_back(std::move(*name));
    }
    if (task.folders.empty()) {
      const auto noun = firstIndexOf(words, {"folder", "folders"});
      if (noun && *noun >= 1) {
        const auto run = ReaderTrimming::dropLeadingFillers(slice(words, 1, *noun));
        if (!run.empty() && !hasAnyWord(run, {"in", "on", "into", "to", "of"})) task.folders.push_back(typedText(run));
      }
    }
    const auto contents = firstIndexOf(words, {"with", "holding", "containing"});
    const std::size_t c = contents.value_or(words.size());
    for (std::size_t at = 0; at < c; ++at) {
      if (!isOneOf(words[at].lower, {"in", "on", "inside", "within", "under", "at"})) continue;
      std::size_t next = at + 1;
      while (next < words.size() && isOneOf(words[next].lower, {"my", "the"})) ++next;
      if (const auto place = reader_.placeAt(next, words)) task.folderPlace = place->place.path;
    }
    if (contents && task.folders.size() < 2) {
      auto inside = slice(words, *contents + 1, words.size());
      while (!inside.empty() && isOneOf(inside.back().lower, {"it", "in", "there", "inside"})) inside.pop_back();
      Act act = Act::move;
      if (!inside.empty() && ReaderTrimming::isCopiesWord(inside.front())) {
        inside.erase(inside.begin());
        if (!inside.empty() && inside.front().lower == "of") inside.erase(inside.begin());
        act = Act::copy;
      }
      auto items = reader_.readItemWords(inside, {});
      if (!items.phrase.empty() && !items.refersBack) {
        tasks_.push_back(std::move(task));
        task = startedTask(act, DecisionRecord::Source::rule, clause.text);
        task.items = std::move(items);
        task.destination = Destination{Destination::Previous{}};
      }
      return true;
    }
    if (contents) return true;
    std::string joinedNames;
    for (const auto& name : task.folders) joinedNames += (joinedNames.empty() ? "" : " ") + name;
    const auto object = reader_.readObject(Destination{Destination::NewFolder{joinedNames, std::nullopt}}, 0, clause.rest);
    if (!object || !(object->namesSomething || !object->items.selection.places.empty())) return true;
    const auto asksToDo = quoted("what ", clause.text, " asks to do with the files it names");
    const auto settled = decisions_.folderActs.find(index);
    if (settled == decisions_.folderActs.end()) {
      openSet_ = Reader::Open{Reader::Open::FolderFor{index, object->phrase}};
      return ask(asksToDo);
    }
    const Act act = settled->second;
    // The person said the folder is only to be made: the files it names stay where they are.
    if (act == Act::makeFolder) return true;
    if ((act != Act::move && act != Act::copy) || task.folders.size() >= 2 || !object->items.unknown.empty() ||
        object->items.refersBack)
      return ask(asksToDo);
    tasks_.push_back(std::move(task));
    task = startedTask(act, DecisionRecord::Source::model, clause.text);
    task.items = object->items;
    task.destination = Destination{Destination::Previous{}};
    return true;
  }

  bool readWrite(std::size_t index, const Reader::Clause& clause, ReadTask& task) {
    const auto& words = clause.words;
    task.text = says_;
    std::optional<std::string> name;
    const auto fileName = std::find_if(words.begin(), words.end(), [](const Word& word) {
      std::string_view lower = word.lower;
      if (lower.starts_with("*.")) lower.remove_prefix(2);
      return word.isFileName && !lower.starts_with(".");
    });
    if (fileName != words.end()) {
      name = fileName->text;
    } else if (const auto naming = firstIndexOf(words, {"called", "named", "titled"})) {
      name = reader_.newFolderName(*naming + 1, words).name;
    }
    auto listing = firstIndexOf(words, {"listing", "lists"});
    if (!listing) {
      for (std::size_t at = 0; at + 1 < words.size(); ++at) {
        if (words[at].lower == "list" && words[at + 1].lower == "of") {
          listing = at;
          break;
        }
      }
    }
    if (!listing) {
      if (!says_) return ask("what the new file should say");
      task.output = Output{name, reader_.placeAfterPreposition(words)};
      return true;
    }
    const std::size_t start = *listing + (words[*listing].lower == "list" ? 2 : 1);
    std::size_t end = start;
    while (end < words.size() && !ReaderTrimming::isAsNoteWord(words, end)) ++end;
    const auto items = resolved(reader_.readItemWords(slice(words, start, end), {}), index, Act::write);
    if (!items) return ask("which files the note should list");
    task.items = items;
    task.listsItems = true;
    task.output = Output{name, reader_.placeAfterPreposition(slice(words, 0, *listing))};
    return true;
  }

  bool readSummarize(std::size_t index, const Reader::Clause& clause, ReadTask& task) {
    const auto& words = clause.words;
    const auto& rest = clause.rest;
    const bool asksDocument = hasAnyWord(words, {"write", "make", "create", "save", "put", "prepare", "produce", "draft"}) ||
                              hasAnyWord(words, {"page", "document", "note", "file"});
    std::vector<Word> phrase;
    std::optional<std::size_t> summary;
    for (std::size_t at = 0; at < rest.size() && !summary; ++at) {
      if (ReaderTrimming::isSummaryWord(rest, at)) summary = at;
    }
    if (summary && *summary + 1 < rest.size() && isOneOf(rest[*summary + 1].lower, {"of", "for", "on"})) {
      phrase = slice(rest, *summary + 2, rest.size());
    } else {
      const auto trimmed = Reader::dropSummaryWords(Reader::dropActPhrases(rest));
      const auto of = firstIndexOf(trimmed, {"of"});
      phrase = of && allFillerWords(slice(trimmed, 0, *of)) ? slice(trimmed, *of + 1, trimmed.size()) : trimmed;
    }
    if (const auto into = firstIndexOf(phrase, {"into", "as"})) {
      const auto after = slice(phrase, *into + 1, phrase.size());
      const bool notes = std::any_of(after.begin(), after.end(), [](const Word& word) {
        return ReaderWords::writtenThings().contains(word.lower) || word.lower == "summary";
      });
      if (notes) phrase = slice(phrase, 0, *into);
    }
    const auto items = reader_.readItemWords(phrase, {FileSelection::Kind::document});
    const auto earlier = reader_.readEarlierVersion(phrase, index, decisions_, openSet_);
    if (earlier.stop) return ask(quoted("which documents ", clause.text, " means"));
    bool tookHeld = false;
    const auto heldOr = [&](std::optional<ItemWords> otherwise) {
      if (held_) {
        usedHeld_ = true;
        tookHeld = true;
        return held_;
      }
      return otherwise;
    };
    std::optional<ItemWords> chosen;
    const auto& selection = items.selection;
    if (earlier.items) {
      chosen = earlier.items;
    } else if (items.refersBack) {
      chosen = heldOr(std::nullopt);
      if (!chosen) {
        bool unused = false;
        chosen = reader_.resolveBackReference(items, index, Act::summarize, std::nullopt, unused, tasks_, decisions_,
                                              openSet_);
      }
      if (!chosen) return ask("which documents to sum up");
    } else if (items.phrase.empty()) {
      chosen = heldOr(std::nullopt);
      if (!chosen) return ask("which documents to sum up");
    } else if (selection.names.empty() && selection.places.empty() && selection.exactNames.empty() &&
               selection.kinds == std::vector<FileSelection::Kind>{FileSelection::Kind::document}) {
      chosen = heldOr(items);
    } else {
      chosen = items;
    }
    task.items = std::move(chosen);
    if (asksDocument) {
      std::optional<std::string> name;
      if (const auto naming = firstIndexOf(words, {"called", "named", "titled"}))
        name = reader_.newFolderName(*naming + 1, words).name;
      task.output = Output{name, tookHeld ? std::nullopt : reader_.placeAfterPreposition(words)};
    }
    return true;
  }

  bool readCompare(std::size_t index, const Reader::Clause& clause, ReadTask& task) {
    const auto& rest = clause.rest;
    const auto items = reader_.readCompareItems(rest);
    const auto earlier = reader_.readEarlierVersion(Reader::afterComparePhrase(rest), index, decisions_, openSet_);
    if (earlier.stop) return ask(quoted("which documents ", clause.text, " means"));
    if (earlier.items) {
      task.items = earlier.items;
    } else if ((items.phrase.empty() || items.refersBack) && held_) {
      usedHeld_ = true;
      task.items = held_;
    } else {
      const auto found = resolved(items, index, Act::compare);
      if (!found) return ask("which documents to compare");
      task.items = found;
    }
    if (hasAnyWord(clause.words, {"write", "save", "make", "create", "produce", "prepare"}) &&
        hasAnyWord(clause.words, {"document", "page", "pdf", "report", "doc"}))
      task.output = Output{std::nullopt, reader_.placeAfterPreposition(clause.words)};
    return true;
  }

  bool readFind(std::size_t index, const Reader::Clause& clause, ReadTask& task) {
    const auto items = resolved(reader_.readItemWords(clause.rest, {}), index, Act::find);
    if (!items) return ask("which files to look for");
    task.items = items;
    held_ = items;
    usedHeld_ = false;
    findPending_ = false;
    findIndex_ = tasks_.size();
    return true;
  }

  static std::optional<std::size_t> lastIndexWhere(const std::vector<ReadTask>& tasks,
                                                   const std::function<bool(const ReadTask&)>& test) {
    for (std::size_t index = tasks.size(); index-- > 0;) {
      if (test(tasks[index])) return index;
    }
    return std::nullopt;
  }

  bool readKeep(const Reader::Clause& clause) {
    const auto keep = reader_.readItemWords(clause.rest, {});
    const auto moving = lastIndexWhere(tasks_, [](const ReadTask& task) {
      return task.act == Act::setAside || task.act == Act::move || task.act == Act::copy;
    });
    if (!moving || !tasks_[*moving].items) {
      heldKeep_ = keep;
      heldKeepText_ = clause.text;
      return true;
    }
    ItemWords acted = *tasks_[*moving].items;
    const auto noted = acted.selection.leave;
    if (!reader_.foldKeep(keep, acted)) return ask(quoted("what ", clause.text, " keeps"));
    if (clause.asked) {
      const auto added = acted.selection.leave.subtracting(noted);
      acted.askedLeave.formUnion(added.kinds, added.extensions, added.names, added.paths);
      acted.askedText = clause.text;
    }
    tasks_[*moving].items = std::move(acted);
    return true;
  }

  bool readExcept(const Reader::Clause& clause) {
    const auto except = reader_.readItemWords(clause.rest, {});
    FileSelection::Leave rule;
    if (clause.asked) {
      const auto read = reader_.leaveRule(except);
      if (!read) return ask(quoted("what ", clause.text, " means"));
      rule = *read;
    } else {
      std::vector<std::string> names = except.selection.names;
      for (const auto& exact : except.selection.exactNames) {
        std::string joined;
        for (const auto& word : fileNameWords(exact, false)) joined += (joined.empty() ? "" : " ") + word;
        names.push_back(joined);
      }
      rule.formUnion(except.selection.kinds, except.selection.extensions, names, {});
    }
    const auto withItems = lastIndexWhere(tasks_, [](const ReadTask& task) { return task.items.has_value(); });
    if (!withItems) {
      heldLeave_.formUnion(rule.kinds, rule.extensions, rule.names, rule.paths);
      exceptText_ = clause.text;
      return true;
    }
    auto& items = *tasks_[*withItems].items;
    items.selection.leave.formUnion(rule.kinds, rule.extensions, rule.names, rule.paths);
    if (clause.asked) {
      items.askedLeave.formUnion(rule.kinds, rule.extensions, rule.names, rule.paths);
      items.askedText = clause.text;
    }
    return true;
  }

  void readDestination(const Reader::Clause& clause) {
    const auto found = reader_.destinationIn(clause.words, 0, true);
    if (!found) return;
    const auto needing = lastIndexWhere(tasks_, [](const ReadTask& task) { return task.needsDestination(); });
    if (needing) {
      tasks_[*needing].destination = found->destination;
      return;
    }
    if (tasks_.empty() && found->destination.is<Destination::Folder>()) {
      heldFolder_ = found->destination.as<Destination::Folder>().path;
      earlyFolder_ = heldFolder_;
    }
  }

  void readReference(const Reader::Clause& clause) {
    auto words = clause.rest;
    if (!words.empty() && words.front().lower == "according") {
      words.erase(words.begin());
      if (!words.empty() && words.front().lower == "to") words.erase(words.begin());
    }
    if (Reader::startsWithAny(ReaderWords::needPhrases(), words)) {
      const auto found = reader_.destinationIn(words, 0, true);
      if (found && found->destination.is<Destination::Folder>()) words = slice(words, 0, found->preposition);
    }
    held_ = reader_.readItemWords(words, {});
    usedHeld_ = false;
    findPending_ = true;
    findIndex_ = 0;
  }

  bool readQuestion(const Reader::Clause& clause) {
    auto task = reader_.readFilesQuestion(clause, held_);
    if (!task) return ask(quoted("which files ", clause.text, " is about"));
    const bool sameItems = task->items && held_ && task->items->refersBack &&
                           task->items->selection == held_->selection;
    const bool onContent = task->question && task->question->is<FilesQuestion::Content>() && held_;
    if (sameItems || onContent) usedHeld_ = true;
    tasks_.push_back(std::move(*task));
    return true;
  }

  bool readRemark(std::size_t index, const Reader::Clause& clause) {
    if (reader_.remarkNamesFiles(clause.role, clause.words) && !decisions_.settledRemarks.contains(index))
      return ask(quoted("what ", clause.text, " means"));
    if (tasks_.empty() && !held_) {
      const auto found = reader_.destinationIn(clause.words, 0, true);
      if (found && found->destination.is<Destination::Folder>()) {
        heldFolder_ = found->destination.as<Destination::Folder>().path;
        earlyFolder_ = heldFolder_;
      }
    }
    return true;
  }

  std::optional<std::vector<ReadTask>> finish() {
    if (heldRead_ && tasks_.empty()) {
      ReadTask summary = startedTask(Act::summarize, DecisionRecord::Source::rule, heldReadText_);
      summary.items = heldRead_;
      tasks_.push_back(std::move(summary));
    }
    if (earlyFolder_) {
      for (auto& task : tasks_) {
        if (task.act == Act::makeFolder && !task.folderPlace) task.folderPlace = earlyFolder_;
      }
    }
    for (std::size_t j = 0; j + 1 < tasks_.size();) {
      auto& folder = tasks_[j];
      auto& next = tasks_[j + 1];
      const bool folds = folder.act == Act::makeFolder && folder.folders.size() <= 1 &&
                         (next.act == Act::move || next.act == Act::copy) &&
                         (!next.destination || next.destination->is<Destination::Previous>());
      if (!folds) {
        ++j;
        continue;
      }
      next.destination = Destination{Destination::NewFolder{
          folder.folders.empty() ? std::nullopt : std::optional(folder.folders.front()), folder.folderPlace}};
      tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(j));
    }
    for (auto& task : tasks_) {
      if (!task.items) continue;
      auto& selection = task.items->selection;
      if (selection.among.empty() && selection.places.empty() && contextPlaces_ && !contextPlaces_->empty()) {
        selection.places = *contextPlaces_;
        task.items->placeFromContext = true;
      }
      // An exception said before the act holds whatever the act chooses
      // among, a listing shown before included.
      if (!heldLeave_.isEmpty())
        selection.leave.formUnion(heldLeave_.kinds, heldLeave_.extensions, heldLeave_.names, heldLeave_.paths);
      if (selection.places.empty() && selection.among.empty()) selection.deep = true;
    }
    if (heldKeep_) return closing(quoted("what ", heldKeepText_.value_or(heldKeep_->phrase), " applies to"));
    if (!heldLeave_.isEmpty() && exceptText_ &&
        std::none_of(tasks_.begin(), tasks_.end(), [](const ReadTask& task) { return task.items.has_value(); }))
      return closing(quoted("what ", *exceptText_, " applies to"));
    for (const auto& task : tasks_) {
      if ((task.act == Act::move || task.act == Act::copy) &&
          (!task.destination || task.destination->is<Destination::Previous>()))
        return closing("where the files should go");
      if (task.act == Act::rename && (!task.newName || task.newName->empty())) return closing("the new name");
      if (const auto bad = badName(task)) return closing(*bad);
    }
    if (tasks_.empty()) return closing("what to do");
    return std::move(tasks_);
  }

  std::optional<std::vector<ReadTask>> closing(std::string description) {
    ask(std::move(description));
    return std::nullopt;
  }

  // A new name that is not one name: asked again rather than carried out.
  static std::optional<std::string> badName(const ReadTask& task) {
    const auto notOne = [](const std::string& name) {
      return quoted("a name other than ", name, ", as one name without “/”");
    };
    if (task.newName && !isOneName(*task.newName)) return notOne(*task.newName);
    for (const auto& name : task.folders) {
      if (!isOneName(name)) return notOne(name);
    }
    if (task.destination && task.destination->is<Destination::NewFolder>()) {
      const auto& name = task.destination->as<Destination::NewFolder>().name;
      if (name && !isOneName(*name)) return notOne(*name);
    }
    if (task.output && task.output->name && !isOneName(*task.output->name)) return notOne(*task.output->name);
    return std::nullopt;
  }
};

}  // namespace

std::optional<std::vector<ReadTask>> Reader::readItems(const std::vector<Clause>& clauses,
                                                       const std::optional<std::string>& says, Decisions& decisions,
                                                       std::optional<std::string>& asked,
                                                       std::optional<Open>& open) const {
  return TaskReading(*this, clauses, says, decisions, asked, open).read();
}

}  // namespace ostrin::engine
