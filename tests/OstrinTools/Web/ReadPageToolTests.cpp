#include "OstrinTools/Web/ReadPageTool.hpp"

#include "OstrinSpec/Network/PageReading.hpp"
#include "OstrinSpec/Network/WebText.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ostrin::tools {
namespace {

using Kind = ToolFailure::Kind;

// Gives the page it holds, or throws what it is told, and keeps what it was
// asked.
class HeldPages final : public PageReading {
 public:
  PageText page{"https://news.example.org/a", " Tea \n", "Tea is a drink."};
  std::function<void()> fail;
  std::vector<std::pair<std::string, std::int64_t>> asked;

  PageText read(const std::string& url, std::int64_t limit, const std::optional<UUID>&, std::stop_token) override {
    asked.emplace_back(url, limit);
    if (fail) fail();
    return page;
  }
};

const Date pageReadAt = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + std::chrono::hours(9);

class ReadPageToolTest : public testing::Test {
 protected:
  ToolContext context(bool withPages = true) const {
    return ToolContext(UUID::random(), Scope("/home/ana", {"/home/ana/Documents"}, {}, "/s/Holding"), nullptr,
                       withPages ? pages : nullptr);
  }
  static ToolCall call(JSONValue url) { return ToolCall{"read_page", {{"url", std::move(url)}}}; }
  ToolFailure failureOf(const ToolCall& made, const ToolContext& in) {
    try {
      tool.run(made, in, {});
    } catch (const ToolFailure& failure) {
      return failure;
    }
    ADD_FAILURE() << "no failure";
    return ToolFailure(Kind::declined, "");
  }

  std::shared_ptr<HeldPages> pages = std::make_shared<HeldPages>();
  ReadPageTool tool{20, [] { return pageReadAt; }};
};

TEST_F(ReadPageToolTest, ReadsThePageAndHandsOnAnExcerptAsAWebText) {
  const ToolResult result = tool.run(call("news.example.org/a?b=1"), context(), {});
  EXPECT_EQ(pages->asked.back(), (std::pair<std::string, std::int64_t>{"https://news.example.org/a?b=1", 20}));
  EXPECT_EQ(result.digest, "Read \"Tea\" (news.example.org): 15 characters of text.");
  EXPECT_EQ(result.detail, "Tea is a drink.");
  EXPECT_EQ(result.data,
            JSONValue::object({{"url", "https://news.example.org/a"}, {"title", "Tea"}, {"characters", 15}}));
  ASSERT_EQ(result.records.size(), 1u);
  EXPECT_EQ(result.records[0].kind, "web text");
  ASSERT_EQ(result.records[0].items.size(), 1u);
  EXPECT_EQ(WebText::fromJSON(result.records[0].items[0]),
            (WebText{"Tea", "https://news.example.org/a", "news.example.org", WebText::Part::page, "Tea is a drink.",
                     WebText::readStamp(pageReadAt), ""}));

  pages->page = PageText{"https://news.example.org/b", "", "One two three four five six seven"};
  const ToolResult cut = tool.run(call("HTTPS://news.example.org/b"), context(), {});
  EXPECT_EQ(cut.digest, "Read news.example.org: 18 characters of text.");
  EXPECT_EQ(cut.detail, "One two three four");

  pages->page = PageText{"https://news.example.org/c", "Empty", ""};
  const ToolResult empty = tool.run(call("https://news.example.org/c"), context(), {});
  EXPECT_EQ(empty.digest, "Opened \"Empty\" (news.example.org), but the page has no readable text.");
  EXPECT_EQ(empty.detail, std::nullopt);
  EXPECT_TRUE(empty.records.empty());
}

TEST_F(ReadPageToolTest, RefusesWhatIsNoHttpsPageBeforeAnythingIsFetched) {
  const std::string notAddress =
      " is not a web address. Give an address the user typed or a search returned, such as "
      "https://www.example.com/articles/2024/solar-power.";
  struct Case {
    ToolCall made;
    bool withPages;
    ToolFailure failure;
  };
  const Case cases[] = {
      {call("http://news.example.org/a"), true,
       ToolFailure(Kind::refused,
                   "Only https pages are read, and this address uses http. Tell the user; do not change the address.")},
      {call("https://ana:secret@news.example.org/"), true,
       ToolFailure(Kind::refused,
                   "The address carries a user name or password, which Ostrin does not send. Tell the user.")},
      {call("https://news.example.org/a b"), true,
       ToolFailure(Kind::invalid, "\"https://news.example.org/a b\"" + notAddress)},
      {call("https://news.example.org/a\u00A0b"), true,
       ToolFailure(Kind::invalid, "\"https://news.example.org/a\u00A0b\"" + notAddress)},
      {call("https://localhost/a"), true, ToolFailure(Kind::invalid, "\"https://localhost/a\"" + notAddress)},
      {call("just words"), true, ToolFailure(Kind::invalid, "\"just words\"" + notAddress)},
      {call(""), true,
       ToolFailure(Kind::invalid, "read_page needs url. url: The web address of the page, copied exactly.")},
      {call("https://news.example.org/a"), false,
       ToolFailure(Kind::precondition, "Reading web pages is not connected in this session, so nothing was fetched. "
                                       "Tell the user the page could not be read.")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failureOf(c.made, context(c.withPages)), c.failure) << c.failure.message;
    EXPECT_THROW(tool.plan(c.made, context(c.withPages), {}), ToolFailure);
  }
  EXPECT_TRUE(pages->asked.empty());
  EXPECT_TRUE(tool.plan(call("https://news.example.org/a"), context(), {}).empty());
}

TEST_F(ReadPageToolTest, ReportsAFailedRead) {
  pages->fail = [] { throw std::runtime_error("The connection broke."); };
  EXPECT_EQ(failureOf(call("https://news.example.org/a"), context()),
            ToolFailure(Kind::refused, "Reading news.example.org was not carried out: The connection broke. Tell the "
                                       "user; do not retry with different words."));
  pages->fail = [] { throw ToolFailure(Kind::transient, "Timed out."); };
  EXPECT_EQ(failureOf(call("https://news.example.org/a"), context()), ToolFailure(Kind::transient, "Timed out."));
  EXPECT_EQ(ReadPageTool(0, [] { return pageReadAt; }).maximumCharacters(), 1);
}

}  // namespace
}  // namespace ostrin::tools
