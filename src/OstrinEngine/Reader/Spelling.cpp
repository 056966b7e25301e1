#include "OstrinEngine/Reader/Spelling.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinEngine/Reader/WordMending.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/PatternGuards.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace ostrin::engine::Spelling {
namespace {

using Swap = std::pair<std::string_view, std::string_view>;

constexpr std::array<std::string_view, 11> pointingWords{"here", "there", "these", "those", "this", "that",
                                                        "i",    "we",    "you",   "it",    "they"};
constexpr std::array<std::string_view, 3> knownPlaces{"desktop", "documents", "downloads"};
constexpr std::array<std::string_view, 6> arrowForms{" --> ", " -> ", " => ", " \u2192 ", "->", "\u2192"};

constexpr std::array<Swap, 6> numberWords{{
    {"one", "1"},
    {"two", "2"},
    {"three", "3"},
    {"four", "4"},
    {"five", "5"},
    {"six", "6"},
}};

// Longer forms come before their parts: "she's" must go before "she".
constexpr std::array<Swap, 12> herSwaps{{
    {"she's", "you're"},
    {"she'll", "you'll"},
    {"she'd", "you'd"},
    {"she is", "you are"},
    {"she was", "you were"},
    {"she has", "you have"},
    {"she doesn't", "you don't"},
    {"she does", "you do"},
    {"she", "you"},
    {"hers", "yours"},
    {"herself", "yourself"},
    // "her" is an object ("call her") or a possessive ("her car"): marked
    // here and settled by the word that follows it.
    {"her", "HER"},
}};
constexpr std::array<Swap, 12> himSwaps{{
    {"he's", "you're"},
    {"he'll", "you'll"},
    {"he'd", "you'd"},
    {"he is", "you are"},
    {"he was", "you were"},
    {"he has", "you have"},
    {"he doesn't", "you don't"},
    {"he does", "you do"},
    {"he", "you"},
    {"his", "your"},
    {"himself", "yourself"},
    {"him", "you"},
}};
constexpr std::array<Swap, 8> themSwaps{{
    {"they're", "you're"},
    {"they'll", "you'll"},
    {"they'd", "you'd"},
    {"they", "you"},
    {"their", "your"},
    {"theirs", "yours"},
    {"themselves", "yourselves"},
    {"them", "you"},
}};

// Every arrow the patterns below know has one of these in it; the patterns
// are costly to compile, and most requests have no arrow at all.
bool hasArrow(std::string_view text) {
  return text.find("->") != std::string_view::npos || text.find("=>") != std::string_view::npos ||
         text.find("\u2192") != std::string_view::npos;
}

template <std::size_t N>
bool listHas(const std::array<std::string_view, N>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

const TextPattern& pattern(std::string_view source) {
  return text::pattern(source);
}

std::string replacing(std::string_view text, std::string_view source, std::string_view with) {
  return pattern(source).replacingAll(text, with);
}

// A pattern ignoring case, without writing "(?i)" into its source.
std::string ignoringCase(std::string_view source) {
  return "(?i)" + std::string(source);
}

std::string matchedGroup(std::string_view text, const TextPattern::Match& match, std::size_t index) {
  return std::string(match.text(text, index));
}

std::vector<std::string> wordsOf(std::string_view text) {
  return text::pieces(text, " ");
}

std::string firstWordLowercased(std::string_view text) {
  const auto words = wordsOf(text);
  return words.empty() ? std::string() : lowercased(words.front());
}

// First letter upper case, the rest lower case.
std::string capitalised(std::string_view word) {
  return text::withCapitalFirst(lowercased(word));
}

// Items, an arrow and a name that is no known place ("old scans -> Archive"):
// a new folder to make and move the items into.
std::optional<std::string> newFolderFromArrow(std::string_view text) {
  static const std::string arrow = ignoringCase(
      R"((?:(desktop|documents|downloads)\s*:\s*)?([\w .]+?)\s*(?:-->|->|=>|→)\s*([A-Za-z][\w'-]*(?: [A-Za-z][\w'-]*){0,2})\s*(?:(?:,|;|\band\b|\bthen\b)\s*(.+))?)");
  static const std::string standing =
      ignoringCase(R"(^(?:automatically|always|from now on|every\b|whenever\b|each time\b|as they))");
  static const std::string namesPlace = ignoringCase(R"(\b(?:desktop|documents|downloads)\b)");

  if (!hasArrow(text)) return std::nullopt;
  const auto match = pattern(arrow).matchWhole(text);
  if (!match) return std::nullopt;
  const std::string items = matchedGroup(text, *match, 2);
  const std::string target = matchedGroup(text, *match, 3);
  const std::string lowerTarget = lowercased(target);
  const bool hasRemainder = match->group(4).has_value();
  std::string remainder = matchedGroup(text, *match, 4);
  if (listHas(knownPlaces, lowerTarget) || lowerTarget.starts_with("a folder")) return std::nullopt;
  if (hasRemainder && pattern(standing).find(remainder)) return std::nullopt;
  if (commandWords().contains(firstWordLowercased(items))) return std::nullopt;

  const bool hasPlace = match->group(1).has_value();
  const std::string place = hasPlace ? " in " + lowercased(matchedGroup(text, *match, 1)) : std::string();
  if (!remainder.empty() && hasPlace && !pattern(namesPlace).find(remainder)) remainder += place;
  std::string rewritten = "move the " + items + place + " into a new folder called " + target + place;
  if (!remainder.empty()) rewritten += ", then " + remainder;
  return rewritten;
}

// "mkdir Projects", "new folder Reports on my Desktop, then …". Some when
// the rewrite ends here: with the folder to make, or the text as it was when
// the name is a nested path left for the later readers.
std::optional<std::string> newFolderCommand(std::string_view text) {
  static const std::string command = ignoringCase(
      R"(^(?:new folder|mkdir|make folder|create folder)\s+(?!called\b|named\b|in\b|on\b)([^,]+?)(?:\s+(?:on|in)\s+(?:the\s+|my\s+)?(desktop|documents|downloads))?(,.*)?$)");
  const auto match = pattern(command).find(text);
  if (!match) return std::nullopt;
  std::string name(text::trimmedOfWhiteSpace(matchedGroup(text, *match, 1)));
  std::optional<std::string> place;
  if (match->group(2)) place = matchedGroup(text, *match, 2);
  const std::string rest = matchedGroup(text, *match, 3);
  if (const auto slash = name.find('/'); slash != std::string::npos) {
    const std::string head = lowercased(std::string_view(name).substr(0, slash));
    if (listHas(knownPlaces, head)) {
      place = head;
      name = name.substr(slash + 1);
    }
  }
  if (name.empty() || name.find('/') != std::string::npos) return std::string(text);
  return "make a new folder called " + name + (place ? " in " + *place : std::string()) + rest;
}

// "how do you say thank you in Japanese?": a request to translate a phrase.
std::optional<std::string> translation(std::string_view text) {
  static const std::string asks = ignoringCase(
      R"(^(?:how (?:do|would) (?:you|i) say |what(?:'s| is) |say |translate )?["“']?(.{1,40}?)["”']? (?:in|into|to) (french|spanish|german|italian|portuguese|japanese|chinese|mandarin|cantonese|korean|hindi|arabic|dutch|russian|swedish|norwegian|danish|polish|turkish|greek|hebrew|urdu|bengali|tamil|vietnamese|thai|indonesian|irish|welsh)\??$)");
  // A phrase about the person's things asks to translate them, not to say it.
  static const std::string namesThings =
      ignoringCase(R"(\b(?:files?|folders?|documents?|notes?|pdfs?|photos?|my|settings?|mac|language)\b)");
  const auto match = pattern(asks).matchWhole(text);
  if (!match) return std::nullopt;
  const std::string phrase = matchedGroup(text, *match, 1);
  if (commandWords().contains(firstWordLowercased(phrase))) return std::nullopt;
  if (pattern(namesThings).find(phrase)) return std::nullopt;
  return "Translate \u201C" + phrase + "\u201D into " + capitalised(matchedGroup(text, *match, 2)) + ".";
}

// Files and a place without an action ("photos to desktop") gain "move ".
std::string bareFileMove(const std::string& text) {
  const auto words = wordsOf(text);
  if (words.empty() || commandWords().contains(lowercased(words.front()))) return text;
  const auto joint = pattern(" (?:to|into|onto) ").find(text);
  if (!joint) return text;
  const std::string_view before = std::string_view(text).substr(0, joint->group(0)->start);
  const std::string after = lowercased(std::string_view(text).substr(joint->group(0)->end));
  std::vector<std::string> beforeWords;
  for (const auto& word : wordsOf(before)) {
    const std::string lower = lowercased(word);
    beforeWords.emplace_back(text::trimmed(lower, U"?!,.;:\"'"));
  }

  const auto anyWord = [&](const auto& test) { return std::any_of(beforeWords.begin(), beforeWords.end(), test); };
  if (anyWord([](const std::string& w) { return commandWords().contains(w) || listHas(pointingWords, w); })) {
    return text;
  }
  // More than one sentence: the words before "to" are not a bare list of files.
  if (pattern(R"([.?!;:]\s)").find(before)) return text;
  if (pattern(R"(\.[A-Za-z0-9]{1,6}\b)").find(before)) return "move " + text;
  if (after.find('/') == std::string::npos && !pattern(R"(\b(?:desktop|documents|downloads|folder)\b)").find(after)) {
    return text;
  }
  const bool namesFiles = anyWord([](const std::string& w) {
    if (fileWords().contains(w)) return true;
    const auto characters = text::characters(w);
    return !characters.empty() && fileWords().contains(std::string_view(w).substr(0, w.size() - characters.back().size()));
  });
  return namesFiles ? "move " + text : text;
}

// "new note", "note 'Groceries': eggs", "jot eggs on my shopping note", ….
std::string noteShorthand(std::string text) {
  text = replacing(text, ignoringCase(R"(^(?:new|create a|add a|take a|start a|create|start) note$)"), "make a note");
  text = replacing(text, ignoringCase(R"(^note ['"“‘]([^'"”’]+)['"”’]:\s*(.+)$)"), "write a note called $1: $2");
  text = replacing(
      text,
      ignoringCase(
          R"(^((?:can you |could you |please )?)(?:create|make|write|add|start)(?: me)?(?: a)?(?: new)? note (?:titled|called|named) ['"“‘]?([^'"”’]+?)['"”’]? (?:with|saying|that says|containing) (.+?)(?: in it)?$)"),
      "$1write a note called $2: $3");
  text = replacing(text, ignoringCase(R"(^(?:pop|stick|jot|put)\s+(.+?)\s+(?:on|onto|in|into)\s+(my\s+[\w ]+?\s+note)$)"),
                   "add $1 to $2");
  text = replacing(text, ignoringCase(R"(^([\w ]+?) note \+=\s*(.+)$)"), "add '$2' to my $1 note");
  return text;
}

}  // namespace

std::string rewrite(std::string_view line) {
  static const std::string actionWithArrow =
      ignoringCase(R"(^(?:summari[sz]e|compare|merge|combine|convert|turn)\b.*(?:->|→))");
  static const std::string anyArrow = R"(\s*(?:-->|->|=>|→)\s*)";
  static const std::string age = ignoringCase(R"(>\s*(\d+)\s*(day|week|month|year)s?(?:\s+old)?)");
  static const std::string renameWithTo = ignoringCase(
      R"(^(?:rename )?([^\s/][^/]*?\.[A-Za-z0-9]{1,6}) to ([^\s/][^/]*?\.[A-Za-z0-9]{1,6})$)");
  static const std::string renameWithoutTo =
      ignoringCase(R"(^rename ([^\s/][^/]*?\.[A-Za-z0-9]{1,6}) ([^\s/][^/]*?\.[A-Za-z0-9]{1,6})$)");

  std::string text(line);
  // An action that takes its object to a form: "convert notes.docx -> pdf".
  if (hasArrow(text) && pattern(actionWithArrow).find(text)) return replacing(text, anyArrow, " to ");

  if (const auto back = text.find(" <- "); back != std::string::npos) {
    text = text.substr(back + 4) + " to " + text.substr(0, back);
  }
  if (auto folder = newFolderFromArrow(text)) text = std::move(*folder);
  for (const auto arrow : arrowForms) text = replacingAll(text, arrow, " to ");
  text = replacing(text, age, "older than $1 $2s");
  text = std::string(trimmingSpaces(replacing(text, R"(\s+)", " ")));

  if (const auto match = pattern(renameWithTo).matchWhole(text)) {
    return "rename " + matchedGroup(text, *match, 1) + " to " + matchedGroup(text, *match, 2);
  }
  if (const auto match = pattern(renameWithoutTo).matchWhole(text)) {
    if (!lowercased(matchedGroup(text, *match, 2)).starts_with("to ")) {
      return "rename " + matchedGroup(text, *match, 1) + " to " + matchedGroup(text, *match, 2);
    }
  }
  if (auto made = newFolderCommand(text)) return std::move(*made);
  if (auto translated = translation(text)) return std::move(*translated);

  // The Trash is no folder the readers know: moving things there is trashing them.
  static const std::string toTheTrash = ignoringCase(
      R"(^((?:can you |could you |please )?)(?:move|put|send|throw|drag)\s+(.+?)\s+(?:to|into|in)\s+(?:the\s+|my\s+)?(?:trash|bin)$)");
  text = replacing(text, toTheTrash, "$1trash $2");

  text = rewritePhrases(text);
  return bareFileMove(text);
}

std::string rewritePhrases(std::string_view input) {
  // Built once: each number word's two patterns.
  static const std::vector<std::pair<std::string, std::string>> numberPatterns = [] {
    std::vector<std::pair<std::string, std::string>> built;
    for (const auto& [word, digit] : numberWords) {
      built.emplace_back(
          ignoringCase(R"(\b(at|by|until|till|to|from|around|about) )" + std::string(word) +
                       R"(\b(?! (?:days?|weeks?|months?|years?|hours?|minutes?|items?|files?|of)\b))"),
          ignoringCase(R"(\b)" + std::string(word) +
                       R"((?= (?:o'clock|am|pm|a\.m\.|p\.m\.|in the (?:morning|afternoon|evening)|at night|tonight)\b))"));
    }
    return built;
  }();
  static const std::string sayingTo =
      ignoringCase(R"(,?\s*(?:just\s+)?(?:to\s+)?(?:letting|let)\s+(her|him|them)\s+know(?:\s+that)?\s+(.+)$)");

  std::string text(input);
  for (std::size_t i = 0; i < numberWords.size(); ++i) {
    const std::string digit(numberWords[i].second);
    text = replacing(text, numberPatterns[i].first, "$1 " + digit);
    text = replacing(text, numberPatterns[i].second, digit);
  }

  text = replacing(text, ignoringCase(R"(\b(\d{1,2})(?::(\d{2}))? in the morning\b)"), "$1:$2am");
  text = replacing(text, ignoringCase(R"(\b(\d{1,2})(?::(\d{2}))? (?:in the (?:afternoon|evening)|at night|tonight)\b)"),
                   "$1:$2pm");
  // The colon left where no minutes were given.
  text = replacing(text, R"(:(am|pm)\b)", "$1");
  text = replacing(
      text,
      ignoringCase(
          R"(\b(today|tomorrow|tonight|monday|tuesday|wednesday|thursday|friday|saturday|sunday) (\d{1,2})(?![\d:.]| ?(?:am|pm|st|nd|rd|th|%|gb|mb)| (?:january|february|march|april|may|june|july|august|september|october|november|december|jan|feb|mar|apr|jun|jul|aug|sep|sept|oct|nov|dec)\b)\b)"),
      "$1 at $2");
  text = replacing(text, ignoringCase(R"(\b(today|tomorrow|monday|tuesday|wednesday|thursday|friday|saturday|sunday) pm\b)"),
                   "$1 afternoon");
  text = replacing(text, ignoringCase(R"(\b(today|tomorrow|monday|tuesday|wednesday|thursday|friday|saturday|sunday) am\b)"),
                   "$1 morning");

  text = replacing(text, ignoringCase(R"(^(?:doc|document|word doc|pdf)\s*:\s*(.+?)\s+summary$)"),
                   "write a summary of $1 as a document");
  text = replacing(
      text,
      ignoringCase(
          R"(^((?:can you |could you |please )?)(?:write up|write|make|create|put together|prepare|draft)\s+(?:me\s+)?an?\s+(?:short\s+|brief\s+|quick\s+|one[- ]page\s+)?(?:document|doc|pdf|word document)\s+(?:summari[sz]ing|that summari[sz]es|summari[sz]es)\s+(.+?)[?.!]*$)"),
      "$1write a summary of $2 as a document");

  if (const auto match = pattern(sayingTo).find(text)) {
    text = text.substr(0, match->group(0)->start) + ", saying " +
           secondPerson(match->text(text, 2), lowercased(match->text(text, 1)));
  }
  text = replacing(
      text,
      ignoringCase(R"(,?\s*(?:just\s+)?(?:to\s+)?(?:letting|let)\s+(?:her|him|them|everyone|the team)\s+know(?:\s+that)?\s+)"),
      ", saying ");
  text = replacing(
      text,
      ignoringCase(
          R"(^((?:can you |could you |please )?)drop (\w+(?: \w+)?) an? (?:quick |short |brief )?(?:email|e-mail|mail|line)\b)"),
      "$1email $2");
  text = replacing(
      text,
      ignoringCase(
          R"(^((?:can you |could you |please )?)(write|send|draft) ((?:my |our )?\w+) an? (email|e-mail|message|note) (about|saying|to say)\b)"),
      "$1$2 an email to $3 $5");
  text = replacing(text, ignoringCase(R"(^(reply|email|message|tell)( to)? (\w+) - )"), "$1 to $3: ");

  // Each note shorthand needs the word, and two of them are costly to compile.
  if (PatternGuards::mayHoldIgnoringCase(text, "note")) text = noteShorthand(text);

  text = replacing(text, ignoringCase(R"(\b(last|this|next|past) weak\b)"), "$1 week");
  text = replacing(
      text,
      ignoringCase(R"(\b(to|into|in|onto) (?:my |the )?(desktop|documents|downloads)/([^/,]+?)(?=\s*(?:,|$| and | then )))"),
      "$1 a folder called $3 in $2");
  return text;
}

std::string secondPerson(std::string_view message, std::string_view pronoun) {
  // Each table's patterns, built once.
  const auto compiled = [](const auto& swaps) {
    std::vector<std::pair<std::string, std::string_view>> built;
    for (const auto& [word, replacement] : swaps) {
      built.emplace_back(ignoringCase(R"(\b)" + TextPattern::escaped(word) + R"(\b)"), replacement);
    }
    return built;
  };
  static const auto her = compiled(herSwaps);
  static const auto him = compiled(himSwaps);
  static const auto them = compiled(themSwaps);

  const auto& swaps = pronoun == "her" ? her : pronoun == "him" ? him : them;
  std::string text(message);
  for (const auto& [source, replacement] : swaps) {
    text = replacing(text, source, TextPattern::literalReplacement(replacement));
  }
  // "HER" before a word other than these reads as a possessive ("her order").
  text = replacing(
      text,
      R"(\bHER\b(?=\s+(?!(?:the|a|an|to|in|on|at|for|with|and|or|now|today|tomorrow|soon|later|know)\b)[A-Za-z]))",
      "your");
  return replacing(text, R"(\bHER\b)", "you");
}

std::string respellFirstLine(std::string_view text) {
  static const std::set<std::string_view> marks{"?", "!", ",", ".", ";", ":", "\"", "\u201C", "\u201D", "(", ")",
                                                "'", "\u2018", "\u2019"};
  const auto end = text.find('\n');
  const std::string_view first = text.substr(0, end);
  if (first.empty()) return std::string(text);
  const CharacterText characters{std::string(first)};
  std::size_t from = 0, to = characters.count();
  while (from < to && marks.contains(characters.character(from))) ++from;
  while (to > from && marks.contains(characters.character(to - 1))) --to;
  const std::string_view stripped = characters.piece(from, to);
  // Without its marks a line such as a lone "?" (asking for help) would say
  // nothing at all, so it is read as typed.
  if (trimmingSpaces(stripped).empty()) return std::string(text);
  std::string respelled = rewrite(mendWords(stripped));
  if (end != std::string_view::npos) respelled += text.substr(end);
  return respelled;
}

}  // namespace ostrin::engine::Spelling
