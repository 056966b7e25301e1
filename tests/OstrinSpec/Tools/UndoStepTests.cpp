#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Tools/UndoReport.hpp"
#include "OstrinSpec/Tools/UndoStep.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

TEST(UndoStep, EachCaseHasItsJournalForm) {
  struct Case {
    UndoStep step;
    std::string text;
  };
  const Case cases[] = {
      {{UndoStep::Move{"/h/b/a.txt", "/h/a.txt"}}, R"({"move":{"from":"/h/b/a.txt","to":"/h/a.txt"}})"},
      {{UndoStep::Remove{"/h/New"}}, R"({"remove":{"path":"/h/New"}})"},
      {{UndoStep::Restore{"/s/Holding/x", "/h/x"}}, R"({"restore":{"held":"/s/Holding/x","original":"/h/x"}})"},
      {{UndoStep::Untrash{"/h/.Trash/x", "/h/x"}}, R"({"untrash":{"trashed":"/h/.Trash/x","original":"/h/x"}})"},
      {{UndoStep::Domain{{"calendar", "Remove the event.", JSONValue::object({{"id", "E1"}})}}},
       R"({"domain":{"_0":{"domain":"calendar","summary":"Remove the event.","payload":{"id":"E1"}}}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodedText(c.step), c.text);
    EXPECT_EQ(decodedFromText<UndoStep>(c.text), c.step) << c.text;
  }
}

TEST(UndoStep, DecodingNeedsExactlyOneKeyThatNamesACase) {
  const char* refused[] = {
      R"({"move":{"from":"/a","to":"/b"},"remove":{"path":"/c"}})",
      R"({})",
      R"({"rename":{"from":"/a","to":"/b"}})",
  };
  for (const char* text : refused) {
    try {
      decodedFromText<UndoStep>(text);
      ADD_FAILURE() << text;
    } catch (const CodingError& error) {
      EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.") << text;
    }
  }
  EXPECT_EQ(decodedFromText<UndoStep>(R"({"move":{"from":"/a","to":"/b"},"note":"ignored"})"),
            (UndoStep{UndoStep::Move{"/a", "/b"}}));
  EXPECT_THROW(decodedFromText<UndoStep>(R"({"move":{"from":"/a"}})"), CodingError);
  EXPECT_THROW(decodedFromText<UndoStep>(R"({"domain":{"domain":"calendar"}})"), CodingError);
  EXPECT_THROW(decodedFromText<UndoStep>(R"([])"), CodingError);
}

TEST(UndoStep, DomainPayloadsSurviveTheJournalExactly) {
  const JSONValue payload = JSONValue::object(
      {{"events", JSONValue::array({JSONValue::object({{"id", "E1"}, {"start", 1.5e9}}), nullptr})},
       {"nested", JSONValue::object({{"deep", JSONValue::array({JSONValue::array({}), -0.25, "x/y"})}})},
       {"flag", false}});
  const UndoStep step{UndoStep::Domain{{"calendar", "Put the events back.", payload}}};
  const std::vector<UndoStep> journal{step, {UndoStep::Remove{"/h/x"}}};
  EXPECT_EQ(decodedFromText<std::vector<UndoStep>>(encodedText(journal)), journal);
}

TEST(UndoStep, FileStepsAndHashing) {
  const UndoStep move{UndoStep::Move{"/a", "/b"}};
  const UndoStep domain{UndoStep::Domain{{"notes", "s", nullptr}}};
  EXPECT_TRUE(move.isFileStep());
  EXPECT_FALSE(domain.isFileStep());
  ASSERT_NE(move.as<UndoStep::Move>(), nullptr);
  EXPECT_EQ(move.as<UndoStep::Move>()->to, "/b");
  // Same paths, different cases: different steps.
  std::unordered_set<UndoStep> steps{move, {UndoStep::Untrash{"/a", "/b"}}, {UndoStep::Restore{"/a", "/b"}}, domain};
  EXPECT_EQ(steps.size(), 4U);
  EXPECT_TRUE(steps.contains(UndoStep{UndoStep::Move{"/a", "/b"}}));
}

TEST(UndoReport, ComparesByValue) {
  const UndoReport a{{}, {{UndoStep::Remove{"/x"}}}, {"The file x could not be removed, so it was left in place."}};
  UndoReport b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<UndoReport>{}(a), std::hash<UndoReport>{}(b));
  b.failures.clear();
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace ostrin
