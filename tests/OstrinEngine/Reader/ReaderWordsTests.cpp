#include "OstrinEngine/Reader/ReaderWords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>

namespace ostrin::engine {
namespace {

using ReaderWords::Phrase;

struct Written {
  std::string text;
  std::string lower;
  bool operator==(const Written&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Written& word) {
  return out << word.text << "/" << word.lower;
}

std::vector<Written> written(const std::vector<Word>& words) {
  std::vector<Written> out;
  for (const auto& word : words) out.push_back({word.text, word.lower});
  return out;
}

std::string joined(const std::vector<Word>& words) {
  std::string out;
  for (const auto& word : words) out += (out.empty() ? "" : " ") + word.text;
  return out;
}

std::string boundaryName(const ReaderWords::Piece::Boundary& boundary) {
  using Piece = ReaderWords::Piece;
  if (const auto* conjunction = std::get_if<Piece::Conjunction>(&boundary)) return conjunction->word;
  if (std::holds_alternative<Piece::Start>(boundary)) return "start";
  if (std::holds_alternative<Piece::Comma>(boundary)) return "comma";
  return "colon";
}

std::vector<std::string> described(const std::vector<ReaderWords::Piece>& pieces) {
  std::vector<std::string> out;
  for (const auto& piece : pieces) out.push_back(boundaryName(piece.boundary) + ": " + joined(piece.words));
  return out;
}

// The index of the first phrase of the table that opens the text, as the
// readers try them.
template <class Row>
std::optional<std::size_t> firstOpening(const std::vector<Row>& rows, const Phrase& (*words)(const Row&),
                                        std::string_view text) {
  const auto textWords = ReaderWords::textTokens(text);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (ReaderWords::matchesAt(words(rows[i]), textWords, 0)) return i;
  return std::nullopt;
}

const Phrase& itself(const Phrase& phrase) {
  return phrase;
}
const Phrase& actWords(const ReaderWords::ActPhrase& row) {
  return row.words;
}
const Phrase& kindPhraseWords(const ReaderWords::KindPhrase& row) {
  return row.words;
}

Phrase cut(std::string_view phrase) {
  Phrase out;
  std::istringstream in{std::string(phrase)};
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

// ---- Words

TEST(ReaderWordsTokens, CutsTrimsAndLowersOneChunk) {
  const std::vector<std::pair<std::string, std::vector<Written>>> cases{
      {"it's", {{"it", "it"}, {"is", "is"}}},
      {"What\u2019s", {{"What", "what"}, {"is", "is"}}},
      {"where's", {{"where", "where"}, {"is", "is"}}},
      {"Anna's", {{"Anna's", "anna"}}},
      {"don't", {{"don't", "dont"}}},
      {"Don\u2019t", {{"Don't", "dont"}}},
      {"rock'n'roll", {{"rock'n'roll", "rocknroll"}}},
      {"photos/2023-trip", {{"photos", "photos"}, {"2023", "2023"}, {"trip", "trip"}}},
      {"a--b", {{"a", "a"}, {"b", "b"}}},
      {"first_draft", {{"first", "first"}, {"draft", "draft"}}},
      {"(Work)!", {{"Work", "work"}}},
      {"[`Inbox`]", {{"Inbox", "inbox"}}},
      {"notes:", {{"notes:", "notes:"}}},
      {"\u201Cquoted\u201D", {{"\u201Cquoted\u201D", "\u201Cquoted\u201D"}}},
      {"'s", {{"s", "s"}}},
      {"?!", {}},
      {"...", {}},
      {"(.", {}},
      {"", {}},
  };
  for (const auto& [chunk, expected] : cases) {
    const auto words = ReaderWords::tokens(chunk);
    EXPECT_EQ(written(words), expected) << chunk;
    for (const auto& word : words) EXPECT_FALSE(word.isFileName || word.endsPiece) << chunk;
  }
}

TEST(ReaderWordsTokens, AFileNameStaysOneWordWithItsApostrophes) {
  const std::vector<std::pair<std::string, Written>> cases{
      {"(report.pdf),", {"report.pdf", "report.pdf"}},
      {"my-notes_v2.pdf", {"my-notes_v2.pdf", "my-notes_v2.pdf"}},
      {"Anna's.txt", {"Anna's.txt", "anna's.txt"}},
      {"IMG_2041.HEIC", {"IMG_2041.HEIC", "img_2041.heic"}},
      {"*.PDF", {"*.PDF", "*.pdf"}},
      {"\u2019Budget.xlsx\u2019", {"Budget.xlsx", "budget.xlsx"}},
  };
  for (const auto& [chunk, expected] : cases) {
    const auto words = ReaderWords::tokens(chunk);
    ASSERT_EQ(words.size(), 1u) << chunk;
    EXPECT_EQ(written(words).front(), expected) << chunk;
    EXPECT_TRUE(words.front().isFileName) << chunk;
  }
}

TEST(ReaderWordsTokens, FileNamesNeedALetterInAShortExtension) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"report.pdf", true},
      {"IMG_2041.HEIC", true},
      {".pdf", true},
      {"*.pdf", true},
      {"e.g", true},
      {"résumé.pdf", true},
      {"thesis.ödt", true},
      {"a.abcdefghij", true},
      {"v2.7z", true},
      {"3.5", false},
      {"notes2.", false},
      {"notes", false},
      {"a.abcdefghijk", false},
      {"-.pdf", false},
      {"*.*", false},
      {"a.p-f", false},
      {"", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ReaderWords::looksLikeFileName(text), expected) << text;
}

TEST(ReaderWordsPieces, CutsAtConjunctionsCommasColonsAndSpacedDashes) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"move the PDFs to Work and rename them", {"start: move the PDFs to Work", "and: rename them"}},
      {"and then move x", {"start: and", "then: move x"}},
      {"copy a, b and c", {"start: copy a", "comma: b", "and: c"}},
      {", and x", {"start: and x"}},
      {"move it and", {"start: move it"}},
      {"move x\nthen y", {"start: move x", "then: y"}},
      {"find it plus that, but not this", {"start: find it", "plus: that", "comma: but not this"}},
      {"notes - old", {"start: notes", "colon: old"}},
      {"notes \u2013 old", {"start: notes", "colon: old"}},
      {"notes: old", {"start: notes", "colon: old"}},
      {"notes-old", {"start: notes old"}},
      {"\u2014 move x", {"start: \u2014 move x"}},
      {"move x -", {"start: move x"}},
      {"move [x]y", {"start: move x y"}},
      {"   ", {}},
      {"?!", {}},
      {"...", {}},
      {"", {}},
  };
  for (const auto& [request, expected] : cases) EXPECT_EQ(described(ReaderWords::pieces(request)), expected) << request;
}

TEST(ReaderWordsPieces, QuotedWordsNeverCut) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"rename \u201Cold and new\u201D.txt to x", {"start: rename old and new .txt to x"}},
      {"rename \"a, b: c (d)\" and go", {"start: rename a b: c d", "and: go"}},
      {"move \"a, b and c", {"start: move a b and c"}},
  };
  for (const auto& [request, expected] : cases) EXPECT_EQ(described(ReaderWords::pieces(request)), expected) << request;
}

TEST(ReaderWordsPieces, AnAsideBecomesACommaPieceAtTheNextBreak) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"move the invoices (the ones from May) to Archive",
       {"start: move the invoices to Archive", "comma: the ones from May"}},
      {"move (a) b, c", {"start: move b", "comma: a", "comma: c"}},
      {"move a (b, c) and d", {"start: move a", "comma: b c", "and: d"}},
      {"move a (b and c) then d", {"start: move a", "comma: b and c", "then: d"}},
      {"move (a) (b) x", {"start: move x", "comma: a", "comma: b"}},
      {"move a (b and c", {"start: move a b and c"}},
      {"move a (b (c) d) e", {"start: move a d e", "comma: b c"}},
      {"move a () b", {"start: move a b"}},
      {"(all of them)", {"comma: all of them"}},
  };
  for (const auto& [request, expected] : cases) EXPECT_EQ(described(ReaderWords::pieces(request)), expected) << request;
}

TEST(ReaderWordsPieces, WordsComeOutAsTokensMakeThem) {
  const auto pieces = ReaderWords::pieces("rename what's in report.pdf");
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(written(pieces.front().words),
            (std::vector<Written>{
                {"rename", "rename"}, {"what", "what"}, {"is", "is"}, {"in", "in"}, {"report.pdf", "report.pdf"}}));
  EXPECT_TRUE(pieces.front().words.back().isFileName);
}

TEST(ReaderWordsSentences, EndAtMarksLineBreaksAndAFullStopThatEndsAWord) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"Move it. Then rename it! Done", {"Move it", "Then rename it", "Done"}},
      {"version 2.5 is out", {"version 2.5 is out"}},
      {"open report.pdf now.", {"open report.pdf now"}},
      {"a;b?c", {"a", "b", "c"}},
      {"line one\r\nline two", {"line one", "line two"}},
      {"one\u2028two\u0085three", {"one", "two", "three"}},
      {"say \"hi.\" now", {"say \"hi", "\" now"}},
      {" \tkeep me\t ", {"keep me"}},
      {"?? ! ;", {}},
      {"?? .. !", {"."}},
      {"", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ReaderWords::sentences(text), expected) << text;
}

TEST(ReaderWordsMatching, PhrasesMatchLowerFormsWithPrefixWildcards) {
  const auto words = ReaderWords::textTokens("Set them ASIDE");
  struct Case {
    Phrase pattern;
    std::ptrdiff_t at;
    bool matches;
  };
  const std::vector<Case> cases{
      {{"set", "*", "aside"}, 0, true},
      {{"set", "*", "aside"}, 1, false},
      {{"set", "*", "aside"}, -1, false},
      {{"them", "aside"}, 1, true},
      {{"th*"}, 1, true},
      {{"them*"}, 1, true},
      {{"themselves*"}, 1, false},
      {{"Set"}, 0, false},
      {{"aside"}, 2, true},
      {{"aside"}, 3, false},
      {{}, 3, true},
      {{}, 4, false},
      {{}, -1, false},
  };
  for (const auto& [pattern, at, matches] : cases)
    EXPECT_EQ(ReaderWords::matchesAt(pattern, words, at), matches) << ::testing::PrintToString(pattern) << " at " << at;
}

TEST(ReaderWordsMatching, OnlyPatternsNameAnExtension) {
  const std::vector<std::tuple<std::string, bool, std::optional<std::string>>> cases{
      {".pdf", true, "pdf"},         {"*.pdf", true, "pdf"},       {"report.pdf", true, std::nullopt},
      {".pdf", false, std::nullopt}, {"*.tar.gz", true, "tar.gz"}, {"pdf", false, std::nullopt},
  };
  for (const auto& [lower, isFileName, extension] : cases)
    EXPECT_EQ(ReaderWords::patternExtension(lower, isFileName), extension) << lower;
}

TEST(ReaderWordsMatching, CapitalisedMeansAnUpperCaseFirstLetter) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"Work", true}, {"\u00C9mile", true}, {"work", false}, {"1Password", false}, {"'Work", false}, {"", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ReaderWords::startsCapitalised(text), expected) << text;
}

TEST(ReaderWordsMatching, LinkWordsGoButFileNamesStay) {
  EXPECT_EQ(joined(ReaderWords::withoutLinkWords(ReaderWords::textTokens("between the PDFs in Downloads and Desktop"))),
            "the PDFs Downloads Desktop");
  EXPECT_EQ(joined(ReaderWords::withoutLinkWords(ReaderWords::textTokens("copies of it across from here"))), "copies it here");
  const std::vector<Word> named{{"in", "in", true, false}, {"of", "of", false, false}};
  EXPECT_EQ(ReaderWords::withoutLinkWords(named), (std::vector<Word>{named.front()}));
}

TEST(ReaderWordsWord, EveryFieldTellsWordsApart) {
  const Word word{"Work", "work", false, false};
  auto ended = word;
  ended.endsPiece = true;
  EXPECT_NE(word, ended);
  EXPECT_EQ(std::hash<Word>{}(word), std::hash<Word>{}(Word{"Work", "work", false, false}));
  EXPECT_NE(std::hash<Word>{}(word), std::hash<Word>{}(ended));
}

// ---- Vocabulary

// A row hidden by an earlier row that begins it could never be the first match.
template <class Row>
void expectNoRowHiddenByAnEarlierPrefix(const std::vector<Row>& rows, const Phrase& (*words)(const Row&),
                                        std::string_view table) {
  for (std::size_t later = 0; later < rows.size(); ++later)
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      const Phrase& a = words(rows[earlier]);
      const Phrase& b = words(rows[later]);
      EXPECT_FALSE(a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin()))
          << table << ": " << ::testing::PrintToString(b) << " hidden by " << ::testing::PrintToString(a);
    }
}

TEST(ReaderVocabulary, LongerPhrasesComeBeforeThePhrasesTheyBeginWith) {
  expectNoRowHiddenByAnEarlierPrefix(ReaderWords::verbs(), actWords, "verbs");
  expectNoRowHiddenByAnEarlierPrefix(ReaderWords::kindWords(), kindPhraseWords, "kindWords");
  expectNoRowHiddenByAnEarlierPrefix(ReaderWords::leadIns(), itself, "leadIns");
  expectNoRowHiddenByAnEarlierPrefix(ReaderWords::contentQuestions(), itself, "contentQuestions");
  expectNoRowHiddenByAnEarlierPrefix(ReaderWords::readingVerbs(), itself, "readingVerbs");
  expectNoRowHiddenByAnEarlierPrefix(ReaderWords::tidyPhrases(), itself, "tidyPhrases");
  expectNoRowHiddenByAnEarlierPrefix(ReaderWords::keepPhrases(), itself, "keepPhrases");
  expectNoRowHiddenByAnEarlierPrefix(ReaderWords::questionStarters(), itself, "questionStarters");
}

TEST(ReaderVocabulary, TablesHoldEveryEntry) {
  const std::vector<std::pair<std::string, std::size_t>> cases{
      {"verbs", ReaderWords::verbs().size()},
      {"actHints", ReaderWords::actHints().size()},
      {"kindWords", ReaderWords::kindWords().size()},
      {"keepPhrases", ReaderWords::keepPhrases().size()},
      {"exceptPhrases", ReaderWords::exceptPhrases().size()},
      {"contentQuestions", ReaderWords::contentQuestions().size()},
      {"pointerPhrases", ReaderWords::pointerPhrases().size()},
      {"needPhrases", ReaderWords::needPhrases().size()},
      {"questionStarters", ReaderWords::questionStarters().size()},
      {"leadIns", ReaderWords::leadIns().size()},
      {"wordsBeforeIs", ReaderWords::wordsBeforeIs().size()},
      {"itemNouns", ReaderWords::itemNouns().size()},
      {"makingVerbs", ReaderWords::makingVerbs().size()},
      {"writtenThings", ReaderWords::writtenThings().size()},
      {"dateFieldWords", ReaderWords::dateFieldWords().size()},
      {"numberWords", ReaderWords::numberWords().size()},
      {"spanDays", ReaderWords::spanDays().size()},
      {"stopWords", ReaderWords::stopWords().size()},
      {"determiners", ReaderWords::determiners().size()},
      {"particles", ReaderWords::particles().size()},
      {"politeWords", ReaderWords::politeWords().size()},
      {"objectDeterminers", ReaderWords::objectDeterminers().size()},
  };
  const std::map<std::string, std::size_t> expected{
      {"verbs", 87},
      {"actHints", 48},
      {"kindWords", 131},
      {"keepPhrases", 26},
      {"exceptPhrases", 24},
      {"contentQuestions", 16},
      {"pointerPhrases", 18},
      {"needPhrases", 6},
      {"questionStarters", 22},
      {"leadIns", 37},
      {"wordsBeforeIs", 12},
      {"itemNouns", 16},
      {"makingVerbs", 9},
      {"writtenThings", 9},
      {"dateFieldWords", 23},
      {"numberWords", 19},
      {"spanDays", 10},
      {"stopWords", 128},
      {"determiners", 24},
      {"particles", 14},
      {"politeWords", 13},
      {"objectDeterminers", 20},
  };
  for (const auto& [table, size] : cases) EXPECT_EQ(size, expected.at(table)) << table;
}

TEST(ReaderVocabulary, PhrasesAreLowerCaseWordsWithoutSpaces) {
  std::vector<Phrase> all;
  for (const auto& row : ReaderWords::verbs()) all.push_back(row.words);
  for (const auto& row : ReaderWords::actHints()) all.push_back(row.words);
  for (const auto& row : ReaderWords::kindWords()) all.push_back(row.words);
  for (const auto* table :
       {&ReaderWords::leadIns(), &ReaderWords::keepPhrases(), &ReaderWords::exceptPhrases(),
        &ReaderWords::contentQuestions(), &ReaderWords::needPhrases(), &ReaderWords::questionStarters(),
        &ReaderWords::readingVerbs(), &ReaderWords::takingVerbs(), &ReaderWords::tidyPhrases()})
    all.insert(all.end(), table->begin(), table->end());
  for (const auto& phrase : all) {
    EXPECT_FALSE(phrase.empty());
    for (const auto& word : phrase)
      EXPECT_TRUE(!word.empty() && word.find_first_of(" ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos)
          << ::testing::PrintToString(phrase);
  }
}

TEST(ReaderVocabulary, TheFirstVerbThatOpensAClauseGivesItsAct) {
  using Act = ReadTask::Act;
  const std::vector<std::pair<std::string, std::optional<Act>>> cases{
      {"move aside the old ones", Act::setAside},
      {"move the files", Act::move},
      {"put a copy in Work", Act::copy},
      {"put aside the drafts", Act::setAside},
      {"put them in Work", Act::move},
      {"clear out Downloads", Act::setAside},
      {"clear the desktop", Act::setAside},
      {"change the name of it", Act::rename},
      {"set them aside", Act::setAside},
      {"Where's my invoice", Act::find},
      {"wheres my invoice", Act::find},
      {"give me a summary", Act::summarize},
      {"sum up the notes", Act::summarize},
      {"back up my photos", Act::copy},
      {"cp a b", Act::copy},
      {"mv a b", Act::move},
      {"nuke the logs", Act::setAside},
      {"jot down milk", Act::write},
      {"file these", Act::move},
      {"open the file", std::nullopt},
      {"make a folder", std::nullopt},
  };
  const auto& verbs = ReaderWords::verbs();
  for (const auto& [text, act] : cases) {
    const auto row = firstOpening(verbs, actWords, text);
    EXPECT_EQ(row ? std::optional(verbs[*row].act) : std::nullopt, act) << text;
  }
  EXPECT_EQ(verbs.front().words, cut("change the name of"));
  EXPECT_EQ(verbs[3].words, cut("set * aside"));
  EXPECT_EQ(verbs[4].words, cut("get rid of"));
  EXPECT_EQ(verbs.back().words.size(), 1u);
  for (const auto& row : verbs) EXPECT_TRUE(row.act != Act::makeFolder && row.act != Act::answer);
}

TEST(ReaderVocabulary, HintsAreFoundFromTheLeftInTableOrder) {
  using Act = ReadTask::Act;
  struct Found {
    Act act;
    std::size_t at;
    std::size_t length;
    bool operator==(const Found&) const = default;
  };
  const auto firstHint = [](std::string_view text) -> std::optional<Found> {
    const auto words = ReaderWords::textTokens(text);
    for (std::size_t at = 0; at < words.size(); ++at)
      for (const auto& row : ReaderWords::actHints())
        if (ReaderWords::matchesAt(row.words, words, static_cast<std::ptrdiff_t>(at)))
          return Found{row.act, at, row.words.size()};
    return std::nullopt;
  };
  const std::vector<std::pair<std::string, std::optional<Found>>> cases{
      {"summary of what changed", Found{Act::summarize, 0, 1}},
      {"the old one vs the new one", Found{Act::compare, 3, 1}},
      {"report versus draft", Found{Act::compare, 1, 1}},
      {"put them in a new folder", Found{Act::move, 2, 4}},
      {"get them out of the way", Found{Act::setAside, 2, 4}},
      {"whats changed since May", Found{Act::compare, 0, 2}},
      {"which file has the budget", Found{Act::find, 0, 2}},
      {"keep a copy", Found{Act::copy, 1, 2}},
      {"these files", std::nullopt},
  };
  for (const auto& [text, found] : cases) {
    const auto hint = firstHint(text);
    EXPECT_EQ(hint.has_value(), found.has_value()) << text;
    if (hint && found) {
      EXPECT_TRUE(*hint == *found) << text;
    }
  }
}

TEST(ReaderVocabulary, TheFirstKindRowGivesKindsExtensionsOrBoth) {
  using K = FileSelection::Kind;
  struct Case {
    std::string text;
    std::size_t length;
    std::vector<K> kinds;
    std::vector<std::string> extensions;
  };
  const std::vector<Case> cases{
      {"disk image files", 3, {K::installer}, {}},
      {"disk images", 2, {K::installer}, {}},
      {"zip file", 2, {}, {"zip"}},
      {"zips", 1, {}, {"zip"}},
      {"archive", 1, {K::archive}, {}},
      {"word doc", 2, {K::document}, {"docx", "doc"}},
      {"pages files", 2, {K::document}, {"pages"}},
      {"Excel files", 2, {K::spreadsheet}, {}},
      {"excel", 1, {K::spreadsheet}, {}},
      {"keynote file", 2, {}, {"key"}},
      {"spreadsheet files", 1, {K::spreadsheet}, {}},
      {"Screen Shots", 2, {K::screenshot}, {}},
      {"voice memos", 2, {K::audio}, {}},
      {"memos", 1, {K::note}, {}},
      {"text files", 2, {K::note}, {}},
      {"powerpoints", 1, {}, {"pptx", "ppt"}},
      {"blender projects", 2, {}, {"blend"}},
      {"android builds", 2, {}, {"apk"}},
      {"subfolders", 1, {K::folder}, {}},
  };
  const auto& rows = ReaderWords::kindWords();
  for (const auto& c : cases) {
    const auto row = firstOpening(rows, kindPhraseWords, c.text);
    ASSERT_TRUE(row.has_value()) << c.text;
    EXPECT_EQ(rows[*row].words.size(), c.length) << c.text;
    EXPECT_EQ(rows[*row].kinds, c.kinds) << c.text;
    EXPECT_EQ(rows[*row].extensions, c.extensions) << c.text;
  }
  for (const auto* text : {"pages", "files", "stuff"}) EXPECT_FALSE(firstOpening(rows, kindPhraseWords, text)) << text;
  EXPECT_EQ(rows[0].words, cut("disk image file"));
  EXPECT_EQ(rows[1].words, cut("disk image files"));
  EXPECT_EQ(rows[2].words, cut("screen shot"));
  EXPECT_EQ(rows.back().words, cut("powerpoints"));
  EXPECT_TRUE(ReaderWords::itemNouns().contains("files"));
  EXPECT_TRUE(ReaderWords::itemNouns().contains("contents"));
  EXPECT_FALSE(ReaderWords::itemNouns().contains("folder"));
}

TEST(ReaderVocabulary, ToDoPhrasesNameAToDoListWhereTheyStand) {
  const auto& rows = ReaderWords::toDoPhrases();
  for (const auto* text : {"my to do list", "my todo list", "my to dos", "my todos"}) {
    const auto words = ReaderWords::textTokens(text);
    const auto row =
        std::ranges::find_if(rows, [&](const auto& r) { return ReaderWords::matchesAt(r.words, words, 1); });
    ASSERT_NE(row, rows.end()) << text;
    EXPECT_EQ(row->name, "to do") << text;
  }
  EXPECT_TRUE(ReaderWords::listWords().contains("lists"));
}

// Strips lead-ins as the clause reader does: the first that opens the words,
// again from the top, never all of the words.
std::string withoutLeadIns(std::string_view text) {
  auto words = ReaderWords::textTokens(text);
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const auto& leadIn : ReaderWords::leadIns()) {
      if (leadIn.size() < words.size() && ReaderWords::matchesAt(leadIn, words, 0)) {
        words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(leadIn.size()));
        stripped = true;
        break;
      }
    }
  }
  return joined(words);
}

TEST(ReaderVocabulary, LeadInsAreTriedLongestFirst) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"could you please then move it", "move it"},
      {"Ostrin, move these to Work", "move these to Work"},
      {"i would like you to find it", "find it"},
      {"i would like a copy", "i would like a copy"},
      {"let s go ahead and rename it", "rename it"},
      {"can you", "can you"},
      {"please", "please"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(withoutLeadIns(text), expected) << text;

  const auto& leadIns = ReaderWords::leadIns();
  EXPECT_EQ(leadIns.front(), cut("i would like you to"));
  EXPECT_EQ(leadIns.back(), cut("quickly"));
  const auto at = [&](std::string_view phrase) { return std::ranges::find(leadIns, cut(phrase)) - leadIns.begin(); };
  EXPECT_LT(at("let s"), at("please"));
  EXPECT_LT(at("let s"), at("lets"));
  EXPECT_LT(at("go ahead and"), at("can you"));
}

TEST(ReaderVocabulary, ClauseOpenersAreTriedInTheirOrder) {
  const auto opener = [](const std::vector<Phrase>& table, std::string_view text) {
    const auto row = firstOpening(table, itself, text);
    return row ? table[*row] : Phrase{};
  };
  EXPECT_EQ(opener(ReaderWords::exceptPhrases(), "except for the PDFs"), cut("except for"));
  EXPECT_EQ(opener(ReaderWords::exceptPhrases(), "not including the PDFs"), cut("not"));
  EXPECT_EQ(opener(ReaderWords::exceptPhrases(), "don't include them"), cut("dont include"));
  EXPECT_EQ(opener(ReaderWords::keepPhrases(), "don't touch the PDFs"), cut("dont touch"));
  EXPECT_EQ(opener(ReaderWords::keepPhrases(), "I only need the newest"), cut("i only need"));
  EXPECT_EQ(opener(ReaderWords::contentQuestions(), "tell me what is inside the zip"), cut("tell me what is inside"));
  EXPECT_EQ(opener(ReaderWords::contentQuestions(), "what's in report.pdf"), cut("what is in"));
  EXPECT_EQ(opener(ReaderWords::contentQuestions(), "what does it say"), cut("what does"));
  EXPECT_EQ(ReaderWords::contentQuestions().back(), cut("what do"));
  EXPECT_EQ(opener(ReaderWords::questionStarters(), "how many files"), cut("how many"));
  EXPECT_EQ(opener(ReaderWords::needPhrases(), "I also want the notes"), cut("i also want"));
  EXPECT_EQ(opener(ReaderWords::readingVerbs(), "read through it"), cut("read through"));
  EXPECT_EQ(opener(ReaderWords::takingVerbs(), "pick up the scans"), cut("pick up"));
  EXPECT_EQ(opener(ReaderWords::tidyPhrases(), "tidy up Downloads"), cut("tidy up"));
  EXPECT_EQ(opener(ReaderWords::tidyPhrases(), "go through Downloads"), cut("go through"));
}

TEST(ReaderVocabulary, WordSetsHoldTheirWords) {
  const auto& pointers = ReaderWords::pointerPhrases();
  EXPECT_TRUE(pointers.contains(cut("this file")));
  EXPECT_TRUE(pointers.contains(cut("them")));
  EXPECT_FALSE(pointers.contains(cut("this files")));
  EXPECT_TRUE(ReaderWords::intoWords().contains("onto"));
  EXPECT_FALSE(ReaderWords::intoWords().contains("within"));
  EXPECT_TRUE(ReaderWords::makingVerbs().contains("new"));
  EXPECT_TRUE(ReaderWords::writtenThings().contains("memo"));
  EXPECT_FALSE(ReaderWords::writtenThings().contains("folder"));
  EXPECT_TRUE(ReaderWords::wordsBeforeIs().contains("there"));
  EXPECT_FALSE(ReaderWords::wordsBeforeIs().contains("let"));
  EXPECT_EQ(ReaderWords::conjunctions(), (std::vector<std::string>{"and", "then", "but", "also", "plus"}));
}

TEST(ReaderVocabulary, DateFieldNumberAndSpanWordsGiveTheirValues) {
  using F = FileSelection::DateField;
  const std::vector<std::pair<std::string, std::optional<F>>> fields{
      {"got", F::arrived},     {"made", F::arrived},       {"read", F::opened},      {"worked", F::changed},
      {"touched", F::touched}, {"download", std::nullopt}, {"Edited", std::nullopt},
  };
  for (const auto& [word, field] : fields) {
    const auto found = ReaderWords::dateFieldWords().find(word);
    EXPECT_EQ(found == ReaderWords::dateFieldWords().end() ? std::nullopt : std::optional(found->second), field)
        << word;
  }
  const auto value = [](const auto& map, std::string_view word) -> std::optional<int> {
    const auto found = map.find(word);
    return found == map.end() ? std::nullopt : std::optional(found->second);
  };
  const std::vector<std::pair<std::string, std::optional<int>>> numbers{
      {"a", 1},
      {"an", 1},
      {"few", 3},
      {"couple", 2},
      {"pair", 2},
      {"both", 2},
      {"twelve", 12},
      {"dozen", std::nullopt},
      {"thirteen", std::nullopt},
      {"2", std::nullopt},
  };
  for (const auto& [word, number] : numbers) EXPECT_EQ(value(ReaderWords::numberWords(), word), number) << word;
  const std::vector<std::pair<std::string, std::optional<int>>> spans{
      {"fortnight", 14}, {"months", 30}, {"years", 365}, {"day", 1}, {"hour", std::nullopt},
  };
  for (const auto& [word, days] : spans) EXPECT_EQ(value(ReaderWords::spanDays(), word), days) << word;
}

TEST(ReaderVocabulary, StopWordsAndTheClauseWordSets) {
  for (const auto* word : {"got", "duplicate", "new", "single", "both", "s", "through"})
    EXPECT_TRUE(ReaderWords::stopWords().contains(word)) << word;
  for (const auto* word : {"files", "invoices", "downloads"})
    EXPECT_FALSE(ReaderWords::stopWords().contains(word)) << word;
  for (const auto* word : {"that", "this", "everything", "anything"}) {
    EXPECT_TRUE(ReaderWords::determiners().contains(word)) << word;
    EXPECT_FALSE(ReaderWords::objectDeterminers().contains(word)) << word;
  }
  for (const auto& word : ReaderWords::objectDeterminers()) EXPECT_TRUE(ReaderWords::determiners().contains(word));
  EXPECT_TRUE(ReaderWords::particles().contains("back"));
  EXPECT_TRUE(ReaderWords::politeWords().contains("ta"));
  EXPECT_FALSE(ReaderWords::politeWords().contains("please"));
}

}  // namespace
}  // namespace ostrin::engine
