#include "OstrinEngine/Reader/Reader.hpp"

#include "ClauseReaderFixture.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using testing::textOf;

TEST(ObjectPhrases, TheObjectStartsPastFillersPlacesAndCounts) {
  const auto reader = testing::clauseReader();
  const Destination taxes{Destination::NewFolder{"Taxes", std::nullopt}};
  EXPECT_FALSE(reader.readObject(taxes, 0, ReaderWords::textTokens("them into a new folder called Taxes")));
  const std::vector<std::pair<std::string, std::string>> cases{
      {"out the old invoices", "out the old invoices"},
      {"3 pdfs", "pdfs"},
      {"to Downloads from Desktop", "from Desktop"},
  };
  for (const auto& [text, phrase] : cases) {
    const auto object = reader.readObject(std::nullopt, 0, ReaderWords::textTokens(text));
    ASSERT_TRUE(object) << text;
    EXPECT_EQ(object->phrase, phrase) << text;
  }
  EXPECT_FALSE(reader.readObject(std::nullopt, 0, ReaderWords::textTokens("to Downloads please")));
}

TEST(ObjectPhrases, NamesSomethingUnlessOnlyPolitenessIsLeft) {
  const auto reader = testing::clauseReader();
  const std::vector<std::pair<std::string, bool>> cases{
      {"pdfs", true}, {"thanks", false}, {"sorted nicely", true}, {"report", true}, {"from Desktop", false}};
  for (const auto& [text, names] : cases) {
    const auto object = reader.readObject(std::nullopt, 0, ReaderWords::textTokens(text));
    ASSERT_TRUE(object) << text;
    EXPECT_EQ(Reader::namesSomething(*object), names) << text;
  }
}

TEST(WordTrimming, ActPhrasesTrailingWordsAndCopyNounsAreCut) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"the photos in a folder", "the photos in a folder"},
      {"the photos all together", "the photos"},
      {"the old logs out of the way please", "the old logs"},
      {"the PDFs together in Archive", "the PDFs in Archive"},
      {"a copy of the report", "the report"},
      {"the backup of the backup of notes.txt", "the backup of notes.txt"},
  };
  for (const auto& [text, left] : cases) {
    EXPECT_EQ(textOf(Reader::dropActPhrases(ReaderWords::textTokens(text))), left) << text;
  }
  EXPECT_EQ(textOf(Reader::dropSummaryWords(ReaderWords::textTokens("give me a short one page summary of it"))),
            "give a of it");
}

TEST(WordTrimming, APlaceAfterAPrepositionGivesItsPath) {
  const auto reader = testing::clauseReader();
  EXPECT_EQ(reader.placeAfterPreposition(ReaderWords::textTokens("save it in my Documents")),
            testing::clauseHome + "/Documents");
  EXPECT_EQ(reader.placeAfterPreposition(ReaderWords::textTokens("save it to the Desktop")),
            testing::clauseHome + "/Desktop");
  EXPECT_FALSE(reader.placeAfterPreposition(ReaderWords::textTokens("save it near Documents")));
}

}  // namespace
}  // namespace ostrin::engine
