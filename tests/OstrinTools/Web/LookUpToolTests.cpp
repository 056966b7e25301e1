#include "OstrinTools/Web/LookUpTool.hpp"

#include "OstrinSpec/Network/FactLooking.hpp"
#include "OstrinSpec/Network/WebText.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ostrin::tools {
namespace {

using Kind = ToolFailure::Kind;

class HeldFacts final : public FactLooking {
 public:
  std::vector<FactResult> facts;
  std::function<void()> fail;
  std::vector<std::pair<std::string, std::int64_t>> asked;

  std::vector<FactResult> lookUp(const std::string& query, std::int64_t limit, const std::optional<UUID>&,
                                 std::stop_token) override {
    asked.emplace_back(query, limit);
    if (fail) fail();
    return facts;
  }
};

const Date readAt = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + std::chrono::hours(9);
const FactResult mercury{"Mercury (planet)", "Smallest planet", "Mercury is the closest planet.\nIt is small.",
                         "https://en.example/Mercury", "Wikipedia", WebImage{{1}, 2, 1, "https://up.example/m.jpg"}};
const FactResult element{"Mercury", "", "Mercury is an element.", "https://en.example/Hg", "Wikipedia", std::nullopt};
const FactResult god{"Mercury", "Roman god", "", "https://data.example/wiki/Q1", "Wikidata", std::nullopt};

class LookUpToolTest : public testing::Test {
 protected:
  ToolContext context(bool withFacts = true) const {
    return ToolContext(UUID::random(), Scope("/home/ana", {"/home/ana/Documents"}, {}, "/s/Holding"), nullptr, nullptr,
                       nullptr, nullptr, nullptr, withFacts ? facts : nullptr);
  }
  static ToolCall call(JSONValue topic) { return ToolCall{"look_up", {{"topic", std::move(topic)}}}; }
  ToolFailure failureOf(const ToolCall& made, const ToolContext& in) {
    try {
      tool.run(made, in, {});
    } catch (const ToolFailure& failure) {
      return failure;
    }
    ADD_FAILURE() << "no failure";
    return ToolFailure(Kind::declined, "");
  }

  std::shared_ptr<HeldFacts> facts = std::make_shared<HeldFacts>();
  LookUpTool tool{3, [] { return readAt; }};
};

TEST_F(LookUpToolTest, ListsTheFactsWithTheirSourcesAndShowsTheFirst) {
  facts->facts = {mercury, element, god};
  const ToolResult result = tool.run(call(" planet\n mercury "), context(), {});
  EXPECT_EQ(facts->asked.back(), (std::pair<std::string, std::int64_t>{"planet mercury", 3}));
  EXPECT_EQ(result.digest,
            "Wikidata and Wikipedia has 3 entries for \"planet mercury\": Mercury (planet), Mercury, Mercury.");
  EXPECT_EQ(result.detail,
            "Mercury (planet): Smallest planet\nMercury is the closest planet.\nIt is small.\nSource: Wikipedia, "
            "https://en.example/Mercury\n\nMercury\nMercury is an element.\nSource: Wikipedia, https://en.example/Hg"
            "\n\nMercury: Roman god\nSource: Wikidata, https://data.example/wiki/Q1");
  EXPECT_EQ(result.count, 3);
  EXPECT_EQ(result.rich, RichResult{RichResult::Fact{mercury}});
  EXPECT_EQ(*result.data->member("attribution")->stringValue(), "Wikipedia, https://en.example/Mercury");
  ASSERT_EQ(result.records.size(), 1u);
  ASSERT_EQ(result.records[0].items.size(), 3u);
  EXPECT_EQ(WebText::fromJSON(result.records[0].items[2]),
            (WebText{"Mercury", "https://data.example/wiki/Q1", "Wikidata", WebText::Part::entry, "Roman god",
                     WebText::readStamp(readAt), "Roman god"}));
  EXPECT_EQ(WebText::fromJSON(result.records[0].items[1])->part, WebText::Part::opening);

  facts->facts = {god};
  EXPECT_EQ(tool.run(call("mercury"), context(), {}).digest, "Wikidata has 1 entry for \"mercury\": Mercury.");
  facts->facts.clear();
  const ToolResult none = tool.run(call("zzz"), context(), {});
  EXPECT_EQ(none.digest, "Wikipedia and Wikidata have nothing on \"zzz\".");
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.rich, std::nullopt);
  EXPECT_TRUE(none.records.empty());
}

TEST_F(LookUpToolTest, RefusesBadCallsBeforeAnythingIsSent) {
  EXPECT_EQ(failureOf(call(std::string(230, 'a')), context()),
            ToolFailure(Kind::invalid, "The topic is 230 characters long. It is a few words from the user's request, "
                                       "at most 200 characters. Shorten it."));
  EXPECT_EQ(failureOf(call(""), context()),
            ToolFailure(Kind::invalid, "look_up needs topic. topic: What to look up, taken only from what the user "
                                       "typed."));
  const ToolFailure missing(Kind::unavailable, "Looking things up is not connected in this session, so nothing was sent.");
  EXPECT_EQ(failureOf(call("tea"), context(false)), missing);
  EXPECT_THROW(tool.plan(call("tea"), context(false), {}), ToolFailure);
  EXPECT_TRUE(tool.plan(call("tea"), context(), {}).empty());
  EXPECT_TRUE(facts->asked.empty());
}

TEST_F(LookUpToolTest, ReportsAFailedLookUp) {
  facts->fail = [] { throw std::runtime_error("Wikipedia answered with an error (x)."); };
  EXPECT_EQ(failureOf(call("tea"), context()),
            ToolFailure(Kind::refused, "The lookup of \"tea\" was not carried out: Wikipedia answered with an error "
                                       "(x). Tell the user; do not retry with different words."));
  EXPECT_EQ(LookUpTool(9, [] { return readAt; }).resultCount(), 5);
}

}  // namespace
}  // namespace ostrin::tools
