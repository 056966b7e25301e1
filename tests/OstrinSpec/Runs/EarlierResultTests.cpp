#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Runs/EarlierResult.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

Records batch(std::string kind, std::vector<JSONValue> items) {
  return Records{std::move(kind), std::move(items)};
}

EarlierResult result(std::optional<std::int64_t> step, std::string producer, std::vector<Records> records) {
  return EarlierResult{step, std::move(producer), Provenance::personal, std::move(records)};
}

TEST(Records, CodesAsKindAndItems) {
  const Records records = batch("events", {JSONValue::object({{"title", "Dentist"}, {"all day", false}}), 3, nullptr});
  const std::string text = encodedText(records);
  EXPECT_EQ(text, R"({"kind":"events","items":[{"all day":false,"title":"Dentist"},3,null]})");
  EXPECT_EQ(decodedFromText<Records>(text), records);
}

TEST(Records, ReadingNeedsBothKeysAndIgnoresOthers) {
  EXPECT_EQ(decodedFromText<Records>(R"({"kind":"events","items":[]})"), batch("events", {}));
  EXPECT_EQ(decodedFromText<Records>(R"({"items":["a"],"kind":"notes","from":"x"})"), batch("notes", {"a"}));
  const char* refused[] = {
      R"({"kind":"events"})",
      R"({"items":[]})",
      R"({"kind":"events","items":null})",
      R"({"kind":"events","items":{}})",
      R"({"kind":7,"items":[]})",
      R"(["events"])",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<Records>(text), CodingError) << text;
}

TEST(Records, EqualityAndHashingFollowKindAndItems) {
  const Records a = batch("notes", {JSONValue::object({{"id", "N1"}})});
  std::unordered_set<Records> set{a, batch("Notes", a.items), batch("notes", {}), batch("notes", {"N1"})};
  EXPECT_EQ(set.size(), 4U);
  EXPECT_TRUE(set.contains(batch("notes", {JSONValue::object({{"id", "N1"}})})));
}

TEST(EarlierResult, RecordsOfKindPairsEachBatchWithItsResultInOrder) {
  const Records notesA = batch("notes", {"first"});
  const Records drafts = batch("drafts", {"draft"});
  const Records notesB = batch("notes", {"second"});
  const Records notesC = batch("notes", {"third"});
  const EarlierResult one = result(0, "find_notes", {notesA, drafts});
  const EarlierResult two = result(std::nullopt, std::string(EarlierResult::kernelProducer), {notesB, notesC});
  const std::vector<EarlierResult> earlier{one, result(1, "find_photos", {batch("photos", {})}), two};

  struct Case {
    std::string kind;
    std::vector<std::pair<Records, EarlierResult>> expected;
  };
  const Case cases[] = {
      {"notes", {{notesA, one}, {notesB, two}, {notesC, two}}},
      {"drafts", {{drafts, one}}},
      {"Notes", {}},
      {"notes ", {}},
      {"mail", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(EarlierResult::recordsOfKind(c.kind, earlier), c.expected) << c.kind;
  EXPECT_TRUE(EarlierResult::recordsOfKind("notes", {}).empty());
}

TEST(EarlierResult, LatestSearchesFromTheEndAndSkipsEntriesWithoutAStep) {
  const EarlierResult first = result(2, "a", {});
  const EarlierResult engine = result(std::nullopt, "kernel", {});
  const EarlierResult third = result(2, "c", {});
  const std::vector<EarlierResult> earlier{first, engine, third};
  EXPECT_EQ(EarlierResult::latest(2, earlier), third);
  EXPECT_EQ(EarlierResult::latest(5, earlier), std::nullopt);
  EXPECT_EQ(EarlierResult::latest(0, {engine}), std::nullopt);
  EXPECT_EQ(EarlierResult::latest(2, {}), std::nullopt);
}

TEST(EarlierResult, EqualityAndHashingCoverEveryField) {
  const EarlierResult base = result(1, "read_page", {batch("web text", {"t"})});
  EarlierResult noStep = base;
  noStep.step.reset();
  EarlierResult otherProducer = base;
  otherProducer.producer = "look_up";
  EarlierResult otherProvenance = base;
  otherProvenance.provenance = Provenance::web;
  EarlierResult otherRecords = base;
  otherRecords.records.push_back(batch("evidence", {}));
  std::unordered_set<EarlierResult> set{base, noStep, otherProducer, otherProvenance, otherRecords};
  EXPECT_EQ(set.size(), 5U);
  EXPECT_TRUE(set.contains(result(1, "read_page", {batch("web text", {"t"})})));
  EXPECT_EQ(EarlierResult::kernelProducer, "kernel");
}

}  // namespace
}  // namespace ostrin
