#include "OstrinEngine/Documents/FileFacts.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Judgement/TaskCompiling.hpp"
#include "OstrinEngine/Reader/ReaderWords.hpp"
#include "OstrinEngine/Reader/WholeNumber.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/WhenWords.hpp"
#include "Platform/Language/ByteCountText.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <sstream>
#include <utility>
#include <variant>

namespace ostrin::engine {
namespace {

std::string factQuoted(const std::string& text) {
  return "\u201C" + text + "\u201D";
}

// The names of the first `shown` files joined by ", ", and how many are left.
std::pair<std::string, std::size_t> factNames(const std::vector<SelectedFile>& files, std::size_t shown) {
  std::string names;
  const std::size_t count = std::min(files.size(), shown);
  for (std::size_t i = 0; i < count; ++i) names += (i > 0 ? ", " : "") + files[i].name;
  return {names, files.size() - count};
}

std::string factSize(std::uint64_t bytes) {
  constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return platform::fileByteCount(std::min(bytes, largest));
}

// Newest first; a file without a date counts as the distant past, and files
// of one date keep their found order.
std::vector<SelectedFile> newestFirst(std::vector<SelectedFile> files) {
  std::stable_sort(files.begin(), files.end(), [](const SelectedFile& a, const SelectedFile& b) {
    if (!b.changed) return a.changed.has_value();
    return a.changed && *a.changed > *b.changed;
  });
  return files;
}

bool isPickWord(std::string_view lower) {
  return ReaderWords::isOneOf(lower, {"largest", "biggest", "heaviest", "smallest", "newest", "latest", "oldest"});
}

bool isCountWord(std::string_view lower) {
  return wholeNumber(lower).has_value() || ReaderWords::numberWords().contains(lower);
}

// The files a question counts or chooses among, in the person's words: the
// words that asked for the choice ("the 2 largest", "oldest of") are the
// question's, not the files', and the word the items are known by agrees
// with the count ("1 PDF", "2 files").
std::string factPhrase(const ReadTask& task, std::size_t count) {
  std::vector<std::string> words;
  std::istringstream stream(Judgement::itemsPhrase(task));
  for (std::string word; stream >> word;) words.push_back(word);
  const auto lower = [&words](std::size_t i) { return lowercased(words[i]); };
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!isPickWord(lower(i))) continue;
    const std::size_t start = i > 0 && isCountWord(lower(i - 1)) ? i - 1 : i;
    std::size_t end = i + 1;
    while (end < words.size() && ReaderWords::isOneOf(lower(end), {"of", "the"})) ++end;
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(start), words.begin() + static_cast<std::ptrdiff_t>(end));
    break;
  }
  if (words.empty()) return count == 1 ? "file" : "files";
  const std::string label = task.items ? lowercased(task.items->label) : std::string();
  for (std::size_t i = 0; i < words.size() && !label.empty(); ++i) {
    const std::string word = lower(i);
    if (word != label && word + "s" != label && word != label + "s") continue;
    const bool plural = word.size() > 2 && word.back() == 's' && !word.ends_with("ss");
    if (count == 1 && plural) words[i].pop_back();
    if (count != 1 && !plural) words[i] += "s";
    break;
  }
  std::string phrase;
  for (const auto& each : words) phrase += (phrase.empty() ? "" : " ") + each;
  return phrase;
}

// The answer to each kind of question.
struct FactReply {
  const RunDriver& driver;
  const std::vector<SelectedFile>& found;
  std::string phrase;

  std::string count() const { return std::to_string(found.size()); }
  std::string noFiles() const { return "There are no " + phrase + "."; }

  std::optional<std::string> operator()(const FilesQuestion::Count&) const {
    if (found.empty()) return noFiles();
    const auto [names, more] = factNames(found, 6);
    return "There " + (found.size() == 1 ? std::string("is 1") : "are " + count()) + " " + phrase + ": " + names +
           (more > 0 ? " and " + std::to_string(more) + " more" : "") + ".";
  }
  std::optional<std::string> operator()(const FilesQuestion::List&) const {
    // A list of nothing says so, as a count of nothing does.
    if (found.empty()) return noFiles();
    const auto [names, more] = factNames(found, 20);
    return count() + " " + phrase + ": " + names + (more > 0 ? " and " + std::to_string(more) + " more." : ".");
  }
  std::optional<std::string> operator()(const FilesQuestion::Largest&) const { return bySize(true); }
  std::optional<std::string> operator()(const FilesQuestion::Smallest&) const { return bySize(false); }
  std::optional<std::string> operator()(const FilesQuestion::Newest&) const { return byDate(true); }
  std::optional<std::string> operator()(const FilesQuestion::Oldest&) const { return byDate(false); }
  std::optional<std::string> operator()(const FilesQuestion::Content&) const { return std::nullopt; }

  // Of equal sizes the first found is named: both searches keep the first.
  std::optional<std::string> bySize(bool largest) const {
    if (found.empty()) return std::nullopt;
    const auto smaller = [](const SelectedFile& a, const SelectedFile& b) { return a.bytes < b.bytes; };
    const SelectedFile& file = largest ? *std::max_element(found.begin(), found.end(), smaller)
                                       : *std::min_element(found.begin(), found.end(), smaller);
    return file.name + (largest ? " is the largest (" : " is the smallest (") + factSize(file.bytes) + ") of the " +
           count() + " " + phrase + ".";
  }
  std::optional<std::string> byDate(bool newest) const {
    if (found.empty()) return std::nullopt;
    const auto sorted = newestFirst(found);
    const SelectedFile& file = newest ? sorted.front() : sorted.back();
    const WhenWords when{LookUp::currentTimeZone(), driver.parts.locale.inEnglish()};
    return file.name + (newest ? " is the newest of the " : " is the oldest of the ") + count() + " " + phrase +
           ", changed " + (file.changed ? when.dayMonthYear(*file.changed) : "on a date the Mac does not say") + ".";
  }
};

}  // namespace

std::string findReport(const RunDriver& driver, const std::vector<SelectedFile>& found, const ReadTask& task) {
  if (found.empty()) return "";
  const std::vector<std::string>* mentions =
      task.items && !task.items->selection.mentions.empty() ? &task.items->selection.mentions : nullptr;
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < std::min<std::size_t>(found.size(), 5); ++i) {
    const SelectedFile& file = found[i];
    std::string entry = file.name + ", in " + shortPath(driver, parentPath(file.path));
    if (mentions) entry += ", mentions " + factQuoted(mentions->front());
    if (file.excerpt) entry += ": " + factQuoted(*file.excerpt);
    entries.push_back(std::move(entry));
  }
  if (found.size() == 1) return entries.front().ends_with("\u201D") ? entries.front() : entries.front() + ".";
  std::string text = std::to_string(found.size()) + " files fit: ";
  for (std::size_t i = 0; i < entries.size(); ++i) text += (i > 0 ? "; " : "") + entries[i];
  if (found.size() > 5) return text + "; and " + std::to_string(found.size() - 5) + " more.";
  return text + ".";
}

std::optional<std::string> answerReport(const RunDriver& driver, const std::vector<SelectedFile>& found,
                                        const ReadTask& task) {
  if (!task.question) return std::nullopt;
  return std::visit(FactReply{driver, found, factPhrase(task, found.size())}, task.question->value);
}

}  // namespace ostrin::engine
