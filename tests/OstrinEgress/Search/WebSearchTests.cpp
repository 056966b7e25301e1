#include "OstrinEgress/Search/WebSearch.hpp"

#include "OstrinEgress/Search/BraveRelay.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Network/OpenWeb.hpp"

#include "LoopbackSite.hpp"

#include <gtest/gtest.h>

namespace ostrin::egress {
namespace {

using namespace std::chrono_literals;
using Kind = EgressError::Kind;
using Instant = Pace::Clock::time_point;

// A clock that moves only when told, and waits that are recorded instead of
// slept; a wait may be told to end as if stopped.
struct StillClock {
  Instant now{std::chrono::seconds(1000)};
  std::vector<Instant> waits;
  bool stopNextWait = false;

  std::shared_ptr<Pace> pace() {
    return std::make_shared<Pace>([this] { return now; },
                                  [this](Instant until, std::stop_token) {
                                    waits.push_back(until);
                                    const bool stopped = stopNextWait;
                                    stopNextWait = false;
                                    return !stopped;
                                  });
  }
};

TEST(Pace, GivesSlotsTheSpacingApartInTheOrderAsked) {
  StillClock clock;
  const auto pace = clock.pace();
  for (int i = 0; i < 3; ++i) pace->waitTurn(300ms, {});
  EXPECT_EQ(clock.waits, (std::vector<Instant>{clock.now + 300ms, clock.now + 600ms}));

  clock.stopNextWait = true;
  EXPECT_THROW(pace->waitTurn(300ms, {}), Cancellation);
  pace->waitTurn(300ms, {});
  EXPECT_EQ(clock.waits.back(), clock.now + 1200ms) << "a cancelled wait keeps its slot";

  clock.now += 5s;
  clock.waits.clear();
  pace->waitTurn(300ms, {});
  EXPECT_TRUE(clock.waits.empty()) << "a search long after the last one leaves at once";
}

std::string relayAnswer(int count) {
  JSONValue::Array results;
  for (int i = 0; i < count; ++i)
    results.push_back(JSONValue::object(
        {{"title", "Result " + std::to_string(i)}, {"url", "https://r.example/" + std::to_string(i)}}));
  return JSONValue::object({{"results", JSONValue(results)}}).jsonText();
}

class WebSearchTest : public testing::Test {
 protected:
  WebSearch search(std::optional<std::string> relayAddress) {
    return WebSearch(std::make_shared<BraveRelay>(std::move(relayAddress), InstallCode{folder.path() + "/install-code"}),
                     site.broker(), QueryGuard{{"kiwiana"}, 300, 8}, clock.pace());
  }
  EgressError errorOf(WebSearch& service, const std::string& words, std::int64_t limit = 5) {
    try {
      service.search(words, limit, std::nullopt, {});
    } catch (const EgressError& error) {
      return error;
    }
    ADD_FAILURE() << "no error for " << words;
    return EgressError::plain(Kind::offline);
  }

  platform::TemporaryFolder folder;
  StillClock clock;
  LoopbackSite site{[](const TestTLSServer::Request& request) {
    if (request.path == "/limit") return httpReply(429, R"({"error":"limit","limit":5})");
    if (request.path == "/missing") return httpReply(404, "");
    return httpReply(200, relayAnswer(12), "Content-Type: application/json\r\n");
  }};
};

TEST_F(WebSearchTest, PostsTheTrimmedWordsToTheRelayPacedAndLedgered) {
  WebSearch service = search(site.address("/search"));
  const auto run = UUID::fromString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
  const std::vector<WebResult> results = service.search("  tea and biscuits \n", 5, run, {});
  ASSERT_EQ(results.size(), 5u);
  EXPECT_EQ(results.front(), (WebResult{"Result 0", "https://r.example/0", ""}));
  service.search("second", 1, std::nullopt, {});
  service.search("third", 1, std::nullopt, {});
  EXPECT_EQ(clock.waits, (std::vector<Instant>{clock.now + 300ms, clock.now + 600ms}));

  const auto requests = site.server().requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
  EXPECT_EQ(requests[0].headers.at("accept"), "application/json");
  EXPECT_TRUE(requests[0].headers.at("user-agent").starts_with("Ostrin/2.3 ("));
  const std::string code = InstallCode{folder.path() + "/install-code"}.value();
  EXPECT_EQ(requests[0].body, R"({"count":"5","install":")" + code + R"(","q":"tea and biscuits"})");

  const auto entries = site.ledger().entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front().purpose, LedgerEntry::Purpose::search);
  EXPECT_EQ(entries.front().query, "tea and biscuits");
  EXPECT_EQ(entries.front().run, run);
}

TEST_F(WebSearchTest, SendsNothingForRefusedWordsAZeroLimitOrAMissingRelay) {
  WebSearch service = search(site.address("/search"));
  EXPECT_EQ(errorOf(service, "ask kiwiana", 0).kind(), Kind::queryRefused) << "the guard runs before the limit";
  EXPECT_TRUE(service.search("tea", 0, std::nullopt, {}).empty());
  WebSearch unset = search(std::nullopt);
  EXPECT_EQ(unset.unreadyReason({}), std::string(OpenWeb::sentence));
  EXPECT_EQ(errorOf(unset, "tea"), EgressError::withText(Kind::notSetUp, std::string(OpenWeb::sentence)));
  clock.stopNextWait = true;
  service.search("first", 1, std::nullopt, {});
  EXPECT_THROW(service.search("stopped while waiting", 1, std::nullopt, {}), Cancellation);
  EXPECT_EQ(site.server().requests().size(), 1u);
  EXPECT_EQ(site.ledger().entries().size(), 1u) << "only the one search that left is ledgered";
}

TEST_F(WebSearchTest, WordsTheRelaysRefusals) {
  WebSearch limited = search(site.address("/limit"));
  EXPECT_EQ(errorOf(limited, "tea"),
            EgressError::withText(Kind::limitReached,
                                  "Ostrin has used all 5 of this month's searches of the open web on this Mac. They "
                                  "start again next month. Nothing was sent to Brave."));
  WebSearch missing = search(site.address("/missing"));
  EXPECT_EQ(errorOf(missing, "tea"), EgressError::withNumber(Kind::status, 404));
}

TEST(WebSearchRequest, EncodesTheWordsAsTheEndpointAsks) {
  SearchEndpoint endpoint{"https://s.example/find?lang=en#top", SearchEndpoint::Method::get,
                          SearchEndpoint::Encoding::form, "q", {{"n", "3"}, {"a", "x y"}},
                          {{"Accept", "text/html"}}, EgressIdentity::browser};
  EgressRequest request = WebSearch::makeRequest("tea & cake", endpoint, std::nullopt);
  EXPECT_EQ(request.url, "https://s.example/find?lang=en&q=tea%20%26%20cake&a=x%20y&n=3#top");
  EXPECT_EQ(request.method, EgressRequest::Method::get);
  EXPECT_EQ(request.body, std::nullopt);
  EXPECT_EQ(request.query, "tea & cake");

  endpoint.url = "https://s.example/find";
  EXPECT_EQ(WebSearch::makeRequest("tea", endpoint, std::nullopt).url, "https://s.example/find?q=tea&a=x%20y&n=3");

  endpoint.method = SearchEndpoint::Method::post;
  endpoint.headers["content-type"] = "text/plain";
  endpoint.parameters["q"] = "not the words";
  request = WebSearch::makeRequest("tea/cake", endpoint, std::nullopt);
  EXPECT_EQ(request.body, "q=tea%2Fcake&a=x%20y&n=3&q=not%20the%20words");
  EXPECT_EQ(request.headers, (std::map<std::string, std::string>{
                                 {"Accept", "text/html"}, {"Content-Type", "application/x-www-form-urlencoded"}}));
  endpoint.encoding = SearchEndpoint::Encoding::json;
  request = WebSearch::makeRequest("tea/cake", endpoint, std::nullopt);
  EXPECT_EQ(request.body, R"({"a":"x y","n":"3","q":"tea/cake"})") << "the words win over a like-named parameter";
  EXPECT_EQ(request.headers.at("Content-Type"), "application/json");
  EXPECT_THROW(WebSearch::makeRequest("bad \xFF", endpoint, std::nullopt), EgressError);
}

}  // namespace
}  // namespace ostrin::egress
