#include "OstrinTools/Web/WebSearchTool.hpp"

#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Network/WebSearching.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ostrin::tools {
namespace {

using Kind = ToolFailure::Kind;

// Gives the results it holds, or throws what it is told, and keeps what it
// was asked.
class HeldSearch final : public WebSearching {
 public:
  std::optional<std::string> reason;
  std::vector<WebResult> results;
  std::function<void()> fail;
  std::vector<std::pair<std::string, std::int64_t>> asked;

  std::optional<std::string> unreadyReason(std::stop_token) override { return reason; }
  std::vector<WebResult> search(const std::string& words, std::int64_t limit, const std::optional<UUID>&,
                                std::stop_token) override {
    asked.emplace_back(words, limit);
    if (fail) fail();
    return results;
  }
};

class WebSearchToolTest : public testing::Test {
 protected:
  ToolContext context(bool withSearch = true) const {
    return ToolContext(UUID::random(), Scope("/home/ana", {"/home/ana/Documents"}, {}, "/s/Holding"),
                       withSearch ? search : nullptr);
  }
  static ToolCall call(JSONValue query) { return ToolCall{"web_search", {{"query", std::move(query)}}}; }
  ToolFailure failureOf(const ToolCall& made, const ToolContext& in) {
    try {
      tool.run(made, in, {});
    } catch (const ToolFailure& failure) {
      return failure;
    }
    ADD_FAILURE() << "no failure";
    return ToolFailure(Kind::declined, "");
  }

  std::shared_ptr<HeldSearch> search = std::make_shared<HeldSearch>();
  WebSearchTool tool{6};
};

TEST_F(WebSearchToolTest, SearchesTheWordsJoinedAndListsTheKeptResults) {
  for (int i = 1; i <= 10; ++i)
    search->results.push_back(
        WebResult{"Title " + std::to_string(i), "https://r.example/" + std::to_string(i), "Snippet"});
  search->results[0] = WebResult{" Two\nlines\r\n ", "https://r.example/1", "\tsnip\u2028pet "};
  const ToolResult result = tool.run(call("  tea \n  prices   now "), context(), {});
  EXPECT_EQ(search->asked.back(), (std::pair<std::string, std::int64_t>{"tea prices now", 6}));
  EXPECT_EQ(result.digest, "The web search for \"tea prices now\" returned 6 results.");
  EXPECT_EQ(result.count, 6);
  ASSERT_TRUE(result.detail);
  EXPECT_TRUE(result.detail->starts_with("1. Two lines\n   https://r.example/1\n   snip pet\n2. Title 2\n"))
      << *result.detail;
  EXPECT_TRUE(result.detail->ends_with("6. Title 6\n   https://r.example/6\n   Snippet"));
  ASSERT_TRUE(result.data);
  EXPECT_EQ(result.data->member("total")->intValue(), 6);
  EXPECT_EQ(*result.data->member("results")->arrayValue()->front().member("title")->stringValue(), "Two lines");
  EXPECT_TRUE(result.changes.empty());

  search->results.resize(1);
  EXPECT_EQ(tool.run(call(42), context(), {}).digest, "The web search for \"42\" returned 1 result.");
  search->results.clear();
  const ToolResult none = tool.run(call("nothing"), context(), {});
  EXPECT_EQ(none.digest, "The web search for \"nothing\" returned no results.");
  EXPECT_EQ(none.detail, std::nullopt);
  EXPECT_EQ(none.data, JSONValue::object({{"query", "nothing"}, {"total", 0}, {"results", JSONValue::Array{}}}));
  EXPECT_EQ(tool.run(call(std::string(200, 'a')), context(), {}).count, 0) << "200 characters are searched";
}

TEST_F(WebSearchToolTest, CutsTheWordsAtEveryKindOfWhiteSpace) {
  // No-break, ideographic, em and thin spaces and a paragraph break are white
  // space too; "é" and "日本" keep their bytes.
  tool.run(call("\u00A0caf\u00E9\u3000\u65E5\u672C\u2003\u2009prices\u2029now\u00A0"), context(), {});
  EXPECT_EQ(search->asked.back().first, "caf\u00E9 \u65E5\u672C prices now");
  EXPECT_EQ(failureOf(call("\u00A0\u3000"), context()).kind, Kind::invalid) << "white space alone is no words";
}

TEST_F(WebSearchToolTest, RefusesBadCallsBeforeAnythingIsSent) {
  struct Case {
    ToolCall made;
    bool withSearch;
    Kind kind;
    std::string message;
  };
  const Case cases[] = {
      {call(""), true, Kind::invalid,
       "web_search needs query. query: The search words, taken only from what the user typed."},
      {call(std::string(201, 'a')), true, Kind::invalid,
       "The search query is 201 characters long. A query is a few words from the user's request, at most 200 "
       "characters. Shorten it."},
      {call("tea"), false, Kind::precondition,
       "Web search is not connected in this session, so nothing was sent. Tell the user the web could not be "
       "searched; do not answer from memory as if it had been."},
  };
  for (const Case& c : cases) {
    const ToolFailure failure = failureOf(c.made, context(c.withSearch));
    EXPECT_EQ(failure.kind, c.kind) << c.message;
    EXPECT_EQ(failure.message, c.message);
  }
  EXPECT_EQ(failureOf(call(4.5), context()).kind, Kind::invalid);
  EXPECT_EQ(failureOf(ToolCall{"web_search", {{"query", "tea"}, {"extra", 1}}}, context()).kind, Kind::invalid);
  EXPECT_TRUE(search->asked.empty());
}

TEST_F(WebSearchToolTest, PlansNothingAndSaysWhySearchIsNotReady) {
  EXPECT_TRUE(tool.plan(call("tea"), context(), {}).empty());
  search->reason = "No relay is set up.";
  try {
    tool.plan(call("tea"), context(), {});
    FAIL() << "an unready search was planned";
  } catch (const ToolFailure& failure) {
    EXPECT_EQ(failure, ToolFailure(Kind::unavailable, "No relay is set up."));
  }
  EXPECT_TRUE(search->asked.empty());
}

TEST_F(WebSearchToolTest, ReportsAFailedSearch) {
  search->fail = [] { throw ToolFailure(Kind::transient, "The relay is busy."); };
  EXPECT_EQ(failureOf(call("tea"), context()), ToolFailure(Kind::transient, "The relay is busy."));
  search->fail = [] { throw std::runtime_error("Something broke."); };
  EXPECT_EQ(failureOf(call("tea"), context()),
            ToolFailure(Kind::refused, "The search for \"tea\" was not carried out: Something broke. Tell the user; "
                                       "do not retry with different words."));
  search->fail = [] { throw Cancellation(); };
  EXPECT_THROW(tool.run(call("tea"), context(), {}), Cancellation);
  EXPECT_EQ(WebSearchTool(0).resultCount(), 1);
  EXPECT_EQ(WebSearchTool(25).resultCount(), 20);
}

}  // namespace
}  // namespace ostrin::tools
