#include "OstrinEgress/Services/FailureTranslating.hpp"

#include "OstrinSpec/Network/EgressError.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace ostrin::egress {
namespace {

using Kind = EgressError::Kind;

// Every call throws what it is told, or answers.
struct Failing final : WebSearching, PageReading, FactLooking {
  std::function<void()> fail;

  std::optional<std::string> unreadyReason(std::stop_token) override { return "not set up"; }
  std::vector<WebResult> search(const std::string& words, std::int64_t, const std::optional<UUID>&,
                                std::stop_token) override {
    if (fail) fail();
    return {WebResult{words, "https://r.example/", ""}};
  }
  PageText read(const std::string& url, std::int64_t, const std::optional<UUID>&, std::stop_token) override {
    if (fail) fail();
    return PageText{url, "t", "x"};
  }
  std::vector<FactResult> lookUp(const std::string&, std::int64_t, const std::optional<UUID>&,
                                 std::stop_token) override {
    if (fail) fail();
    return {};
  }
};

TEST(FailureTranslating, ForwardsAnswersAndTurnsEgressErrorsIntoToolFailures) {
  const auto inner = std::make_shared<Failing>();
  FailureTranslatingSearch search(inner);
  FailureTranslatingPages pages(inner);
  FailureTranslatingFacts facts(inner);
  EXPECT_EQ(search.unreadyReason({}), "not set up");
  EXPECT_EQ(search.search("tea", 3, std::nullopt, {}).front().title, "tea");
  EXPECT_EQ(pages.read("https://p.example/", 3, std::nullopt, {}).url, "https://p.example/");

  const std::vector<EgressError> errors{EgressError::withNumber(Kind::status, 503),
                                        EgressError::plain(Kind::noReadableText),
                                        EgressError::withText(Kind::notSetUp, "No relay.")};
  const std::vector<std::function<void()>> calls{
      [&] { search.search("tea", 3, std::nullopt, {}); },
      [&] { pages.read("https://p.example/", 3, std::nullopt, {}); },
      [&] { facts.lookUp("tea", 3, std::nullopt, {}); },
  };
  for (const EgressError& error : errors) {
    inner->fail = [error] { throw error; };
    for (const auto& call : calls) {
      try {
        call();
        ADD_FAILURE() << "no failure for " << error.what();
      } catch (const ToolFailure& failure) {
        EXPECT_EQ(failure, error.toolFailure());
      }
    }
  }
  inner->fail = [] { throw std::runtime_error("other"); };
  for (const auto& call : calls) EXPECT_THROW(call(), std::runtime_error);
}

}  // namespace
}  // namespace ostrin::egress
