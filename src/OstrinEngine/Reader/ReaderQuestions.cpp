#include "OstrinEngine/Reader/Reader.hpp"

#include <algorithm>
#include <initializer_list>
#include <map>

namespace ostrin::engine {
namespace {

using ReaderWords::isOneOf;

std::vector<Word> without(std::vector<Word> words, std::initializer_list<std::string_view> dropped) {
  std::erase_if(words, [&](const Word& word) { return isOneOf(word.lower, dropped); });
  return words;
}

const std::map<std::string, FilesQuestion, std::less<>>& superlatives() {
  static const std::map<std::string, FilesQuestion, std::less<>> words{
      {"largest", {FilesQuestion::Largest{}}},   {"biggest", {FilesQuestion::Largest{}}},
      {"heaviest", {FilesQuestion::Largest{}}},  {"smallest", {FilesQuestion::Smallest{}}},
      {"newest", {FilesQuestion::Newest{}}},     {"latest", {FilesQuestion::Newest{}}},
      {"oldest", {FilesQuestion::Oldest{}}},
  };
  return words;
}

}  // namespace

std::optional<ReadTask> Reader::readFilesQuestion(const Clause& clause, const std::optional<ItemWords>& held) const {
  const auto& words = clause.words;
  if (words.empty()) return std::nullopt;
  ReadTask task;
  task.act = ReadTask::Act::answer;
  task.actSource = DecisionRecord::Source::rule;
  task.words = clause.text;

  if (ReaderWords::matchesAt({"how", "many"}, words, 0)) {
    const auto read = readItemWords(
        without({words.begin() + 2, words.end()}, {"are", "is", "there", "do", "i", "have", "got", "we"}), {});
    task.items = read.refersBack ? held : std::optional<ItemWords>(read);
    if (!task.items) return std::nullopt;
    task.question = FilesQuestion{FilesQuestion::Count{}};
    return task;
  }

  const auto superlative = std::find_if(words.begin(), words.end(),
                                        [](const Word& word) { return superlatives().contains(word.lower); });
  if (superlative != words.end() && isOneOf(words.front().lower, {"which", "what", "whats"})) {
    auto read = readItemWords(without({words.begin() + 1, words.end()}, {"is", "the", "was", "are", "s"}), {});
    // The question does the picking itself.
    read.selection.pick = FileSelection::Pick{FileSelection::Pick::All{}};
    task.items = std::move(read);
    task.question = superlatives().find(superlative->lower)->second;
    return task;
  }

  if (isOneOf(words.front().lower, {"list", "show"})) {
    auto read = readItemWords(without({words.begin() + 1, words.end()}, {"me"}), {});
    if (read.refersBack) return std::nullopt;
    task.items = std::move(read);
    task.question = FilesQuestion{FilesQuestion::List{}};
    return task;
  }

  if (isOneOf(words.front().lower, {"which", "what"}) && mentionPhraseIn(words)) {
    task.act = ReadTask::Act::find;
    task.items = readItemWords({words.begin() + 1, words.end()}, {});
    return task;
  }

  if (!held) return std::nullopt;
  task.items = held;
  task.question = FilesQuestion{FilesQuestion::Content{clause.text}};
  return task;
}

}  // namespace ostrin::engine
