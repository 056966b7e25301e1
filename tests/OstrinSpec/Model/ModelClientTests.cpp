#include "OstrinSpec/Model/AbsentModelClient.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Language/Markdown.hpp"
#include "Platform/Files/ContentType.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

namespace ostrin {
namespace {

using platform::ContentType;

const ModelRequest anyRequest{"test", "", "Say hello.", std::nullopt, {}};

const char* const rosettaMessage = "The agent can’t run while Ostrin is opened with Rosetta.";

TEST(ModelClient, TokenEstimateIsAQuarterOfTheBytesRoundedUp) {
  struct Case {
    const char* text;
    std::int64_t tokens;
  };
  const Case cases[] = {
      {"", 0},      {"abc", 1}, {"abcd", 1}, {"abcde", 2}, {"é", 1}, {"日本語", 3},  // three characters, nine bytes
      {"ééééé", 3},                                                                  // five characters, ten bytes
  };
  AbsentModelClient client(AgentAvailability::needsAppleSilicon);
  for (const auto& c : cases) {
    EXPECT_EQ(ModelClient::estimatedTokenCount(c.text), c.tokens) << c.text;
    EXPECT_EQ(client.tokenCount(c.text), c.tokens) << c.text;
  }
}

TEST(AbsentModelClient, UnderRosettaSaysWhyAndFailsEveryRequestWithTheSteps) {
  AbsentModelClient client(AgentAvailability::underRosetta);
  EXPECT_EQ(client.describe(), ModelInfo("none", 0, false, rosettaMessage, AgentAvailability::underRosetta));

  const std::string steps =
      std::string(rosettaMessage) +
      " In Finder, choose Ostrin, then File ▸ Get Info, and turn off Open using Rosetta. Then open Ostrin again.";
  try {
    client.respond(anyRequest, {});
    FAIL() << "an absent model answered";
  } catch (const ModelError& error) {
    EXPECT_EQ(error, ModelError::unavailable(steps));
    EXPECT_EQ(error.what(), steps);
  }

  auto stream = client.stream(anyRequest);
  EXPECT_THROW(
      {
        try {
          stream.next();
        } catch (const ModelError& error) {
          EXPECT_EQ(error, ModelError::unavailable(steps));
          throw;
        }
      },
      ModelError);
  EXPECT_EQ(stream.next(), std::nullopt);
}

TEST(AbsentModelClient, EveryReasonDescribesWithItsMessageAndFailsWithItsAdvice) {
  for (const auto availability : allCases<AgentAvailability>()) {
    if (isReady(availability)) continue;
    AbsentModelClient client(availability);
    EXPECT_EQ(client.availability(), availability);
    const ModelInfo info = client.describe();
    EXPECT_EQ(info.name, "none");
    EXPECT_EQ(info.contextSize, 0);
    EXPECT_FALSE(info.isAvailable);
    EXPECT_EQ(info.unavailableReason, message(availability));
    EXPECT_EQ(info.availability, availability);
    try {
      client.respond(anyRequest, {});
      ADD_FAILURE() << toString(availability);
    } catch (const ModelError& error) {
      EXPECT_EQ(error, ModelError::unavailable(advice(availability))) << toString(availability);
    }
  }
}

TEST(AbsentModelClient, CannotBeMadeForAReadyModel) {
  EXPECT_THROW(AbsentModelClient(AgentAvailability::ready), std::invalid_argument);
}

TEST(ModelInfo, FullFormFillsAvailabilityThenReason) {
  using AA = AgentAvailability;
  struct Case {
    const char* name;
    ModelInfo info;
    AgentAvailability availability;
    std::optional<std::string> reason;
  };
  const Case cases[] = {
      {"unavailable, nothing given", ModelInfo("m", 4096, false), AA::unavailable,
       "Apple Intelligence isn’t available right now."},
      {"available, nothing given", ModelInfo("m", 4096, true), AA::ready, std::nullopt},
      {"unavailable with an availability", ModelInfo("m", 4096, false, std::nullopt, AA::gettingReady),
       AA::gettingReady, "Apple Intelligence is getting ready."},
      {"a given reason stays", ModelInfo("m", 4096, false, "Try later.", AA::gettingReady), AA::gettingReady,
       "Try later."},
      {"available with a reason keeps it", ModelInfo("m", 4096, true, "Slow today."), AA::ready, "Slow today."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.info.availability, c.availability) << c.name;
    EXPECT_EQ(c.info.unavailableReason, c.reason) << c.name;
  }
  EXPECT_EQ(ModelInfo(AA::notEligible),
            ModelInfo("none", 0, false, "The agent needs a Mac that runs Apple Intelligence.", AA::notEligible));
  EXPECT_NE(ModelInfo("m", 4096, true), ModelInfo("m", 4097, true));
  const std::unordered_set<ModelInfo> distinct{ModelInfo("m", 1, true), ModelInfo("m", 1, true),
                                               ModelInfo(AA::unavailable)};
  EXPECT_EQ(distinct.size(), 2U);
}

TEST(ModelUsage, AddsFieldByFieldAndCodesBothKeys) {
  EXPECT_EQ((ModelUsage{10, 5} + ModelUsage{3, 2}), (ModelUsage{13, 7}));
  ModelUsage total;
  total += ModelUsage{1, 2};
  total += ModelUsage{3, 4};
  EXPECT_EQ(total, (ModelUsage{4, 6}));

  EXPECT_EQ(encodedText(ModelUsage{1, 2}), R"({"inputTokens":1,"outputTokens":2})");
  EXPECT_EQ(decodedFromText<ModelUsage>(R"({"outputTokens":2,"inputTokens":1})"), (ModelUsage{1, 2}));
  for (const char* text :
       {R"({"inputTokens":1})", R"({"outputTokens":2})", R"({"inputTokens":"1","outputTokens":2})",
        R"({"inputTokens":1,"outputTokens":null})", R"({"inputTokens":1.5,"outputTokens":2})", "[]"}) {
    EXPECT_THROW(decodedFromText<ModelUsage>(text), CodingError) << text;
  }
}

TEST(ModelError, CasesCompareByPayloadAndDescribeThemselves) {
  struct Case {
    ModelError error;
    const char* text;
  };
  const Case cases[] = {
      {ModelError::unavailable("Turn on Apple Intelligence to use the agent."),
       "Turn on Apple Intelligence to use the agent."},
      {ModelError::contextExceeded(4096, 5000), "The request takes 5000 tokens, more than the model’s limit of 4096."},
      {ModelError::refused("I can’t help with that."), "I can’t help with that."},
      {ModelError::guardrail("Unsafe content was detected."), "Unsafe content was detected."},
      {ModelError::malformed("The answer is not valid JSON."), "The answer is not valid JSON."},
      {ModelError::truncated(256), "The answer was cut off at 256 tokens."},
      {ModelError::other("The connection was lost."), "The connection was lost."},
      {ModelError::rateLimited(), "The model is busy with other requests. Try again in a moment."},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_STREQ(cases[i].error.what(), cases[i].text);
    for (std::size_t j = 0; j < std::size(cases); ++j) EXPECT_EQ(cases[i].error == cases[j].error, i == j);
  }
  EXPECT_NE(ModelError::contextExceeded(4096, 5000), ModelError::contextExceeded(4096, 5001));
  EXPECT_EQ(ModelError::rateLimited(), ModelError::rateLimited());
  // The same text under two cases is two different failures.
  EXPECT_NE(ModelError::refused("No."), ModelError::guardrail("No."));
  ASSERT_TRUE(ModelError::contextExceeded(10, 11).is<ModelError::ContextExceeded>());
  EXPECT_EQ(ModelError::contextExceeded(10, 11).as<ModelError::ContextExceeded>()->count, 11);
}

TEST(Markdown, MarkdownIsTheDeclaredTypeOrAnUndeclaredMarkdownEnding) {
  struct Case {
    const char* identifier;
    bool markdown;
  };
  const Case cases[] = {
      {"net.daringfireball.markdown", true},
      {"dyn.ext.4d44", true},              // "MD"
      {"dyn.ext.6d61726b646f776e", true},  // "markdown"
      {"dyn.ext.4d61526b446f776e", true},  // "MaRkDoWn"
      {"dyn.ext.747874", false},           // "txt"
      {"dyn.ext.6d6478", false},           // "mdx"
      {"public.plain-text", false},
      {"public.utf8-plain-text", false},
      {"public.data", false},
  };
  for (const auto& c : cases) {
    const auto type = ContentType::withIdentifier(c.identifier);
    ASSERT_TRUE(type) << c.identifier;
    EXPECT_EQ(Markdown::isMarkdownType(*type), c.markdown) << c.identifier;
  }
  EXPECT_TRUE(Markdown::isMarkdownType(*ContentType::forFilenameExtension("Markdown")));
}

TEST(Markdown, TextLikeByConformanceOrAsMarkdownForTheTextTypes) {
  const ContentType declared = *ContentType::withIdentifier("net.daringfireball.markdown");
  const ContentType undeclared = *ContentType::withIdentifier("dyn.ext.6d64");
  const ContentType otherEnding = *ContentType::forFilenameExtension("xyz");
  struct Case {
    const char* name;
    ContentType type;
    ContentType asked;
    bool textLike;
  };
  const Case cases[] = {
      {"Markdown as plain text", declared, ContentType::plainText(), true},
      {"Markdown as UTF-8 text, which it does not declare", declared, ContentType::utf8PlainText(), true},
      {"Markdown as an image", declared, ContentType::image(), false},
      {"undeclared Markdown as plain text", undeclared, ContentType::plainText(), true},
      {"undeclared Markdown as UTF-8 text", undeclared, ContentType::utf8PlainText(), true},
      {"undeclared Markdown as text", undeclared, ContentType::text(), true},
      {"undeclared Markdown as content", undeclared, ContentType::content(), true},
      {"undeclared Markdown as data", undeclared, ContentType::data(), true},
      {"undeclared Markdown as an item", undeclared, ContentType::item(), true},
      {"undeclared Markdown as an image", undeclared, ContentType::image(), false},
      {"plain text as text, by conformance", ContentType::plainText(), ContentType::text(), true},
      {"plain text as UTF-8 text", ContentType::plainText(), ContentType::utf8PlainText(), false},
      {"an unknown ending as data", otherEnding, ContentType::data(), true},
      {"an unknown ending as text", otherEnding, ContentType::text(), false},
      {"an image as plain text", ContentType::image(), ContentType::plainText(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Markdown::isTextLike(c.type, c.asked), c.textLike) << c.name;
}

}  // namespace
}  // namespace ostrin
