#include "OstrinSpec/Language/WordForms.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

using Words = std::vector<std::string>;

TEST(WordForms, SingularWord) {
  struct Case {
    const char* word;
    const char* singular;
  };
  const Case cases[] = {
      {"series", "sery"},
      {"ties", "tie"},
      {"class", "class"},
      {"bus", "bu"},
      {"us", "us"},
      {"glasses", "glasse"},
      {"Boxes", "Boxe"},
      {"s", "s"},
      {"", ""},
      {"PARTIES", "PARTIES"},
      {"Parties", "Party"},
      {"cafés", "café"},
      // Lengths count user-perceived characters, not code points: "ñies" is
      // four characters, "és" two.
      {"n\u0303ies", "n\u0303ie"},
      {"e\u0301s", "e\u0301s"},
  };
  for (const auto& c : cases) EXPECT_EQ(singularWord(c.word), c.singular) << c.word;
}

TEST(WordForms, LetterWordsKeepTheirCaseAndSplitAtEverythingElse) {
  struct Case {
    const char* text;
    Words words;
  };
  const Case cases[] = {
      {"Hello, World", {"Hello", "World"}},
      {"tax🧾return_2024-v2.final", {"tax", "return", "2024", "v2", "final"}},
      {"Заметки о поездке", {"Заметки", "о", "поездке"}},
      {"日本語のファイル", {"日本語のファイル"}},
      {"sum ٣٤ done", {"sum", "٣٤", "done"}},
      {"e\u0301te\u0301", {"e\u0301te\u0301"}},
      {" \t-- ", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(letterWords(c.text), c.words) << c.text;
}

TEST(WordForms, MatchingWords) {
  struct Case {
    const char* text;
    Words words;
  };
  const Case cases[] = {
      {"Café  Receipts_2024.PDF", {"café", "receipt", "2024", "pdf"}},
      {"Cafe\u0301  Receipts_2024.PDF", {"café", "receipt", "2024", "pdf"}},
      {"Tax Returns tax returns", {"tax", "return", "tax", "return"}},
      {"ÉTÉ Photos", {"été", "photo"}},
      {"-", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(matchingWords(c.text), c.words) << c.text;
}

TEST(WordForms, FileNameWords) {
  struct Case {
    const char* name;
    bool takeWhole;
    Words words;
  };
  const Case cases[] = {
      {"Invoices.2024.pdf", false, {"invoice", "2024"}},
      {"Invoices.2024.pdf", true, {"invoice", "2024", "pdf"}},
      {".pdf", false, {"pdf"}},
      {"archive.tar.gz", false, {"archive", "tar"}},
      {"Tax Returns", false, {"tax", "return"}},
      {"Old.Projects", true, {"old", "project"}},
      {"", false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(fileNameWords(c.name, c.takeWhole), c.words) << c.name << c.takeWhole;
}

TEST(WordForms, MonthNames) {
  const auto& names = monthNames();
  ASSERT_EQ(names.size(), 12U);
  EXPECT_EQ(names.front(), "January");
  EXPECT_EQ(names[8], "September");
  EXPECT_EQ(names.back(), "December");
  EXPECT_EQ(&monthNames(), &names);
}

}  // namespace
}  // namespace ostrin
