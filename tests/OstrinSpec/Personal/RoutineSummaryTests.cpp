#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Personal/RoutineSummary.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

const UUID routineID = *UUID::fromString("0F3B2C4D-5E6F-4A1B-8C2D-3E4F5A6B7C8D");

TEST(RoutineSummary, AFolderRoutineHasItsJSONFormAndReadsBackEqual) {
  const RoutineSummary summary{routineID, "When a PDF lands in Downloads", true, "file it under Invoices",
                               dateFromISOText("2026-03-02T09:00:00Z"), "Downloads", false};
  const char* text =
      R"({"id":"0F3B2C4D-5E6F-4A1B-8C2D-3E4F5A6B7C8D","when":"When a PDF lands in Downloads","isArrival":true,)"
      R"("work":"file it under Invoices","next":"2026-03-02T09:00:00Z","folder":"Downloads","whileClosed":false})";
  EXPECT_EQ(encodedText(summary), text);
  EXPECT_EQ(decodedFromText<RoutineSummary>(text), summary);
}

TEST(RoutineSummary, NextAndFolderAreLeftOutWhenAbsentAndEverythingElseIsRequired) {
  const RoutineSummary scheduled{routineID, "Every weekday at 9:00", false, "sum up my mail", std::nullopt,
                                 std::nullopt, true};
  const std::string text = encodedText(scheduled);
  EXPECT_EQ(text, R"({"id":"0F3B2C4D-5E6F-4A1B-8C2D-3E4F5A6B7C8D","when":"Every weekday at 9:00","isArrival":false,)"
                  R"("work":"sum up my mail","whileClosed":true})");
  EXPECT_EQ(decodedFromText<RoutineSummary>(
                R"({"id":"0F3B2C4D-5E6F-4A1B-8C2D-3E4F5A6B7C8D","when":"Every weekday at 9:00","isArrival":false,)"
                R"("work":"sum up my mail","next":null,"folder":null,"whileClosed":true})"),
            scheduled);
  for (const char* key : {"id", "when", "isArrival", "work", "whileClosed"}) {
    JSONValue::Object members = *JSONValue::parse(text).objectValue();
    members.erase(key);
    EXPECT_THROW(decoded<RoutineSummary>(JSONValue(members)), CodingError) << key;
  }
  EXPECT_THROW(decodedFromText<RoutineSummary>(R"({"id":"0F3B2C4D-5E6F-4A1B-8C2D-3E4F5A6B7C8D","when":"x",)"
                                               R"("isArrival":"yes","work":"y","whileClosed":true})"),
               CodingError);
}

TEST(RoutineSummary, SummariesCompareAndHashByEveryField) {
  const RoutineSummary a{routineID, "Every day at 8:00", false, "tidy my desktop", std::nullopt, std::nullopt, false};
  RoutineSummary closed = a;
  closed.whileClosed = true;
  RoutineSummary otherID = a;
  otherID.id = *UUID::fromString("11111111-2222-4333-8444-555555555555");
  const std::unordered_set<RoutineSummary> summaries{a, closed, otherID, a};
  EXPECT_EQ(summaries.size(), 3U);
}

}  // namespace
}  // namespace ostrin
