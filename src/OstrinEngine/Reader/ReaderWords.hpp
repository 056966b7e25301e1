#pragma once
// The words of a file request as the request reader sees them, the pieces a
// request is cut into, and the reader's fixed vocabulary. Every function is
// pure; every table is built once, on first use, and only read afterwards.

#include "OstrinEngine/Reader/ReadTask.hpp"
#include "OstrinSpec/Files/FileSelection.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ostrin::engine {

// One word of a request.
struct Word {
  // As written, after trimming and splitting.
  std::string text;
  // The form every comparison uses: lower-cased, apostrophes dropped except
  // in file names.
  std::string lower;
  // The word reads as a file name or a file-name pattern.
  bool isFileName = false;
  // A piece of the request ended after this word before the next piece was
  // joined onto it.
  bool endsPiece = false;

  bool operator==(const Word&) const = default;
};

namespace ReaderWords {

// A phrase of lower-case words; a word ending in "*" matches any word that
// begins with the letters before it.
using Phrase = std::vector<std::string>;

// A stretch of a request between two breaks.
struct Piece {
  struct Conjunction {
    // The conjunction's lower-case form.
    std::string word;
    bool operator==(const Conjunction&) const = default;
  };
  struct Start {
    bool operator==(const Start&) const = default;
  };
  // A comma, or the words of a parenthesised aside.
  struct Comma {
    bool operator==(const Comma&) const = default;
  };
  // A colon, or a dash with a space on both sides.
  struct Colon {
    bool operator==(const Colon&) const = default;
  };
  using Boundary = std::variant<Conjunction, Start, Comma, Colon>;

  Boundary boundary;
  std::vector<Word> words;

  bool operator==(const Piece&) const = default;
};

// Words, pieces and sentences.

// A set of single lower-case words, searched by any text.
using WordSet = std::set<std::string, std::less<>>;

// The words of one chunk of text that holds no white space: quotes and
// brackets trimmed from its ends and closing punctuation from its end; a file
// name stays one word, anything else is cut at "-", "_" and "/", and "'s"
// after a word like "what" becomes the word "is".
std::vector<Word> tokens(std::string_view chunk);
// The words of a whole text: cut at white space, each chunk read with tokens.
std::vector<Word> textTokens(std::string_view text);

// The text reads as a file name or a file-name pattern ("report.pdf", ".pdf",
// "*.pdf"): an extension of 1 to 10 letters or digits with at least one letter.
bool looksLikeFileName(std::string_view text);

// The pieces of a whole request, in order, none empty: cut at conjunctions,
// commas, colons and spaced dashes outside quotes, with each parenthesised
// aside a comma piece of its own after the piece it interrupted.
std::vector<Piece> pieces(std::string_view request);

// Opens a new piece with the boundary, first placing the asides that wait for
// a place as comma pieces of their own; a step of `pieces`.
void startPiece(Piece::Boundary boundary, std::vector<Piece>& pieces, std::vector<std::vector<Word>>& waiting);

// The sentences of a text, trimmed of spaces and tabs, none empty: cut after
// "?", "!", ";", line breaks and a "." that ends a word.
std::vector<std::string> sentences(std::string_view text);

// The pattern's words match the words' lower forms from `at` on; false when
// `at` is negative or the pattern runs past the last word.
bool matchesAt(const Phrase& pattern, const std::vector<Word>& words, std::ptrdiff_t at);

// The extension a file-name pattern names (".pdf" and "*.pdf" give "pdf"); a
// plain file name names none.
std::optional<std::string> patternExtension(std::string_view lower, bool isFileName);

// The first character is an upper-case letter.
bool startsCapitalised(std::string_view text);

// The word is one of the list's words, exactly.
bool isOneOf(std::string_view word, std::initializer_list<std::string_view> list);

// The words without the linking words ("between", "in", "from"...), file names always kept.
std::vector<Word> withoutLinkWords(const std::vector<Word>& words);

// The conjunctions that open a piece, in order.
const std::vector<std::string>& conjunctions();
// The words after which a trailing "'s" reads as "is".
const WordSet& wordsBeforeIs();
// The words `withoutLinkWords` leaves out, in order.
const std::vector<std::string>& linkWords();

// The reader's vocabulary. Phrase tables are tried in their order and the
// first phrase that matches wins; where a table is sorted, longer phrases come
// before the shorter ones they begin with.

// A phrase that names an act.
struct ActPhrase {
  Phrase words;
  ReadTask::Act act;
  bool operator==(const ActPhrase&) const = default;
};

// A phrase that names kinds of file, extensions or both.
struct KindPhrase {
  Phrase words;
  std::vector<FileSelection::Kind> kinds;
  std::vector<std::string> extensions;
  bool operator==(const KindPhrase&) const = default;
};

// A phrase that stands for a name.
struct NamedPhrase {
  Phrase words;
  std::string name;
  bool operator==(const NamedPhrase&) const = default;
};

// Verbs and verb phrases that open a clause, most words first; "set * aside"
// stands for "set" with "aside" somewhere after it.
const std::vector<ActPhrase>& verbs();
// Phrases anywhere in a clause that tell its act, in the order tried at each position.
const std::vector<ActPhrase>& actHints();
// Verbs that make something ("make", "create"...).
const WordSet& makingVerbs();
// Nouns that make a clause after a making verb a written thing.
const WordSet& writtenThings();
const std::vector<Phrase>& readingVerbs();
const std::vector<Phrase>& takingVerbs();
const std::vector<Phrase>& tidyPhrases();

// Words that name kinds of file, most words first.
const std::vector<KindPhrase>& kindWords();
// Words that name items in general without naming a kind.
const WordSet& itemNouns();
const WordSet& listWords();
// The ways of writing "to do", each naming "to do".
const std::vector<NamedPhrase>& toDoPhrases();

// Clause openers, in the order tried.
const std::vector<Phrase>& keepPhrases();
const std::vector<Phrase>& exceptPhrases();
// A destination's first word ("into", "to"...).
const WordSet& intoWords();
const std::vector<Phrase>& contentQuestions();
// Words that point back at files already named ("them", "this file"...).
const std::set<Phrase>& pointerPhrases();
const std::vector<Phrase>& needPhrases();
const std::vector<Phrase>& questionStarters();
// Polite and linking openers stripped from a clause, most words first.
const std::vector<Phrase>& leadIns();

// Which date of a file a verb names ("downloaded", "edited", "opened"...).
const std::map<std::string, FileSelection::DateField, std::less<>>& dateFieldWords();
// Counts written out ("a", "two", "couple"...), up to twelve.
const std::map<std::string, int, std::less<>>& numberWords();
// Span words and their days: a month is always 30 days, a year 365.
const std::map<std::string, int, std::less<>>& spanDays();
// Words never taken as a name, a kind or a place.
const WordSet& stopWords();

// Words that open the naming of objects ("the", "my", "all"...).
const WordSet& determiners();
// Particles that go with a verb ("up", "out", "away"...).
const WordSet& particles();
// Greetings, thanks and the like.
const WordSet& politeWords();
// The determiners without "that", "this", "everything" and "anything".
const WordSet& objectDeterminers();

}  // namespace ReaderWords

struct Reader;

// Time words and the counts around pick words.
namespace ReaderWords {

// The date limit that the time words starting at the index name, and how many
// words they take; none when no time phrase starts there. The field given
// replaces every default field. Uses only the reader's now and calendar.
// `lower` holds the words' lower forms, one per word: a caller that tries
// every index makes them once, so a long request is read in linear time.
std::optional<std::pair<FileSelection::DateLimit, std::size_t>> timeWords(
    const std::vector<Word>& words, const std::vector<std::string>& lower, std::size_t index, const Reader& reader,
    std::optional<FileSelection::DateField> field = std::nullopt);
// The lower forms of the words, in order.
std::vector<std::string> lowerForms(const std::vector<Word>& words);
// A span written as a count and a unit at the index ("3 days", "a couple of
// weeks", "month"): its days and the words it takes.
std::optional<std::pair<std::int64_t, std::size_t>> daysAt(std::size_t index, const std::vector<std::string>& lower);
// The typed text of count words from the start, joined with single spaces; cut at the last word.
std::string phraseOf(std::size_t count, const std::vector<Word>& words, std::size_t start);
// The word may follow a bare year: it starts with a letter and is no joining word.
bool followsYear(std::string_view lower);
bool mentionsInstallers(const std::vector<std::string>& lower);
// The count a pick word at the index carries: a number word offset words
// after it (one extra word taken), else one just before it, else 1.
std::pair<std::int64_t, std::size_t> countNear(std::size_t offset, std::size_t index, std::size_t end,
                                               const std::vector<std::string>& lower);

}  // namespace ReaderWords
}  // namespace ostrin::engine

template <>
struct std::hash<ostrin::engine::Word> {
  std::size_t operator()(const ostrin::engine::Word& value) const noexcept;
};
