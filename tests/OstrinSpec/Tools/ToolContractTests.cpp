#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Tools/Effect.hpp"
#include "OstrinSpec/Tools/ParameterRole.hpp"
#include "OstrinSpec/Tools/RiskTier.hpp"
#include "OstrinSpec/Tools/ToolCall.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinSpec/Tools/ToolParameter.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

TEST(RiskTier, CodesAsItsIntegerAndIsOrderedByIt) {
  for (const RiskTier tier : allRiskTiers) {
    EXPECT_EQ(encodedText(tier), std::to_string(rawValue(tier)));
    EXPECT_EQ(decodedFromText<RiskTier>(encodedText(tier)), tier);
  }
  EXPECT_EQ(encodedText(RiskTier::outward), "3");
  EXPECT_LT(RiskTier::read, RiskTier::outward);
  EXPECT_GT(RiskTier::forbidden, RiskTier::destructive);
  EXPECT_TRUE(std::is_sorted(allRiskTiers.begin(), allRiskTiers.end()));
  EXPECT_EQ(riskTierFromRawValue(2), RiskTier::destructive);
  for (const char* refused : {"5", "-1", "1.5", "\"read\"", "null"}) {
    EXPECT_THROW(decodedFromText<RiskTier>(refused), CodingError) << refused;
  }
  EXPECT_EQ(riskTierFromRawValue(5), std::nullopt);
  EXPECT_EQ(riskTierFromRawValue(-1), std::nullopt);
}

TEST(ToolEnumerations, ReadOnlyTheirOwnRawTexts) {
  EXPECT_EQ(decodedFromText<Effect>(R"("network")"), Effect::network);
  EXPECT_EQ(encodedText(Effect::controls), R"("controls")");
  EXPECT_THROW(decodedFromText<Effect>(R"("write")"), CodingError);
  EXPECT_EQ(decodedFromText<ParameterRole>(R"("existingFolder")"), ParameterRole::existingFolder);
  EXPECT_EQ(encodedText(ParameterRole::when), R"("when")");
  EXPECT_THROW(decodedFromText<ParameterRole>(R"("ExistingFolder")"), CodingError);
  EXPECT_EQ(fromString<ToolFailure::Kind>("transient"), ToolFailure::Kind::transient);
  EXPECT_EQ(toString(ToolFailure::Kind::notFound), "notFound");
  EXPECT_EQ(fromString<ToolFailure::Kind>("missing"), std::nullopt);
}

TEST(ToolCall, CodesToolThenArgumentsAndReadsBack) {
  const ToolCall call{"move_files",
                      {{"to", "Documents/Old"}, {"paths", JSONValue::array({"a.txt", "b.txt"})}, {"force", false}}};
  const std::string text = encodedText(call);
  EXPECT_EQ(text,
            R"({"tool":"move_files","arguments":{"force":false,"paths":["a.txt","b.txt"],"to":"Documents/Old"}})");
  EXPECT_EQ(decodedFromText<ToolCall>(text), call);
  EXPECT_EQ(decodedFromText<ToolCall>(R"({"arguments":{},"tool":"mac_status"})"), (ToolCall{"mac_status", {}}));
  for (const char* refused : {R"({"tool":"mac_status"})", R"({"arguments":{}})", R"({"tool":"x","arguments":[]})"}) {
    EXPECT_THROW(decodedFromText<ToolCall>(refused), CodingError) << refused;
  }
  std::unordered_set<ToolCall> calls{call, ToolCall{"move_files", {}}, call};
  EXPECT_EQ(calls.size(), 2U);
}

TEST(ToolFailure, IsAnErrorThatComparesByKindAndMessage) {
  const ToolFailure failure(ToolFailure::Kind::refused, "Notes is outside the allowed folders.");
  try {
    throw failure;
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Notes is outside the allowed folders.");
  }
  EXPECT_EQ(failure, ToolFailure(ToolFailure::Kind::refused, "Notes is outside the allowed folders."));
  EXPECT_NE(failure, ToolFailure(ToolFailure::Kind::invalid, "Notes is outside the allowed folders."));
  EXPECT_EQ(std::hash<ToolFailure>{}(failure),
            std::hash<ToolFailure>{}(ToolFailure(ToolFailure::Kind::refused, failure.message)));
}

TEST(ToolParameter, EveryFieldCounts) {
  const ToolParameter base{"path", "The file to read.", ParameterRole::existingFile, false, false, false, {}};
  ToolParameter leaves = base;
  leaves.leavesDevice = true;
  ToolParameter withOptions = base;
  withOptions.options = {"a", "b"};
  std::unordered_set<ToolParameter> parameters{base, leaves, withOptions, base};
  EXPECT_EQ(parameters.size(), 3U);
  EXPECT_NE(base, leaves);
}

}  // namespace
}  // namespace ostrin
