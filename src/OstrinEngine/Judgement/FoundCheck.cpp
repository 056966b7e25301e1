#include "OstrinEngine/Judgement/FoundCheck.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinEngine/Judgement/TaskCompiling.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Language/WordForms.hpp"

#include <algorithm>
#include <filesystem>
#include <set>

namespace ostrin::engine {
namespace {

using CheckedAct = ReadTask::Act;

std::string foundLastComponent(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string replacedAll(const std::string& text, const std::string& from, const std::string& to) {
  std::string result;
  std::size_t start = 0;
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    result += text.substr(start, at - start) + to;
    start = at + from.size();
  }
  return result + text.substr(start);
}

// The folder group a file joins: its first two short-path folders.
std::string groupKey(const RunDriver& driver, const SelectedFile& file) {
  std::vector<std::string> pieces;
  const std::string written = shortPath(driver, file.path);
  std::size_t start = 0;
  while (start <= written.size()) {
    const auto slash = written.find('/', start);
    const auto piece = written.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!piece.empty()) pieces.push_back(piece);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (pieces.empty()) return "";
  return pieces.size() >= 3 ? pieces[0] + "/" + pieces[1] : pieces[0];
}

bool pathExistsNow(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string listedWords(std::size_t count) {
  return count == 1 ? "the file listed with your request"
                    : "the " + std::to_string(count) + " files listed with your request";
}

std::string noneWords(const ItemWords& items) {
  const auto noun = Judgement::noneNoun(items);
  return noun ? "no " + *noun : "nothing that fits";
}

[[noreturn]] void nothingFound(const ReadTask& task, std::int64_t unread) {
  const ItemWords& items = *task.items;
  const FileSelection& selection = items.selection;
  const std::string itemsText = Judgement::itemsPhrase(task);
  const std::string unreadText =
      unread >= 1 ? " " + std::to_string(unread) + " document" + (unread > 1 ? "s" : "") +
                        " could not be read to look inside."
                  : "";
  if (task.act == CheckedAct::find || task.act == CheckedAct::answer) {
    if (selection.among.empty()) throw Halt(Outcome::answered, "Ostrin found no " + itemsText + "." + unreadText);
    throw Halt(Outcome::answered,
               "Ostrin looked at " + listedWords(selection.among.size()) + " and found " + noneWords(items) + "." +
                   unreadText);
  }
  if (selection.date && RequestWords::hasWord(items.phrase, {"download*"})) {
    const std::string when = replacedAll(replacedAll(selection.date->phrase, "\u2019s", ""), "'s", "");
    const auto kinds = Judgement::kindsNoun(selection);
    std::string text = "Nothing was downloaded ";
    if (kinds)
      text = "No " + *kinds + " arrived" +
             (selection.places.empty() ? "" : " in " + foundLastComponent(selection.places.front())) + " ";
    throw Halt(Outcome::unable, text + when + ", so nothing was changed." + unreadText);
  }
  if (const std::size_t listed = selection.among.size(); listed >= 1) {
    std::size_t existing = 0;
    for (const auto& path : selection.among)
      if (pathExistsNow(path)) ++existing;
    if (existing == 0)
      throw Halt(Outcome::unable,
                 (listed == 1 ? std::string("Ostrin didn't find the file listed")
                              : "Ostrin found none of the " + std::to_string(listed) + " files listed") +
                     ", so nothing was changed." + unreadText);
    const std::string looked =
        existing == listed
            ? listedWords(listed)
            : "the " + (existing == 1 ? std::string("one") : std::to_string(existing)) + " of the " +
                  std::to_string(listed) + " files listed that " + (existing == 1 ? "is" : "are") + " still there";
    throw Halt(Outcome::unable,
               "Ostrin looked at " + looked + " and found " + noneWords(items) + ", so nothing was changed." + unreadText);
  }
  throw Halt(Outcome::unable, std::string(items.singular ? "There is no " : "There are no ") + itemsText +
                                  ", so nothing was changed." + unreadText);
}

bool meansEveryPlace(const std::string& typed) {
  static const std::set<std::string> everyPlace{"all", "every", "everywhere", "wherever", "any", "each", "everything"};
  const auto words = RequestWords::words(typed);
  return std::any_of(words.begin(), words.end(), [](const std::string& word) { return everyPlace.contains(word); });
}

// Asks which folder when the files lie in several and the words leave it open.
void askWhichFolder(RunDriver& driver, const ReadTask& task, const std::vector<SelectedFile>& files) {
  const ItemWords& items = *task.items;
  const FileSelection& selection = items.selection;
  const bool mayAsk = (task.act == CheckedAct::move || task.act == CheckedAct::copy || task.act == CheckedAct::setAside) &&
                      selection.places.empty() && selection.among.empty() && selection.exactNames.empty() &&
                      !items.placeFromContext && !items.others && files.size() >= 2 &&
                      (task.act == CheckedAct::setAside || (!selection.date && selection.names.empty())) &&
                      !meansEveryPlace(driver.typed);
  if (!mayAsk) return;
  std::vector<Judgement::FolderGroup> groups;
  for (const auto& file : files) {
    const std::string key = groupKey(driver, file);
    const auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
    if (group == groups.end())
      groups.push_back({key, {file}});
    else
      group->second.push_back(file);
  }
  if (groups.size() < 2) return;
  Judgement::sortGroups(groups);
  const std::size_t shownCount = std::min<std::size_t>(3, groups.size());
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < shownCount; ++i)
    shown.push_back("the " + std::to_string(groups[i].second.size()) + " " + Judgement::placeWords(groups[i].first));
  std::string rest;
  if (groups.size() >= 4) {
    const std::size_t others = groups.size() - 3;
    rest = ", " + std::to_string(others) + " other folder" + (others == 1 ? "" : "s");
  }
  const std::string itemsText = Judgement::itemsPhrase(task);
  const std::string question = replacedAll("Which " + itemsText + "? I found " +
                                               replacedAll(orList(shown), " or ", ", ") + rest +
                                               ". Say where, or all of them.",
                                           ", , ", ", ");
  const std::string label = items.phrase.empty() ? itemsText : items.phrase;
  std::vector<FollowUp::Option> options;
  for (std::size_t i = 0; i < shownCount; ++i) {
    const std::string place = Judgement::placeWords(groups[i].first);
    options.push_back({place, {lowercased(foundLastComponent(groups[i].first))}, label, label + " " + place});
  }
  // "the PDFs" becomes "all the PDFs", never "all the the PDFs".
  const std::string all = lowercased(label).starts_with("the ") ? "all " + label : "all the " + label;
  options.push_back({"all of them", {"all", "both", "everywhere", "every one", "all of them", "the lot"}, label, all});
  driver.followUp = FollowUp{question, driver.typed, {}, std::move(options)};
  throw Halt(Outcome::asked, question);
}

}  // namespace

std::vector<SelectedFile> checkFound(RunDriver& driver, const ReadTask& task, std::vector<SelectedFile> files,
                                     std::int64_t, bool, std::int64_t unread) {
  if (!task.items) return {};
  const ItemWords& items = *task.items;
  const FileSelection& selection = items.selection;
  if (files.empty()) {
    if ((task.act == CheckedAct::find || task.act == CheckedAct::answer) && task.question &&
        task.question->is<FilesQuestion::Count>())
      return {};
    nothingFound(task, unread);
  }

  if (items.count && *items.count != static_cast<std::int64_t>(files.size()) && ReadTask::changesFiles(task.act))
    throw Halt(Outcome::unable, "You said " + std::to_string(*items.count) + ", and Ostrin found " +
                                    std::to_string(files.size()) + ": " + foundList(driver, files) +
                                    ". Nothing was changed: say which you mean.");

  if (items.singular && files.size() >= 2 && task.act != CheckedAct::summarize && task.act != CheckedAct::compare &&
      task.act != CheckedAct::answer) {
    std::vector<std::vector<std::string>> nameWords;
    std::set<std::string> allWords;
    for (const auto& name : selection.names) {
      nameWords.push_back(matchingWords(name));
      allWords.insert(nameWords.back().begin(), nameWords.back().end());
    }
    for (const auto& word : matchingWords(items.label)) allWords.insert(word);
    std::vector<SelectedFile> exact;
    std::vector<SelectedFile> overlap;
    for (const auto& file : files) {
      const auto words = fileNameWords(file.name, false);
      if (std::find(nameWords.begin(), nameWords.end(), words) != nameWords.end()) exact.push_back(file);
      if (std::any_of(words.begin(), words.end(), [&](const std::string& word) { return allWords.contains(word); }))
        overlap.push_back(file);
    }
    if (Judgement::sameContents(files)) {
      files = {*Judgement::newestFile(files)};
    } else if (Judgement::sameContents(exact)) {
      files = {*Judgement::newestFile(exact)};
    } else if (overlap.size() == 1) {
      files = overlap;
    } else if (task.act == CheckedAct::find) {
      return files;
    } else {
      throw Halt(Outcome::unable, std::to_string(files.size()) + " files fit \u201C" + items.phrase +
                                      "\u201D: " + foundList(driver, files) +
                                      ". Nothing was changed: say which one you mean.");
    }
  }

  askWhichFolder(driver, task, files);

  if (selection.exactNames.size() >= 2)
    std::stable_sort(files.begin(), files.end(), [&](const SelectedFile& a, const SelectedFile& b) {
      return Judgement::inListedOrder(a, b, selection.exactNames);
    });

  if (task.act == CheckedAct::rename && files.size() > 1)
    throw Halt(Outcome::unable, "A rename is of one item, and " + std::to_string(files.size()) + " fit \u201C" +
                                    items.phrase + "\u201D: " + foundList(driver, files) + ". Nothing was changed.");
  return files;
}

std::string foundList(const RunDriver& driver, const std::vector<SelectedFile>& files) {
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < files.size() && i < 5; ++i) shown.push_back(shortPath(driver, files[i].path));
  if (shown.empty()) return "";
  if (shown.size() == 1) return shown.front();
  std::string text;
  const std::size_t joinedBeforeAnd = files.size() > 5 ? shown.size() : shown.size() - 1;
  for (std::size_t i = 0; i < joinedBeforeAnd; ++i) text += (i == 0 ? "" : ", ") + shown[i];
  if (files.size() > 5) return text + " and " + std::to_string(files.size() - 5) + " more";
  return text + " and " + shown.back();
}

namespace Judgement {

std::optional<SelectedFile> newestFile(const std::vector<SelectedFile>& files) {
  if (files.empty()) return std::nullopt;
  const SelectedFile* newest = &files.front();
  for (const auto& file : files)
    if (file.changed.value_or(Date::min()) > newest->changed.value_or(Date::min())) newest = &file;
  return *newest;
}

bool sameContents(const std::vector<SelectedFile>& files) {
  if (files.empty()) return false;
  std::set<std::string> values;
  // A file without a fingerprint stands for itself alone.
  for (const auto& file : files) values.insert(file.contents ? "c:" + *file.contents : "p:" + file.path);
  return values.size() == 1;
}

bool inListedOrder(const SelectedFile& a, const SelectedFile& b, const std::vector<std::string>& exactNames) {
  const auto position = [&](const SelectedFile& file) {
    const std::string name = lowercased(file.name);
    for (std::size_t i = 0; i < exactNames.size(); ++i)
      if (lowercased(exactNames[i]) == name) return i;
    return exactNames.size();
  };
  return position(a) < position(b);
}

void sortGroups(std::vector<FolderGroup>& groups) {
  std::stable_sort(groups.begin(), groups.end(), [](const FolderGroup& a, const FolderGroup& b) {
    if (a.second.size() != b.second.size()) return a.second.size() > b.second.size();
    return a.first < b.first;
  });
}

std::string placeWords(const std::string& key) {
  if (key.find('/') != std::string::npos) return "in " + foundLastComponent(key);
  if (key == "Desktop") return "on the Desktop";
  return "in " + key;
}

std::optional<std::string> noneNoun(const ItemWords& items) {
  std::string text = items.phrase.empty() ? items.label : items.phrase;
  if (lowercased(text).starts_with("my ")) text.erase(0, 3);
  if (lowercased(text).starts_with("the ")) text.erase(0, 4);
  static const TextPattern ownWords(R"(\b(?:my|our)\b)", TextPattern::Case::insensitive);
  text = ownWords.replacingAll(text, "your");
  static const std::set<std::string> pronouns{"it", "them", "this", "that", "these", "those", "one", "ones"};
  if (text.empty() || pronouns.contains(lowercased(text))) return std::nullopt;
  return text;
}

std::optional<std::string> kindsNoun(const FileSelection& selection) {
  using Kind = FileSelection::Kind;
  std::vector<std::string> nouns;
  const auto add = [&](const std::string& noun) {
    if (std::find(nouns.begin(), nouns.end(), noun) == nouns.end()) nouns.push_back(noun);
  };
  for (const auto kind : selection.kinds) {
    switch (kind) {
      case Kind::photo: add("photo"); break;
      case Kind::image: add("picture"); break;
      case Kind::screenshot: add("screenshot"); break;
      case Kind::pdf: add("PDF"); break;
      case Kind::document: add("document"); break;
      case Kind::note: add("note"); break;
      case Kind::spreadsheet: add("spreadsheet"); break;
      case Kind::presentation: add("presentation"); break;
      case Kind::installer: add("installer"); break;
      case Kind::archive: add("archive"); break;
      case Kind::video: add("video"); break;
      case Kind::audio: add("audio file"); break;
      case Kind::folder: add("folder"); break;
    }
  }
  for (const auto& extension : selection.extensions) add(extension == "pdf" ? "PDF" : "." + extension + " file");
  if (nouns.empty()) return std::nullopt;
  return orList(nouns);
}

}  // namespace Judgement

}  // namespace ostrin::engine
