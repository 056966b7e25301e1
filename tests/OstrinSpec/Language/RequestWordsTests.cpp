#include "OstrinSpec/Language/RequestWords.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

using Words = std::vector<std::string>;

TEST(RequestWords, WordsAreLowercasedRunsOfLettersAndNumbers) {
  struct Case {
    const char* text;
    Words words;
  };
  const Case cases[] = {
      {"Don't trash my e-mail!", {"don", "t", "trash", "my", "e", "mail"}},
      {"", {}},
      {"?!... -- ,;", {}},
      {"What's 3.5 + 2\u00BD?", {"what", "s", "3", "5", "2\u00BD"}},
      {"\U0001F600Caf\u00C9\U0001F600na\u00EFve", {"caf\u00E9", "na\u00EFve"}},
      // A decomposed accent stays with its letter and the word comes out composed.
      {"Cafe\u0301 CAFE\u0301", {"caf\u00E9", "caf\u00E9"}},
      {"\u0417\u0414\u0420\u0410\u0412\u0421\u0422\u0412\u0423\u0419 \u4E16\u754C",
       {"\u0437\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439", "\u4E16\u754C"}},
      {"line\none\ttab", {"line", "one", "tab"}},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestWords::words(c.text), c.words) << c.text;
}

TEST(RequestWords, PhrasesMatchRunsOfWordsWithATrailingWildcard) {
  using Ranges = std::vector<RequestWords::WordRange>;
  struct Case {
    Words phrases;
    Words words;
    Ranges ranges;
  };
  const Case cases[] = {
      {{"photo*", "old files"}, {"photos", "of", "old", "files"}, {{0, 1}, {2, 4}}},
      {{"*"}, {"a", "b", "c"}, {{0, 1}, {1, 2}, {2, 3}}},
      {{"old files please"}, {"old", "files"}, {}},
      {{"photo"}, {"photos"}, {}},  // no wildcard: whole words only
      {{"Old-Files"}, {"old", "files"}, {{0, 2}}},
      {{"", "?!"}, {"a"}, {}},
      {{"a", "a b", "a"}, {"a", "b", "a"}, {{0, 1}, {2, 3}, {0, 2}, {0, 1}, {2, 3}}},
      {{"caf*"}, {"caf\u00E9"}, {{0, 1}}},
      // The prefix must end between characters, not inside one.
      {{"cafe*"}, {"cafe\u0301s"}, {}},
      {{"re* files"}, {"review", "files"}, {{0, 2}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RequestWords::matches(c.phrases, c.words), c.ranges) << ::testing::PrintToString(c.phrases);
  }
  EXPECT_TRUE(RequestWords::hasWord("Show my PHOTOS of Paris", {"photo*"}));
  EXPECT_FALSE(RequestWords::hasWord("Show my photographs", {"photo"}));
}

TEST(RequestWords, FirstLineAndListedLines) {
  struct Case {
    const char* text;
    const char* first;
    Words listed;
  };
  const Case cases[] = {
      {"\n\n  Hello there \t\nnext", "Hello there", {"next"}},
      {"\n\r\n\n", "", {}},
      {"", "", {}},
      {"Rename these\n\"a b.txt\"\n   \n c.txt ", "Rename these", {"a b.txt", "c.txt"}},
      {"Move\n\"\n\"\"\nx", "Move", {"\"", "x"}},
      {"   \nsecond\nthird", "", {"second", "third"}},  // the first piece is spaces only
      {"one line", "one line", {}},
      {"a\u2028b\u2029c\u0085d\re\x0B"
       "f\x0Cg",
       "a",
       {"b", "c", "d", "e", "f", "g"}},
      {"Zip\r\n\" quoted \"\r\n", "Zip", {"quoted"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RequestWords::firstLine(c.text), c.first) << c.text;
    EXPECT_EQ(RequestWords::listedLines(c.text), c.listed) << c.text;
  }
}

TEST(RequestWords, SentencesEndAtMarksLineBreaksAndFullStopsBeforeSpace) {
  using Sentences = std::vector<RequestWords::Sentence>;
  struct Case {
    const char* text;
    Sentences sentences;
  };
  const Case cases[] = {
      {"What time is it? Move it. Then 3.5 ok",
       {{"What time is it", true}, {" Move it", false}, {" Then 3.5 ok", false}}},
      {"open report.pdf.", {{"open report.pdf", false}}},
      {"Stop! Really; ok?\nfine", {{"Stop", false}, {" Really", false}, {" ok", true}, {"fine", false}}},
      {"a.\tb.\nc", {{"a", false}, {"\tb", false}, {"c", false}}},
      {"?? ... !", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestWords::sentences(c.text), c.sentences) << c.text;
}

TEST(RequestWords, LeadInsAndFillersComeOffTheFront) {
  struct Case {
    Words words;
    Words rest;
    bool removed;
  };
  const Case cases[] = {
      {{"help", "me", "to", "rename", "it"}, {"rename", "it"}, true},
      {{"help", "me", "rename", "it"}, {"rename", "it"}, true},
      {{"ok", "so", "can", "you", "please", "move", "it"}, {"move", "it"}, true},
      {{"can", "you"}, {"can", "you"}, false},  // the lead-in would leave nothing
      {{"please"}, {"please"}, false},
      {{"please", "just", "move", "it"}, {"move", "it"}, false},  // fillers alone set no flag
      {{"i", "would", "like", "you", "to", "sort", "them"}, {"sort", "them"}, true},
      {{"i", "want", "to", "know"}, {"know"}, true},
      {{"could", "you", "help", "me", "clean", "up"}, {"clean", "up"}, true},
      {{"now", "please"}, {"please"}, false},
      {{}, {}, false},
  };
  for (const auto& c : cases) {
    const auto [rest, removed] = RequestWords::withoutLeadIn(c.words);
    EXPECT_EQ(rest, c.rest) << ::testing::PrintToString(c.words);
    EXPECT_EQ(removed, c.removed) << ::testing::PrintToString(c.words);
  }
}

TEST(RequestWords, ClausesAreQuestionsOrCommands) {
  using Clauses = std::vector<RequestWords::Clause>;
  struct Case {
    const char* text;
    Clauses clauses;
  };
  const Case cases[] = {
      {"Can you move the photos and then trash the old ones?",
       {{{"move", "the", "photos"}, false}, {{"trash", "the", "old", "ones"}, false}}},
      {"What is on my calendar, and can you add lunch?",
       {{{"what", "is", "on", "my", "calendar"}, true}, {{"add", "lunch"}, false}}},
      {"remind me at 10:30 to call", {{{"remind", "me", "at", "10"}, false}, {{"30", "to", "call"}, false}}},
      {"Do you have any photos of Paris?", {{{"do", "you", "have", "any", "photos", "of", "paris"}, true}}},
      {"Don't you think it is late", {{{"don", "t", "you", "think", "it", "is", "late"}, true}}},
      {"Do laundry", {{{"do", "laundry"}, false}}},
      {"do", {{{"do"}, false}}},
      {"Do laundry?", {{{"do", "laundry"}, true}}},
      {"can you", {{{"can", "you"}, true}}},
      {"please", {{{"please"}, false}}},
      {"list my downloads", {{{"list", "my", "downloads"}, true}}},
      {"Show the big files.", {{{"show", "the", "big", "files"}, true}}},
      {"Photos from May?", {{{"photos", "from", "may"}, true}}},
      // The second clause of a sentence whose first lost its lead-in is a command.
      {"Could you zip it, then the rest?", {{{"zip", "it"}, false}, {{"the", "rest"}, false}}},
      {"Zip it, then the rest?", {{{"zip", "it"}, true}, {{"the", "rest"}, true}}},
      {"Rename it. Photos?", {{{"rename", "it"}, false}, {{"photos"}, true}}},
      {"and, then: but", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestWords::splitClauses(c.text), c.clauses) << c.text;
}

TEST(RequestWords, CommandWordsFollowTheNegationRule) {
  struct Case {
    const char* text;
    Words phrases;
    bool asked;
  };
  const Case cases[] = {
      {"Trash the old files", {"trash"}, true},
      {"Don't trash my files", {"trash"}, false},  // a question
      {"Please never trash my files", {"trash"}, false},
      {"Trash the old files, never the new ones", {"trash"}, true},
      {"Never mind, trash them", {"trash"}, true},
      {"Move the files but not to the trash", {"trash"}, false},
      {"Keep everything not in the trash", {"trash"}, false},
      {"Move my photos into the trash", {"trash"}, true},
      {"Can you trash these?", {"trash"}, true},
      {"What is in the trash", {"trash"}, false},
      {"Rename the files without moving them", {"mov*"}, false},
      {"Move them without renaming", {"mov*", "renam*"}, true},
      {"Empty it", {"trash", "bin"}, false},
      {"Stop, then quit safari", {"quit"}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestWords::hasCommandWord(c.text, c.phrases), c.asked) << c.text;
}

TEST(RequestWords, FileAskedAboutNamesTheFileAsTyped) {
  struct Case {
    const char* text;
    std::optional<std::string> file;
  };
  const Case cases[] = {
      {"what's in notes.txt", "notes.txt"},
      {"hey ostrin, could you tell me what is inside the file Budget 2024.xlsx?", "Budget 2024.xlsx"},
      {"what are the contents of my report.pdf", "report.pdf"},
      {"what does the doc plan.md say", "plan.md"},
      {"What\u2019s in Budget 2024.xlsx?", "Budget 2024.xlsx"},
      {"What\u2019s in Budget 2024.xlsx?\nand this", std::nullopt},
      {"What\u2019s in Budget 2024.xlsx?\n\n", "Budget 2024.xlsx"},
      {"What's in the box", std::nullopt},
      {"WHAT IS IN Q3 (final) & notes,v2.DOCX!!", "Q3 (final) & notes,v2.DOCX"},
      {"Please just show me whats written in my Caf\u00E9 menu.pages", "Caf\u00E9 menu.pages"},
      {"what is in notes.toolongext", std::nullopt},
      {"so what's in notes.txt", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestWords::fileAskedAbout(c.text), c.file) << c.text;
}

// The patterns are tried only on a line with a dot that may have "what" in
// some case, and each only where it may have its own word; lines on either
// side of those checks read as they did when every line was tried.
TEST(RequestWords, FileAskedAboutTriesOnlyLinesWithADotAndWhat) {
  struct FileCase {
    const char* text;
    std::optional<std::string> file;
  };
  const FileCase cases[] = {
      {"what's in notes", std::nullopt},
      {"WHAT IS IN REPORT.PDF", "REPORT.PDF"},
      {"tell me what's in r\u00E9sum\u00E9.pdf", "r\u00E9sum\u00E9.pdf"},
      {"show me report.pdf", std::nullopt},
      {"what is 3.5 times 2", std::nullopt},
      {"WHAT do the minutes.txt say", "minutes.txt"},
      // Each form is tried only on a line with its own word: "in", "of", "do".
      {"WHAT IS THE TEXT OF A.TXT", "A.TXT"},
      {"What do notes.txt mean", "notes.txt"},
      {"what is the text in a.txt", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestWords::fileAskedAbout(c.text), c.file) << c.text;
}

TEST(RequestWords, AsksToWriteMessage) {
  struct Case {
    const char* text;
    bool asks;
  };
  const Case cases[] = {
      {"Please draft an email to Sam", true},
      {"email john about lunch", true},
      {"open my email app", false},
      {"check my e-mail inbox", false},
      {"  Could you WRITE a quick reply", true},
      {"write up a note to the team", true},
      {"write a note", false},
      {"I want you to send me a new message", true},
      {"please message Anna", true},
      // Both kinds of ask hold only at the start of the request.
      {"tell Sam hello then message Anna", false},
      {"what did the message say", false},
      {"message me later", false},
      {"find my files\nemail john", false},  // only the first line counts
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestWords::asksToWriteMessage(c.text), c.asks) << c.text;
}

TEST(RequestWords, ClausesCompareAndHashByValue) {
  const RequestWords::Clause a{{"move", "it"}, false};
  const std::unordered_set<RequestWords::Clause> clauses{a, {{"move", "it"}, true}, {{"it", "move"}, false}};
  EXPECT_EQ(clauses.size(), 3U);
  EXPECT_TRUE(clauses.contains(RequestWords::Clause{{"move", "it"}, false}));
  EXPECT_FALSE(clauses.contains(RequestWords::Clause{{"move"}, false}));
}

}  // namespace
}  // namespace ostrin
