#include "OstrinSpec/Language/RequestWords.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Language/PatternGuards.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

namespace ostrin::RequestWords {
namespace {

using WordSet = std::unordered_set<std::string_view>;

const WordSet& joiners() {
  static const WordSet set{"and", "then", "but"};
  return set;
}

const WordSet& fillers() {
  static const WordSet set{"please",  "pls", "kindly",   "hey",   "hi",     "hello",   "ok",        "okay", "so",
                           "well",    "now", "also",     "just",  "ostrin", "yes",     "yeah",      "sure", "right",
                           "alright", "oh",  "actually", "first", "next",   "finally", "afterwards"};
  return set;
}

// Split into words and longest first; phrases of equal length keep their order.
const std::vector<std::vector<std::string>>& leadIns() {
  static const std::vector<std::vector<std::string>> phrases = [] {
    // clang-format off
    constexpr std::array<std::string_view, 49> listed{
        "i would like you to", "i would like to", "i d like you to", "i d like to", "i want you to", "i need you to",
        "i want to", "i need to", "i wanna", "i have to", "i ve got to", "i must", "i am going to", "i m going to",
        "it is time to", "it s time to", "time to", "can you", "can u", "can we", "can ostrin", "could you",
        "could u", "could we", "could ostrin", "would you", "would u", "will you", "won t you", "help me to",
        "help me", "let s", "let us", "let me", "go ahead and", "you can", "you may", "you should", "feel free to",
        "try to", "make sure to", "be sure to", "we need to", "we have to", "we should", "we must", "need to",
        "want to", "have to"};
    // clang-format on
    std::vector<std::vector<std::string>> split;
    for (std::string_view phrase : listed) {
      std::vector<std::string> phraseWords;
      std::size_t start = 0;
      while (start <= phrase.size()) {
        const std::size_t space = std::min(phrase.find(' ', start), phrase.size());
        phraseWords.emplace_back(phrase.substr(start, space - start));
        start = space + 1;
      }
      split.push_back(std::move(phraseWords));
    }
    std::stable_sort(split.begin(), split.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return split;
  }();
  return phrases;
}

const WordSet& questionWords() {
  static const WordSet set{
      "what",     "whats",   "which",   "why",       "how",     "hows",       "where",     "when",      "who",
      "whose",    "whom",    "is",      "isn",       "are",     "aren",       "was",       "wasn",      "were",
      "am",       "does",    "doesn",   "did",       "didn",    "has",        "hasn",      "have",      "haven",
      "had",      "should",  "shouldn", "shall",     "may",     "might",      "would",     "wouldn",    "could",
      "couldn",   "can",     "cannot",  "will",      "won",     "show",       "tell",      "list",      "explain",
      "describe", "check",   "see",     "look",      "find",    "display",    "report",    "estimate",  "measure",
      "scan",     "analyze", "analyse", "review",    "inspect", "summarize",  "summarise", "calculate", "count",
      "compare",  "know",    "wonder",  "wondering", "curious", "understand", "learn",     "figure",    "give",
      "any",      "anything"};
  return set;
}

// The words after a leading "do" or "don" that make it a question.
const WordSet& askedSubjects() {
  static const WordSet set{"i",    "you",  "we",    "they",  "it", "he",  "she",
                           "this", "that", "these", "those", "my", "any", "t"};
  return set;
}

const WordSet& negations() {
  static const WordSet set{"not",    "never", "no",   "without", "nothing", "none",   "neither", "nor",
                           "stop",   "avoid", "dont", "don",     "doesn",   "cannot", "cant",    "shouldn",
                           "wouldn", "mustn", "isn",  "aren",    "wasn",    "didn",   "won",     "unless"};
  return set;
}

// The three ways of asking what a file holds, each with a word that it
// cannot match without ("what is in", "the text of", "what does … say").
// Each pattern is costly to compile, so it is built on the first line that
// has its word.
struct FileQuestion {
  std::string_view word;
  std::string_view source;
};
constexpr std::array<FileQuestion, 3> fileQuestions{{
    {"in",
     R"re(^(?:(?:hey )?ostrin,?\s*)?(?:(?:please|pls|can you|could you|would you|will you|just)\s+)*(?:(?:tell|show) me\s+)?what(?:'s|s| is)\s+(?:in|inside|written in|in the file|inside the file)\s+(?:the |my |this |that )?(?:file |document |doc )?((?:[\w()+&,'-]+ )*?[\w()+&,'-]+\.[A-Za-z][A-Za-z0-9]{0,5})\s*[?.!]*$)re"},
    {"of",
     R"re(^(?:(?:hey )?ostrin,?\s*)?(?:(?:please|pls|can you|could you|would you|will you|just)\s+)*(?:(?:tell|show) me\s+)?what(?:'s|s| is| are)\s+the\s+(?:contents?|text|words)\s+of\s+(?:the |my |this |that )?(?:file |document |doc )?((?:[\w()+&,'-]+ )*?[\w()+&,'-]+\.[A-Za-z][A-Za-z0-9]{0,5})\s*[?.!]*$)re"},
    {"do",
     R"re(^(?:(?:hey )?ostrin,?\s*)?(?:(?:please|pls|can you|could you|would you|will you|just)\s+)*(?:(?:tell|show) me\s+)?what\s+(?:does|do)\s+(?:the |my |this |that )?(?:file |document |doc )?((?:[\w()+&,'-]+ )*?[\w()+&,'-]+\.[A-Za-z][A-Za-z0-9]{0,5})\s+(?:say|contain|mean|hold|have in it)\s*[?.!]*$)re"},
}};

template <std::size_t Index>
const TextPattern& fileQuestionPattern() {
  static const TextPattern pattern(fileQuestions[Index].source, TextPattern::Case::insensitive);
  return pattern;
}

constexpr std::array<const TextPattern& (*)(), 3> fileQuestionPatterns{
    &fileQuestionPattern<0>, &fileQuestionPattern<1>, &fileQuestionPattern<2>};

// A verb of writing before a message ("draft an email"), or "email" or
// "message" before a name ("email john"), at the start after polite words.
const TextPattern& messagePattern() {
  static const TextPattern pattern(
      R"re(^(?:(?:please|can you|could you|would you|will you|i need you to|i want you to|help me)\s+)*(?:(?:write|draft|compose|prepare|send|start|drop)\s+(?:(?:me|up)\s+)?(?:an?\s+)?(?:new\s+|short\s+|quick\s+|little\s+|brief\s+)?(?:e-?mail|mail|message|reply|response|note\s+to\b)|(?:e-?mail|message)\s+(?!(?:me|address|addresses|inbox|app|account|settings)\b)[\w@.'-]+))re");
  return pattern;
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

UChar32 firstScalar(std::string_view character) {
  if (character.empty()) return U_SENTINEL;
  std::int32_t offset = 0;
  UChar32 c;
  U8_NEXT(character.data(), offset, static_cast<std::int32_t>(character.size()), c);
  return c;
}

// A letter or a number, told by the character's first scalar.
bool isWordCharacter(std::string_view character) {
  const UChar32 c = firstScalar(character);
  if (c < 0) return false;
  return u_hasBinaryProperty(c, UCHAR_ALPHABETIC) || u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isLineBreak(std::string_view character) {
  const UChar32 c = firstScalar(character);
  return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isWhiteSpace(std::string_view character) {
  const UChar32 c = firstScalar(character);
  return c >= 0 && u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
}

// Maximal runs of word characters in an already lowercased text; phrases keep "*" inside their words.
std::vector<std::string> wordsOfLowercased(std::string_view lowered, bool keepingStars) {
  std::vector<std::string> result;
  if (isAscii(lowered)) {
    // Every ASCII character is one byte, and its letters and digits are the word characters.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= lowered.size(); ++i) {
      const bool inWord =
          i < lowered.size() && ((lowered[i] >= 'a' && lowered[i] <= 'z') || (lowered[i] >= '0' && lowered[i] <= '9') ||
                                 (keepingStars && lowered[i] == '*'));
      if (inWord) continue;
      if (i > start) result.emplace_back(lowered.substr(start, i - start));
      start = i + 1;
    }
    return result;
  }
  const CharacterText characters{std::string(lowered)};
  std::string current;
  for (std::size_t i = 0; i < characters.count(); ++i) {
    const std::string_view character = characters.character(i);
    if (isWordCharacter(character) || (keepingStars && character == "*")) {
      current += character;
    } else if (!current.empty()) {
      result.push_back(composed(current));
      current.clear();
    }
  }
  if (!current.empty()) result.push_back(composed(current));
  return result;
}

// The word begins with the prefix's characters: a byte prefix that does not end
// inside one of the word's characters.
bool beginsWith(std::string_view word, std::string_view prefix) {
  if (!word.starts_with(prefix)) return false;
  if (word.size() == prefix.size() || prefix.empty()) return true;
  std::int32_t offset = static_cast<std::int32_t>(prefix.size());
  UChar32 next;
  U8_NEXT(word.data(), offset, static_cast<std::int32_t>(word.size()), next);
  const auto joining = u_getIntPropertyValue(next, UCHAR_GRAPHEME_CLUSTER_BREAK);
  return joining != U_GCB_EXTEND && joining != U_GCB_SPACING_MARK && joining != U_GCB_ZWJ;
}

bool phraseWordMatches(std::string_view phraseWord, std::string_view word) {
  if (phraseWord.ends_with('*')) return beginsWith(word, phraseWord.substr(0, phraseWord.size() - 1));
  return phraseWord == word;
}

// The pieces between line breaks, empty ones dropped.
std::vector<std::string_view> nonEmptyLines(const CharacterText& characters) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= characters.count(); ++i) {
    if (i == characters.count() || isLineBreak(characters.character(i))) {
      if (i > start) lines.push_back(characters.piece(start, i));
      start = i + 1;
    }
  }
  return lines;
}

bool isQuestionClause(const std::vector<std::string>& words, bool endedWithQuestionMark, bool leadInRemoved,
                      bool leadInRemovedFromFirst) {
  const std::string& first = words.front();
  if (first == "do" || first == "don") {
    if (words.size() >= 2 && askedSubjects().contains(words[1])) return true;
  } else if (questionWords().contains(first)) {
    return true;
  }
  return endedWithQuestionMark && !leadInRemoved && !leadInRemovedFromFirst;
}

}  // namespace

std::vector<std::string> words(std::string_view text) {
  return wordsOfLowercased(lowercased(text), false);
}

SplitPhrases::SplitPhrases(const std::vector<std::string>& phrases) {
  phraseWords.reserve(phrases.size());
  for (const std::string& phrase : phrases) phraseWords.push_back(wordsOfLowercased(lowercased(phrase), true));
}

std::vector<WordRange> matches(const SplitPhrases& phrases, const std::vector<std::string>& words) {
  std::vector<WordRange> ranges;
  for (const std::vector<std::string>& phraseWords : phrases.phraseWords) {
    if (phraseWords.empty() || phraseWords.size() > words.size()) continue;
    for (std::size_t start = 0; start + phraseWords.size() <= words.size(); ++start) {
      bool occurs = true;
      for (std::size_t i = 0; i < phraseWords.size() && occurs; ++i) {
        occurs = phraseWordMatches(phraseWords[i], words[start + i]);
      }
      if (occurs) ranges.emplace_back(start, start + phraseWords.size());
    }
  }
  return ranges;
}

std::vector<WordRange> matches(const std::vector<std::string>& phrases, const std::vector<std::string>& words) {
  return matches(SplitPhrases(phrases), words);
}

bool hasWord(std::string_view text, const std::vector<std::string>& phrases) {
  return !matches(phrases, words(text)).empty();
}

std::string firstLine(std::string_view text) {
  const CharacterText characters{std::string(text)};
  const auto lines = nonEmptyLines(characters);
  if (lines.empty()) return {};
  return std::string(trimmingSpaces(lines.front()));
}

std::vector<std::string> listedLines(std::string_view text) {
  const CharacterText characters{std::string(text)};
  const auto lines = nonEmptyLines(characters);
  std::vector<std::string> listed;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    const CharacterText lineCharacters{std::string(line)};
    const std::size_t count = lineCharacters.count();
    if (count > 1 && lineCharacters.character(0) == "\"" && lineCharacters.character(count - 1) == "\"") {
      line = line.substr(1, line.size() - 2);
    }
    line = trimmingSpaces(line);
    if (!line.empty()) listed.emplace_back(line);
  }
  return listed;
}

std::vector<Sentence> sentences(std::string_view text) {
  const CharacterText characters{std::string(text)};
  std::vector<Sentence> all;
  Sentence current;
  const auto end = [&](bool question) {
    current.endedWithQuestionMark = question;
    all.push_back(std::move(current));
    current = {};
  };
  for (std::size_t i = 0; i < characters.count(); ++i) {
    const std::string_view character = characters.character(i);
    if (character == "?" || character == "!" || character == ";") {
      end(character == "?");
    } else if (isLineBreak(character)) {
      end(false);
    } else if (character == "." && (i + 1 == characters.count() || isWhiteSpace(characters.character(i + 1)))) {
      end(false);
    } else {
      current.text += character;
    }
  }
  end(false);
  std::erase_if(all, [](const Sentence& sentence) { return words(sentence.text).empty(); });
  return all;
}

std::pair<std::vector<std::string>, bool> withoutLeadIn(const std::vector<std::string>& words) {
  std::size_t start = 0;
  bool removed = false;
  while (true) {
    while (words.size() - start >= 2 && fillers().contains(words[start])) ++start;
    const std::size_t window = words.size() - start;
    const auto leadIn = std::find_if(leadIns().begin(), leadIns().end(), [&](const std::vector<std::string>& phrase) {
      return phrase.size() < window &&
             std::equal(phrase.begin(), phrase.end(), words.begin() + static_cast<std::ptrdiff_t>(start));
    });
    if (leadIn == leadIns().end()) break;
    start += leadIn->size();
    removed = true;
  }
  return {std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(start), words.end()), removed};
}

std::vector<Clause> splitClauses(std::string_view text) {
  std::vector<Clause> clauses;
  for (const Sentence& sentence : sentences(text)) {
    const CharacterText characters{sentence.text};
    std::vector<std::vector<std::string>> groups(1);
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= characters.count(); ++i) {
      if (i < characters.count() && characters.character(i) != "," && characters.character(i) != ":") continue;
      if (i > partStart) {
        if (!groups.back().empty()) groups.emplace_back();
        for (std::string& word : RequestWords::words(characters.piece(partStart, i))) {
          if (joiners().contains(word)) {
            if (!groups.back().empty()) groups.emplace_back();
          } else {
            groups.back().push_back(std::move(word));
          }
        }
      }
      partStart = i + 1;
    }
    std::erase_if(groups, [](const auto& group) { return group.empty(); });
    bool leadInRemovedFromFirst = false;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      auto [clauseWords, leadInRemoved] = withoutLeadIn(groups[g]);
      if (g == 0) leadInRemovedFromFirst = leadInRemoved;
      const bool question =
          isQuestionClause(clauseWords, sentence.endedWithQuestionMark, leadInRemoved, leadInRemovedFromFirst);
      clauses.push_back(Clause{std::move(clauseWords), question});
    }
  }
  return clauses;
}

bool hasCommandWord(std::string_view text, const std::vector<std::string>& phrases) {
  for (const Clause& clause : splitClauses(text)) {
    if (clause.isQuestion) continue;
    for (const auto& [start, end] : matches(phrases, clause.words)) {
      if (start == 0) return true;
      const auto before = clause.words.begin() + static_cast<std::ptrdiff_t>(start);
      if (std::none_of(clause.words.begin(), before,
                       [](const std::string& word) { return negations().contains(word); })) {
        return true;
      }
    }
  }
  return false;
}

std::optional<std::string> fileAskedAbout(std::string_view text) {
  if (!listedLines(text).empty()) return std::nullopt;
  const std::string line = replacingAll(firstLine(text), "\u2019", "'");
  // Each question names a file with an extension after "what": a line
  // without both is no such question, and the patterns, costly to compile,
  // are left unbuilt.
  if (line.find('.') == std::string::npos || !PatternGuards::mayHoldIgnoringCase(line, "what")) return std::nullopt;
  for (std::size_t i = 0; i < fileQuestions.size(); ++i) {
    if (!PatternGuards::mayHoldIgnoringCase(line, fileQuestions[i].word)) continue;
    const auto match = fileQuestionPatterns[i]().find(line);
    if (match && match->group(1)) return std::string(match->text(line, 1));
  }
  return std::nullopt;
}

bool asksToWriteMessage(std::string_view text) {
  const std::string line(trimmingSpaces(lowercased(firstLine(text))));
  return messagePattern().find(line).has_value();
}

}  // namespace ostrin::RequestWords

std::size_t std::hash<ostrin::RequestWords::Clause>::operator()(
    const ostrin::RequestWords::Clause& clause) const noexcept {
  return ostrin::hashFields(clause.words, clause.isQuestion);
}
