// A research request on the live system, online over a loopback site that
// answers as the encyclopedia, the search relay and the pages: every request
// that leaves goes through the broker and is in the network ledger.

#include "OstrinLive/Assembly/OstrinLive.hpp"

#include "OstrinEgress/Broker/CurlTransport.hpp"
#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"
#include "OstrinSpec/Model/AbsentModelClient.hpp"
#include "OstrinSpec/Network/EgressLedgerReading.hpp"
#include "OstrinSpec/Network/WebConsent.hpp"
#include "OstrinSpec/Runs/Engine.hpp"

#include "../OstrinEgress/TestTLSServer.hpp"
#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostrin::live {
namespace {

constexpr const char* researchSiteName = "research.ostrin-test.example";

class ResearchConsent final : public WebConsent {
 public:
  WebAccess access() override { return WebAccess::allowed; }
  void setAccess(WebAccess) override {}
};

std::string researchReply(const std::string& type, const std::string& body) {
  return "HTTP/1.1 200 X\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

class ResearchLiveTests : public testing::Test {
 protected:
  OstrinLive makeOnline() {
    Options options = Options::window(sandbox, std::nullopt, true, true, false, nullptr);
    options.offline = false;
    options.webConsent = std::make_shared<ResearchConsent>();
    options.site = "https://ostrin.example/";
    options.searchRelay = address("/search");
    options.encyclopedia =
        EncyclopediaSites{address("/w/api.php"), address("/w/api.php"), "https://data.example/wiki/", {researchSiteName}};
    egress::CurlTransport::Options reach;
    reach.trustedAuthorities = authority.authority();
    reach.mayConnect = [](std::string_view to) { return to == "127.0.0.1"; };
    reach.pinnedNames = {std::string(researchSiteName) + ":" + std::to_string(server.port()) + ":127.0.0.1"};
    return OstrinLive::make(options, std::make_shared<AbsentModelClient>(AgentAvailability::unavailable), nullptr,
                            {home}, {}, std::make_shared<egress::CurlTransport>(std::move(reach)));
  }
  std::string address(const std::string& path) const {
    return "https://" + std::string(researchSiteName) + ":" + std::to_string(server.port()) + path;
  }

  platform::TemporaryFolder temporary;
  std::string root = Sandboxes::realPath(temporary.path());
  std::string home = platform::makeFolderAt(root + "/home/me");
  std::string sandbox = root + "/sandbox";
  egress::TestAuthority authority{researchSiteName};
  egress::TestTLSServer server{authority, [this](const egress::TestTLSServer::Request& request) {
    if (request.path == "/search") {
      // One result leads to a private address, which no page read may reach.
      return researchReply("application/json",
                           R"({"results":[{"title":"Tea at home","url":")" + address("/tea-at-home") +
                               R"(","description":"Brewing"},{"title":"Tea inside","url":"https://127.0.0.1:)" +
                               std::to_string(server.port()) + R"(/inside","description":"Private"}]})");
    }
    if (request.path.starts_with("/w/api.php")) {
      return researchReply("application/json",
                           R"({"query":{"pages":[{"index":1,"ns":0,"title":"Tea","extract":"Tea is a drink made )"
                           R"(from the leaves of the tea plant.","description":"drink","fullurl":")" +
                               address("/wiki/Tea") + R"("}]}})");
    }
    return researchReply("text/html; charset=utf-8",
                         "<html><head><title>Tea</title></head><body><p>Tea is brewed from leaves and drunk all "
                         "over the world.</p></body></html>");
  }};
};

TEST_F(ResearchLiveTests, EveryRequestOfAResearchRunGoesThroughTheLedgeredDoor) {
  const OstrinLive live = makeOnline();
  ostrin::Run run = live.engine->start("Write a brief on tea");
  std::vector<EngineEvent> events;
  while (auto event = run.events.next()) events.push_back(std::move(*event));
  ASSERT_FALSE(events.empty());
  const auto* finished = events.back().kind.as<EngineEvent::Kind::RunFinished>();
  ASSERT_NE(finished, nullptr);
  // Without the model only encyclopedia entries could be quoted, and there were none.
  EXPECT_EQ(finished->receipt.outcome, Outcome::unable);
  EXPECT_TRUE(finished->receipt.answer.starts_with(
      "Ostrin found no source with a sentence on \u201Ctea\u201D, so no brief was written."))
      << finished->receipt.answer;
  EXPECT_NE(finished->receipt.answer.find("Without its on-device model Ostrin quotes only encyclopedia entries"),
            std::string::npos)
      << finished->receipt.answer;

  const auto entries = live.ledger->entries();
  std::vector<LedgerEntry::Purpose> purposes;
  for (const LedgerEntry& entry : entries) {
    EXPECT_EQ(entry.run, std::optional<UUID>(run.id)) << entry.url;
    EXPECT_NE(entry.host, "127.0.0.1") << "a private address never leaves";
    purposes.push_back(entry.purpose);
  }
  for (const auto purpose : {LedgerEntry::Purpose::facts, LedgerEntry::Purpose::search, LedgerEntry::Purpose::page}) {
    EXPECT_NE(std::find(purposes.begin(), purposes.end(), purpose), purposes.end());
  }
  // Every request the site saw is a line of the ledger.
  const auto requests = server.requests();
  ASSERT_FALSE(requests.empty());
  for (const auto& request : requests) {
    const bool ledgered = std::any_of(entries.begin(), entries.end(), [&](const LedgerEntry& entry) {
      return entry.url.find(request.path.substr(0, request.path.find('?'))) != std::string::npos;
    });
    EXPECT_TRUE(ledgered) << request.path;
  }
  const bool readArticle = std::any_of(requests.begin(), requests.end(),
                                       [](const auto& request) { return request.path == "/wiki/Tea"; });
  const bool readResult = std::any_of(requests.begin(), requests.end(),
                                      [](const auto& request) { return request.path == "/tea-at-home"; });
  EXPECT_TRUE(readArticle);
  EXPECT_TRUE(readResult);
  EXPECT_TRUE(std::none_of(requests.begin(), requests.end(),
                           [](const auto& request) { return request.path == "/inside"; }));
}

}  // namespace
}  // namespace ostrin::live
