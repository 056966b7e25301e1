#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Runs/Receipt.hpp"
#include "OstrinSpec/Tools/UndoError.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

const UUID firstId = *UUID::fromString("11111111-1111-4111-8111-111111111111");
const UUID secondId = *UUID::fromString("22222222-2222-4222-8222-222222222222");
const UUID receiptRunId = *UUID::fromString("6F9619FF-8B86-D011-B42D-00C04FC964FF");

Change change(const UUID& id, const char* path) {
  return {id, Change::Kind::created, path, std::nullopt, "Made it.", std::nullopt, std::nullopt, std::nullopt};
}

const std::vector<Change> twoChanges{change(firstId, "/home/ana/A"), change(secondId, "/home/ana/B")};

const char* const changesJSON =
    R"([{"id":"11111111-1111-4111-8111-111111111111","kind":"created","path":"/home/ana/A","summary":"Made it."},)"
    R"({"id":"22222222-2222-4222-8222-222222222222","kind":"created","path":"/home/ana/B","summary":"Made it."}])";

Receipt plainReceipt(bool undoable, std::optional<std::set<UUID>> restorable = std::nullopt) {
  return Receipt(Outcome::completed, "Made two folders.", twoChanges, undoable, std::move(restorable), 2, 1,
                 ModelUsage{120, 30}, 850, 0, {}, std::nullopt);
}

TEST(Receipt, RestorableDefaultsToEveryChangeOnlyWhenUndoable) {
  EXPECT_EQ(plainReceipt(true).restorable, (std::set<UUID>{firstId, secondId}));
  EXPECT_TRUE(plainReceipt(false).restorable.empty());
  EXPECT_EQ(plainReceipt(true, std::set<UUID>{secondId}).restorable, std::set<UUID>{secondId});
  EXPECT_TRUE(plainReceipt(true, std::set<UUID>{}).restorable.empty());
}

TEST(Receipt, WritesEveryKeyInOrderLeavingOutOnlyAnAbsentContext) {
  EXPECT_EQ(encodedText(plainReceipt(true)),
            std::string(R"({"outcome":"completed","answer":"Made two folders.","changes":)") + changesJSON +
                R"(,"undoable":true,"restorable":["11111111-1111-4111-8111-111111111111",)"
                R"("22222222-2222-4222-8222-222222222222"],"steps":2,"modelCalls":1,)"
                R"("usage":{"inputTokens":120,"outputTokens":30},"milliseconds":850,"egressCount":0,"sources":[]})");

  TurnContext context;
  context.request = "look up tides";
  context.run = receiptRunId;
  const Receipt full(Outcome::answered, "High tide is at 14:02.", {}, false, std::nullopt, 1, 2, ModelUsage{5, 6}, 1200,
                     3, {SourceLink{"Tides", "https://example.org/tides", "example.org"}}, context);
  const std::string text = encodedText(full);
  EXPECT_EQ(text, R"({"outcome":"answered","answer":"High tide is at 14:02.","changes":[],"undoable":false,)"
                  R"("restorable":[],"steps":1,"modelCalls":2,"usage":{"inputTokens":5,"outputTokens":6},)"
                  R"("milliseconds":1200,"egressCount":3,)"
                  R"("sources":[{"title":"Tides","address":"https://example.org/tides","site":"example.org"}],)"
                  R"("context":{"request":"look up tides","files":[],"apps":[],)"
                  R"("run":"6F9619FF-8B86-D011-B42D-00C04FC964FF","canUndo":false,"photos":[]}})");
  EXPECT_EQ(decodedFromText<Receipt>(text), full);
  EXPECT_EQ(decodedFromText<Receipt>(encodedText(plainReceipt(true))), plainReceipt(true));
}

std::string receiptJSON(const std::string& undoable, const std::string& extra = "") {
  return std::string(R"({"outcome":"partial","answer":"Done in part.","changes":)") + changesJSON + R"(,"undoable":)" +
         undoable +
         R"(,"steps":2,"modelCalls":0,"usage":{"inputTokens":0,"outputTokens":0},)"
         R"("milliseconds":10,"egressCount":0)" +
         extra + "}";
}

TEST(Receipt, OlderReceiptsReadWithRebuiltRestorableAndNoSources) {
  struct Case {
    const char* name;
    std::string json;
    std::set<UUID> restorable;
  };
  const Case cases[] = {
      {"undoable, no restorable", receiptJSON("true"), {firstId, secondId}},
      {"not undoable, no restorable", receiptJSON("false"), {}},
      {"a null restorable is rebuilt too", receiptJSON("true", R"(,"restorable":null)"), {firstId, secondId}},
      {"a written restorable is kept, in any order",
       receiptJSON("true", R"(,"restorable":["22222222-2222-4222-8222-222222222222"])"),
       {secondId}},
      {"an empty restorable stays empty", receiptJSON("true", R"(,"restorable":[])"), {}},
  };
  for (const auto& c : cases) {
    const auto receipt = decodedFromText<Receipt>(c.json);
    EXPECT_EQ(receipt.restorable, c.restorable) << c.name;
    EXPECT_TRUE(receipt.sources.empty()) << c.name;
    EXPECT_EQ(receipt.context, std::nullopt) << c.name;
    EXPECT_EQ(receipt.outcome, Outcome::partial) << c.name;
  }
}

TEST(Receipt, MissingOrWrongRequiredValuesFailToRead) {
  const std::string full = receiptJSON("true");
  const auto without = [&](const std::string& piece) {
    std::string text = full;
    const auto at = text.find(piece);
    EXPECT_NE(at, std::string::npos) << piece;
    return text.erase(at, piece.size());
  };
  const std::string cases[] = {
      without(R"(,"egressCount":0)"),
      without(R"("outcome":"partial",)"),
      without(R"(,"answer":"Done in part.")"),
      without(R"(,"steps":2)"),
      without(R"(,"modelCalls":0)"),
      without(R"(,"usage":{"inputTokens":0,"outputTokens":0})"),
      without(R"(,"milliseconds":10)"),
      without(R"(,"undoable":true)"),
      receiptJSON("\"yes\""),
      std::string(full).replace(full.find("partial"), 7, "Partial"),
      receiptJSON("true", R"(,"restorable":["not-a-uuid"])"),
      receiptJSON("true", R"(,"sources":[{"title":"t"}])"),
      receiptJSON("true", R"(,"context":{"request":"r"})"),
      R"({"outcome":"partial"})",
  };
  for (const auto& text : cases) EXPECT_THROW(decodedFromText<Receipt>(text), CodingError) << text;
}

TEST(Receipt, ComparesAndHashesOverEveryFieldTheContextIncluded) {
  Receipt withContext = plainReceipt(true);
  withContext.context = TurnContext{};
  Receipt otherUsage = plainReceipt(true);
  otherUsage.usage.outputTokens += 1;
  Receipt otherRestorable = plainReceipt(true, std::set<UUID>{firstId});
  const std::unordered_set<Receipt> receipts{plainReceipt(true), plainReceipt(true), withContext, otherUsage,
                                             otherRestorable};
  EXPECT_EQ(receipts.size(), 4U);
}

TEST(Outcome, CodesAsItsNameAndRefusesOthers) {
  const char* names[] = {"answered", "completed", "partial", "declined", "unable", "failed", "cancelled", "asked"};
  ASSERT_EQ(std::size(names), allCases<Outcome>().size());
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(encodedText(allCases<Outcome>()[i]), std::string("\"") + names[i] + "\"");
    EXPECT_EQ(fromString<Outcome>(names[i]), allCases<Outcome>()[i]);
  }
  EXPECT_THROW(decodedFromText<Outcome>(R"("done")"), CodingError);
}

TEST(UndoError, DescribesWhatWasAndWasNotPutBack) {
  using Reason = UndoError::Reason;
  const std::string trash(UndoError::trashEmptied);
  const Change one = change(firstId, "/home/ana/A");
  const Change other = change(secondId, "/home/ana/B");
  struct Case {
    const char* name;
    UndoError error;
    std::string description;
  };
  const Case cases[] = {
      {"only the emptied Trash", UndoError(Reason::incomplete, {}, {trash}), trash},
      {"only the emptied Trash, whatever the reason", UndoError(Reason::noRecord, {}, {trash, trash}), trash},
      {"the emptied Trash after something was put back", UndoError(Reason::incomplete, {one}, {trash}),
       "Put back 1 item. 1 change could not be put back: " + trash},
      {"repeats counted but said once", UndoError(Reason::incomplete, {one, other}, {"A.", "A."}),
       "Put back 2 items. 2 changes could not be put back: A."},
      {"nothing failed", UndoError(Reason::incomplete, {one}, {}), "Put back 1 item. 0 changes could not be put back."},
      {"nothing put back", UndoError(Reason::incomplete, {}, {"A.", "B.", "A."}),
       "Nothing was put back. 3 changes could not be put back: A. B."},
      {"a blank failure", UndoError(Reason::incomplete, {}, {""}),
       "Nothing was put back. 1 change could not be put back."},
      {"still running", UndoError(Reason::runStillActive, {one}, {"A."}),
       "Ostrin is still working on this request. Stop it, then undo."},
      {"no record, with a sentence",
       UndoError(Reason::noRecord, {}, {"Ostrin has no record of what that run changed, so nothing was put back."}),
       "Ostrin has no record of what that run changed, so nothing was put back."},
      {"no record, without sentences", UndoError(Reason::noRecord, {}, {}),
       "Ostrin has no record of what that request changed, so nothing was put back."},
      {"no record, a blank sentence", UndoError(Reason::noRecord, {}, {""}),
       "Ostrin has no record of what that request changed, so nothing was put back."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.description(), c.description) << c.name;
    EXPECT_STREQ(c.error.what(), c.description.c_str()) << c.name;
  }
}

TEST(UndoError, ComparesAndHashesByItsFields) {
  using Reason = UndoError::Reason;
  const UndoError error(Reason::incomplete, {change(firstId, "/a")}, {"A."});
  EXPECT_EQ(error, UndoError(Reason::incomplete, {change(firstId, "/a")}, {"A."}));
  EXPECT_NE(error, UndoError(Reason::noRecord, {change(firstId, "/a")}, {"A."}));
  EXPECT_NE(error, UndoError(Reason::incomplete, {}, {"A."}));
  EXPECT_NE(error, UndoError(Reason::incomplete, {change(firstId, "/a")}, {"A.", "A."}));
  EXPECT_EQ(std::hash<UndoError>{}(error),
            std::hash<UndoError>{}(UndoError(Reason::incomplete, {change(firstId, "/a")}, {"A."})));
  EXPECT_EQ(toString(Reason::runStillActive), "runStillActive");
  EXPECT_EQ(fromString<Reason>("noRecord"), Reason::noRecord);
}

}  // namespace
}  // namespace ostrin
