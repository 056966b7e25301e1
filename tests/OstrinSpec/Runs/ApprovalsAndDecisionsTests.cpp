#include "OstrinSpec/Runs/ApprovalRequest.hpp"
#include "OstrinSpec/Runs/AttachedText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Runs/Chip.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Runs/DecisionRecord.hpp"
#include "OstrinSpec/Runs/PlanStep.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace ostrin {
namespace {

const UUID requestID = *UUID::fromString("6F9619FF-8B86-D011-B42D-00C04FC964FF");
const UUID changeID = *UUID::fromString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

std::string failureOf(std::string_view text) {
  try {
    decodedFromText<ApprovalRequest>(text);
  } catch (const CodingError& error) {
    return error.path();
  }
  return "decoded";
}

TEST(ApprovalRequest, WritesOnlyTheFieldsItHoldsAndAlwaysItsDisclosures) {
  ApprovalRequest bare{requestID,    RiskTier::outward, "Use the internet for this?",
                       {},           std::nullopt,      "Allow",
                       false,        std::nullopt,      std::nullopt,
                       std::nullopt, std::nullopt,      {},
                       std::nullopt};
  ApprovalRequest full{requestID,
                       RiskTier::destructive,
                       "Move 1 file to the Trash?",
                       {{changeID, Change::Kind::trashed, "/home/ana/a.txt", std::nullopt, "Moved a.txt to the Trash.",
                         12, std::nullopt, false}},
                       "a.txt",
                       "Continue",
                       true,
                       "You asked to delete it.",
                       2,
                       "Don’t Allow",
                       "It stays in the Trash until you empty it.",
                       {{Outbound::Service::wikipedia, "Wikipedia", "ada lovelace", std::nullopt, std::nullopt}},
                       "Whoever receives it sees this Mac’s IP address."};
  struct Case {
    ApprovalRequest request;
    std::string text;
  };
  const Case cases[] = {
      {bare, R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","tier":3,"title":"Use the internet for this?",)"
             R"("changes":[],"confirmLabel":"Allow","undoable":false,"outbound":[]})"},
      {full, R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","tier":2,"title":"Move 1 file to the Trash?",)"
             R"("changes":[{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","kind":"trashed","path":"/home/ana/a.txt",)"
             R"("summary":"Moved a.txt to the Trash.","bytes":12,"isFolder":false}],"payload":"a.txt",)"
             R"("confirmLabel":"Continue","undoable":true,"reason":"You asked to delete it.","step":2,)"
             R"("declineLabel":"Don’t Allow","note":"It stays in the Trash until you empty it.",)"
             R"("outbound":[{"service":"wikipedia","destination":"Wikipedia","words":"ada lovelace"}],)"
             R"("whoSeesAddress":"Whoever receives it sees this Mac’s IP address."})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodedText(c.request), c.text);
    EXPECT_EQ(decodedFromText<ApprovalRequest>(c.text), c.request) << c.text;
  }
}

TEST(ApprovalRequest, ReadsOlderDataAndRefusesWhatLacksARequiredKey) {
  const ApprovalRequest read = decodedFromText<ApprovalRequest>(
      R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","tier":0,"title":"Open it?","changes":[],)"
      R"("confirmLabel":"Open","undoable":true,"step":null,"extra":1})");
  EXPECT_EQ(read.id, requestID);
  EXPECT_TRUE(read.outbound.empty());
  EXPECT_EQ(read.step, std::nullopt);
  EXPECT_EQ(read.payload, std::nullopt);

  struct Case {
    const char* text;
    const char* failingKey;
  };
  const Case refused[] = {
      {R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","tier":0,"title":"t","changes":[],"undoable":true})",
       "confirmLabel"},
      {R"({"tier":0,"title":"t","changes":[],"confirmLabel":"OK","undoable":true})", "id"},
      {R"({"id":"not an id","tier":0,"title":"t","changes":[],"confirmLabel":"OK","undoable":true})", "id"},
      {R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","tier":7,"title":"t","changes":[],"confirmLabel":"OK",)"
       R"("undoable":true})",
       "tier"},
      {R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","tier":0,"title":"t","confirmLabel":"OK","undoable":true})",
       "changes"},
      {R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","tier":0,"title":"t","changes":[],"confirmLabel":"OK",)"
       R"("undoable":"yes"})",
       "undoable"},
      {R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","tier":0,"title":"t","changes":[],"confirmLabel":"OK",)"
       R"("undoable":true,"step":"2"})",
       "step"},
  };
  for (const auto& c : refused) EXPECT_EQ(failureOf(c.text), c.failingKey) << c.text;
}

TEST(DecisionRecord, CodesEveryFieldAndReadsOnlyKnownSourcesAndVerdicts) {
  const DecisionRecord record{"intent", "find_files", 0.25, DecisionRecord::Source::model, Verdict::confirm, 840};
  const std::string text =
      R"({"question":"intent","answer":"find_files","confidence":0.25,"source":"model","verdict":"confirm",)"
      R"("milliseconds":840})";
  EXPECT_EQ(encodedText(record), text);
  EXPECT_EQ(decodedFromText<DecisionRecord>(text), record);
  const DecisionRecord byRule{"risk", "0", 1, DecisionRecord::Source::rule, Verdict::act, 0};
  EXPECT_EQ(encodedText(byRule),
            R"({"question":"risk","answer":"0","confidence":1,"source":"rule","verdict":"act","milliseconds":0})");
  for (const char* refused : {
           R"({"question":"q","answer":"a","confidence":1,"source":"code","verdict":"act","milliseconds":0})",
           R"({"question":"q","answer":"a","confidence":1,"source":"rule","verdict":"proceed","milliseconds":0})",
           R"({"question":"q","answer":"a","confidence":1,"source":"rule","verdict":"act"})",
           R"({"question":"q","answer":"a","confidence":"high","source":"rule","verdict":"act","milliseconds":0})",
       }) {
    EXPECT_THROW(decodedFromText<DecisionRecord>(refused), CodingError) << refused;
  }
  EXPECT_EQ(fromString<DecisionRecord::Source>("model"), DecisionRecord::Source::model);
  EXPECT_EQ(fromString<DecisionRecord::Source>("Model"), std::nullopt);
}

TEST(DecisionRecord, ANaNConfidenceIsNotEqualToItself) {
  DecisionRecord record{
      "q", "a", std::numeric_limits<double>::quiet_NaN(), DecisionRecord::Source::model, Verdict::escalate, 5};
  EXPECT_NE(record, record);
  // Stored records hold numbers only.
  EXPECT_THROW(encodedText(record), CodingError);
}

TEST(PlanStepAndChip, CodeTheirFieldsInOrder) {
  const PlanStep step{1, "move_files", "files", "Move 3 files to Archive", RiskTier::reversibleWrite};
  const std::string stepText =
      R"({"index":1,"tool":"move_files","domain":"files","sentence":"Move 3 files to Archive","tier":1})";
  EXPECT_EQ(encodedText(step), stepText);
  EXPECT_EQ(decodedFromText<PlanStep>(stepText), step);
  EXPECT_THROW(decodedFromText<PlanStep>(R"({"index":1,"tool":"t","domain":"d","sentence":"s","tier":"read"})"),
               CodingError);

  const Chip chip{"Kind", "Find files"};
  EXPECT_EQ(encodedText(chip), R"({"label":"Kind","value":"Find files"})");
  EXPECT_EQ(decodedFromText<Chip>(R"({"value":"Find files","label":"Kind"})"), chip);
  EXPECT_THROW(decodedFromText<Chip>(R"({"label":"Kind"})"), CodingError);

  PlanStep riskier = step;
  riskier.tier = RiskTier::destructive;
  std::unordered_set<PlanStep> steps{step, riskier, step};
  EXPECT_TRUE(steps.contains(riskier));
  EXPECT_NE(step, riskier);
}

TEST(AttachedText, NamesWhereItCameFrom) {
  struct Case {
    std::optional<std::string> source;
    const char* origin;
  };
  const Case cases[] = {
      {"Safari", "the text selected in Safari"},
      {"TextEdit — Notes", "the text selected in TextEdit — Notes"},
      {std::nullopt, "the text selected in another app"},
  };
  for (const auto& c : cases) EXPECT_EQ((AttachedText{"x", c.source}.origin()), c.origin);
}

TEST(AttachedText, ARunReadsItTrimmedAndCutToTheLimit) {
  const std::string long50000(50000, 'a');
  // "é" written as "e" and a combining accent is one character.
  std::string accented;
  for (std::size_t i = 0; i < AttachedText::limit + 10; ++i) accented += "e\u0301";
  struct Case {
    std::string text;
    std::string read;
  };
  const Case cases[] = {
      {"  \n" + long50000 + "\t\n ", long50000.substr(0, AttachedText::limit)},
      {" \n a short selection\n\n", "a short selection"},
      {"\u00A0keep inner\nlines\u2028", "keep inner\nlines"},
      {accented, accented.substr(0, AttachedText::limit * 3)},
      {"\n \n", ""},
  };
  for (const auto& c : cases) {
    const std::string read = AttachedText{c.text, std::nullopt}.limitedText();
    EXPECT_EQ(read, c.read);
  }
}

TEST(AttachedText, CodesItsSourceOnlyWhenKnown) {
  EXPECT_EQ(encodedText(AttachedText{"hello", std::nullopt}), R"({"text":"hello"})");
  EXPECT_EQ(encodedText(AttachedText{"hello", "Mail"}), R"({"text":"hello","source":"Mail"})");
  EXPECT_EQ(decodedFromText<AttachedText>(R"({"text":"hello","source":null})"), (AttachedText{"hello", std::nullopt}));
  EXPECT_THROW(decodedFromText<AttachedText>(R"({"source":"Mail"})"), CodingError);
}

}  // namespace
}  // namespace ostrin
