#include "OstrinEgress/Broker/CurlTransport.hpp"
#include "OstrinEgress/Broker/EgressBroker.hpp"

#include "../Platform/TemporaryFolder.hpp"
#include "TestTLSServer.hpp"

#include <gtest/gtest.h>

namespace ostrin::egress {
namespace {

constexpr const char* siteName = "ostrin-test.example";

std::string reply(int status, const std::string& body, const std::string& extra = "") {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

// The loopback server stands in for a public site: its name is pinned to
// 127.0.0.1, and only that one address may be reached.
class CurlTransportTest : public testing::Test {
 protected:
  CurlTransport::Options options(bool trustTheTestAuthority = true, bool allowLoopback = true) const {
    CurlTransport::Options o;
    if (trustTheTestAuthority) o.trustedAuthorities = authority.authority();
    if (allowLoopback) o.mayConnect = [](std::string_view address) { return address == "127.0.0.1"; };
    o.pinnedNames = {std::string(siteName) + ":" + std::to_string(server.port()) + ":127.0.0.1"};
    return o;
  }
  std::string address(const std::string& path) const {
    return "https://" + std::string(siteName) + ":" + std::to_string(server.port()) + path;
  }
  EgressResponse send(const std::string& path, CurlTransport::Options transportOptions,
                      EgressBroker::Limits limits = {}) {
    const EgressBroker broker(ledger, limits, {"1.0", "https://ostrin.example/"},
                              std::make_shared<CurlTransport>(std::move(transportOptions)));
    EgressRequest request;
    request.purpose = LedgerEntry::Purpose::page;
    request.url = address(path);
    return broker.send(request);
  }
  EgressError errorOf(const std::string& path, CurlTransport::Options transportOptions,
                      EgressBroker::Limits limits = {}) {
    try {
      send(path, std::move(transportOptions), limits);
    } catch (const EgressError& error) {
      return error;
    }
    ADD_FAILURE() << "no error for " << path;
    return EgressError::plain(EgressError::Kind::offline);
  }

  TestAuthority authority{siteName};
  TestTLSServer server{authority, [](const TestTLSServer::Request& request) {
                         if (request.path == "/start") {
                           return reply(302, "", "Location: /next\r\nSet-Cookie: session=abc; Path=/\r\n");
                         }
                         if (request.path == "/large") return reply(200, std::string(2000, 'x'));
                         if (request.path == "/grows") {
                           // No length announced: the cap must stop it as it grows.
                           return "HTTP/1.1 200 X\r\nConnection: close\r\n\r\n" + std::string(5000, 'y');
                         }
                         return reply(200, "hello " + request.path, "X-Answer: yes\r\n");
                       }};
  platform::TemporaryFolder folder;
  std::shared_ptr<EgressLedger> ledger = EgressLedger::open(folder.path() + "/egress-ledger.jsonl");
};

TEST_F(CurlTransportTest, AnswersOverVerifiedTLSWithTheBrokersHeaders) {
  const EgressResponse response = send("/page", options());
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "hello /page");
  EXPECT_EQ(response.headers.at("x-answer"), "yes");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].headers.at("sec-gpc"), "1");
  EXPECT_EQ(requests[0].headers.at("accept-language"), "en-US,en;q=0.9");
  EXPECT_EQ(requests[0].headers.count("expect"), 0u);
  const auto entry = ledger->entries().at(0);
  EXPECT_EQ(entry.status, 200);
  EXPECT_GT(entry.bytesSent, 0);
  EXPECT_GT(entry.bytesReceived, static_cast<std::int64_t>(response.body.size()));
}

TEST_F(CurlTransportTest, RedirectsAreFollowedByTheBrokerWithoutCookies) {
  const EgressResponse response = send("/start", options());
  EXPECT_EQ(response.body, "hello /next");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].path, "/next");
  EXPECT_EQ(requests[1].headers.count("cookie"), 0u);
  const auto entries = ledger->entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].status, 302);
  EXPECT_EQ(entries[1].redirectedFrom, entries[0].id);
}

TEST_F(CurlTransportTest, AnswersBeyondTheLimitAreAbandoned) {
  EgressBroker::Limits limits;
  limits.maximumResponseBytes = 1000;
  for (const char* path : {"/large", "/grows"}) {
    EXPECT_EQ(errorOf(path, options(), limits), EgressError::withNumber(EgressError::Kind::responseTooLarge, 1000))
        << path;
    EXPECT_EQ(ledger->entries().back().failure, "answer too large, abandoned");
  }
  limits.maximumResponseBytes = 2000;
  EXPECT_EQ(send("/large", options(), limits).body.size(), 2000u) << "exactly the limit is kept";
}

TEST_F(CurlTransportTest, APrivateAddressIsRefusedBeforeAnyConnection) {
  const EgressError error = errorOf("/page", options(true, false));
  ASSERT_TRUE(error.refusal());
  EXPECT_EQ(*error.refusal(), (EgressRefusal{EgressRefusal::Kind::privateAddress, "127.0.0.1", 0}));
  EXPECT_EQ(server.connections(), 0);
  EXPECT_EQ(ledger->entries().back().failure, "answer withheld: the site resolved to a private address");
}

TEST_F(CurlTransportTest, AnUntrustedCertificateIsInsecure) {
  EXPECT_EQ(errorOf("/page", options(false, true)), EgressError::withText(EgressError::Kind::insecure, siteName));
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace ostrin::egress
