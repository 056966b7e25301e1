#include "OstrinEgress/Search/BraveRelay.hpp"

#include "OstrinSpec/Network/OpenWeb.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace ostrin::egress {
namespace {

using Kind = EgressError::Kind;

class BraveRelayTest : public testing::Test {
 protected:
  platform::TemporaryFolder folder;
  BraveRelay relay{"https://relay.example/search", InstallCode{folder.path() + "/install-code"}};
};

TEST_F(BraveRelayTest, DescribesEachSearchWithTheInstallCodeAndAClampedCount) {
  const std::string code = InstallCode{folder.path() + "/install-code"}.value();
  for (const auto& [asked, sent] : std::vector<std::pair<std::int64_t, std::string>>{
           {0, "1"}, {-5, "1"}, {7, "7"}, {20, "20"}, {25, "20"}}) {
    const SearchEndpoint endpoint = relay.endpoint(asked);
    EXPECT_EQ(endpoint, (SearchEndpoint{"https://relay.example/search",
                                        SearchEndpoint::Method::post,
                                        SearchEndpoint::Encoding::json,
                                        "q",
                                        {{"install", code}, {"count", sent}},
                                        {{"Accept", "application/json"}},
                                        EgressIdentity::ostrin}))
        << asked;
  }
  EXPECT_EQ(relay.unreadyReason(), std::nullopt);
  EXPECT_EQ(relay.name(), "Brave Search");
}

TEST_F(BraveRelayTest, WithoutAnAddressOrAKeptCodeSaysSoAndSendsNothing) {
  const BraveRelay unset{std::nullopt, InstallCode{folder.path() + "/install-code"}};
  EXPECT_EQ(unset.unreadyReason(), std::string(OpenWeb::sentence));
  try {
    unset.endpoint(3);
    FAIL() << "a relay without an address gave an endpoint";
  } catch (const EgressError& error) {
    EXPECT_EQ(error, EgressError::withText(Kind::notSetUp, std::string(OpenWeb::sentence)));
  }
  std::ofstream(folder.path() + "/blocker") << "x";
  const BraveRelay blocked{"https://relay.example/search", InstallCode{folder.path() + "/blocker/install-code"}};
  try {
    blocked.endpoint(3);
    FAIL() << "a relay without a kept code gave an endpoint";
  } catch (const EgressError& error) {
    EXPECT_EQ(error.kind(), Kind::notSetUp);
    EXPECT_TRUE(error.text().starts_with(
        "Ostrin could not keep its install code, which the web search relay needs: "))
        << error.text();
    EXPECT_TRUE(error.text().ends_with(". Nothing was sent.")) << error.text();
  }
}

TEST_F(BraveRelayTest, KeepsOnlyUsableResultsInOrder) {
  const std::string body = R"({"results":[
      {"url":"https://a.example/1","snippet":"first"},
      {"title":" \n ","url":"https://a.example/2"},
      {"title":"Ftp","url":"ftp://a.example/3"},
      {"title":"No host","url":"https://"},
      "a bare text",
      {"title":"  Good\u00ADone ","url":"https://b.example/x?y=1","snippet":" Some  words "},
      {"title":"Number snippet","url":"http://c.example/","snippet":12},
      {"title":"No snippet","url":"https://d.example/"}
    ],"other":1})";
  EXPECT_EQ(relay.results(body, 10), (std::vector<WebResult>{{"Goodone", "https://b.example/x?y=1", "Some words"},
                                                             {"Number snippet", "http://c.example/", ""},
                                                             {"No snippet", "https://d.example/", ""}}));
  EXPECT_EQ(relay.results(body, 2).size(), 2u);
  EXPECT_TRUE(relay.results(body, 0).empty());
  EXPECT_TRUE(relay.results(R"({"results":[]})", 5).empty());
  for (const std::string bad : {"not json", "[]", R"({"results":{}})", R"({"items":[]})"}) {
    try {
      relay.results(bad, 5);
      ADD_FAILURE() << "read " << bad;
    } catch (const EgressError& error) {
      EXPECT_EQ(error, EgressError::withText(Kind::unreadable, "The web search relay did not answer with search results."));
    }
  }
}

TEST_F(BraveRelayTest, WordsItsRefusals) {
  const std::string used = "this month's searches of the open web on this Mac.";
  struct Case {
    int status;
    std::string body;
    std::optional<EgressError> failure;
  };
  const Case cases[] = {
      {429, R"({"error":"limit","limit":2000,"resets":"2025-07-01"})",
       EgressError::withText(Kind::limitReached, "Ostrin has used all 2000 of " + used +
                                                     " They start again on 1 July. Nothing was sent to Brave.")},
      {429, R"({"error":"limit"})",
       EgressError::withText(Kind::limitReached,
                             "Ostrin has used " + used + " They start again next month. Nothing was sent to Brave.")},
      {429, R"({"error":"limit","limit":99.9,"resets":"2025-13-01"})",
       EgressError::withText(Kind::limitReached, "Ostrin has used all 99 of " + used +
                                                     " They start again next month. Nothing was sent to Brave.")},
      {429, R"({"error":"limit","limit":true,"resets":"2025-02-30"})",
       EgressError::withText(Kind::limitReached, "Ostrin has used all 1 of " + used +
                                                     " They start again on 30 February. Nothing was sent to Brave.")},
      {429, R"({"error":"limit","limit":"2000","resets":"x-2025--12-09"})",
       EgressError::withText(Kind::limitReached,
                             "Ostrin has used " + used + " They start again on 9 December. Nothing was sent to Brave.")},
      {503, R"({"error":"not_configured"})",
       EgressError::withText(Kind::notSetUp, "Ostrin's web search isn't ready yet. Your words reached Ostrin's "
                                             "relay, and nothing was sent on to Brave.")},
      {500, R"({"error":"not_configured"})", std::nullopt},
      {429, R"({"error":"busy"})", std::nullopt},
      {500, R"({"error":"limit"})", std::nullopt},
      {429, "not json", std::nullopt},
      {429, R"({"error":5})", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(relay.failure(c.status, c.body), c.failure) << c.status << " " << c.body;
}

}  // namespace
}  // namespace ostrin::egress
