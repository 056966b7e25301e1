#pragma once
// The one definition of a request's words that every request reader shares:
// words (lowercased runs of letters and numbers), the first line (the request
// proper) and the listed lines after it, phrase matching with a trailing "*"
// wildcard, and clauses that are questions or commands, with the negation rule.
// Pure functions of the text as typed; none fails.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin::RequestWords {

// One clause of a request.
struct Clause {
  // Lowercased, in order, after its lead-in was removed. Never empty.
  std::vector<std::string> words;
  // The clause asks for information rather than for an action.
  bool isQuestion = false;

  bool operator==(const Clause&) const = default;
};

// A run of word positions, the end excluded.
using WordRange = std::pair<std::size_t, std::size_t>;

// The text's words, lowercased, in canonical composed form.
std::vector<std::string> words(std::string_view text);

// Where each phrase occurs among the words, phrase by phrase and within a
// phrase by start. A phrase word ending in "*" matches any word beginning with
// the rest of it; a lone "*" matches any word. The words must be lowercased.
std::vector<WordRange> matches(const std::vector<std::string>& phrases, const std::vector<std::string>& words);

// Phrases cut into their phrase words once, for a fixed table that is matched
// on every request.
struct SplitPhrases {
  explicit SplitPhrases(const std::vector<std::string>& phrases);

  // Each phrase's words, lowercased; a "*" stays inside its word.
  std::vector<std::vector<std::string>> phraseWords;
};

std::vector<WordRange> matches(const SplitPhrases& phrases, const std::vector<std::string>& words);

// Some phrase occurs among the text's words.
bool hasWord(std::string_view text, const std::vector<std::string>& phrases);

// The first non-empty line, trimmed; possibly empty.
std::string firstLine(std::string_view text);

// The lines after the first (items named one per line), unquoted and trimmed.
std::vector<std::string> listedLines(std::string_view text);

struct Sentence {
  // As typed, without the mark that ended it.
  std::string text;
  bool endedWithQuestionMark = false;

  bool operator==(const Sentence&) const = default;
};

// The sentences that hold a word; a step of splitClauses.
std::vector<Sentence> sentences(std::string_view text);

// The words without their leading fillers and lead-in phrases ("can you",
// "i want to"), and whether a lead-in phrase was removed; a step of splitClauses.
std::pair<std::vector<std::string>, bool> withoutLeadIn(const std::vector<std::string>& words);

std::vector<Clause> splitClauses(std::string_view text);

// Some phrase is asked for as an action: it occurs in a clause that is not a
// question, and either opens the clause or has no negation before it there.
bool hasCommandWord(std::string_view text, const std::vector<std::string>& phrases);

// The file that a question about a file's contents names ("what's in
// notes.txt"), as typed.
std::optional<std::string> fileAskedAbout(std::string_view text);

// The request asks for an e-mail or message to be written.
bool asksToWriteMessage(std::string_view text);

}  // namespace ostrin::RequestWords

template <>
struct std::hash<ostrin::RequestWords::Clause> {
  std::size_t operator()(const ostrin::RequestWords::Clause& clause) const noexcept;
};
