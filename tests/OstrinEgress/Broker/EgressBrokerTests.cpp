#include "OstrinEgress/Broker/EgressBroker.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

namespace ostrin::egress {
namespace {

using Purpose = LedgerEntry::Purpose;
using RefusalKind = EgressRefusal::Kind;

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TransferOutcome answer(int status, std::map<std::string, std::string> headers = {}, std::string body = "") {
  TransferOutcome outcome;
  outcome.status = status;
  outcome.headers = std::move(headers);
  outcome.body = std::move(body);
  outcome.bytesSent = 100;
  outcome.bytesReceived = 200;
  return outcome;
}

TransferOutcome redirectTo(const std::string& location, int status = 302) {
  return answer(status, {{"location", location}});
}

// Answers hops in order and keeps what it was asked to send.
class ScriptedTransport final : public Transport {
 public:
  std::deque<TransferOutcome> answers;
  std::vector<Hop> hops;
  std::function<void(const Hop&)> beforeAnswer;

  TransferOutcome transfer(const Hop& hop, std::size_t, std::stop_token) override {
    hops.push_back(hop);
    if (beforeAnswer) beforeAnswer(hop);
    if (answers.empty()) return answer(200);
    TransferOutcome next = std::move(answers.front());
    answers.pop_front();
    return next;
  }
};

std::optional<std::string> header(const Hop& hop, const std::string& name) {
  for (const auto& [key, value] : hop.headers) {
    if (key == name) return value;
  }
  return std::nullopt;
}

EgressRequest pageRequest(std::string url) {
  EgressRequest request;
  request.purpose = Purpose::page;
  request.url = std::move(url);
  return request;
}

class EgressBrokerTest : public testing::Test {
 protected:
  EgressBroker broker(EgressBroker::Limits limits = {}) {
    return EgressBroker(ledger, limits, {"2.3", "https://ostrin.example/"}, transport);
  }

  EgressError errorOf(const EgressRequest& request, EgressBroker::Limits limits = {}) {
    try {
      broker(limits).send(request);
    } catch (const EgressError& error) {
      return error;
    }
    ADD_FAILURE() << "no error for " << request.url;
    return EgressError::plain(EgressError::Kind::offline);
  }

  platform::TemporaryFolder folder;
  std::string path = folder.path() + "/egress-ledger.jsonl";
  std::shared_ptr<EgressLedger> ledger = EgressLedger::open(path);
  std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
};

TEST_F(EgressBrokerTest, ChecksAddressesAndBodiesAtTheirLimits) {
  EgressBroker::Limits limits;
  limits.maximumURLLength = 30;
  limits.maximumRequestBytes = 4;
  const auto b = broker(limits);
  const std::string exact = "https://example.org/" + std::string(10, 'a');
  ASSERT_EQ(exact.size(), 30u);
  struct Case {
    std::string url;
    std::optional<std::string> body;
    std::optional<EgressRefusal> refusal;
  };
  const Case cases[] = {
      {exact, "1234", std::nullopt},
      {exact + "a", std::nullopt, EgressRefusal{RefusalKind::urlTooLong, "", 30}},
      {"https://example.org/", "12345", EgressRefusal{RefusalKind::bodyTooLarge, "", 4}},
      {"http://example.org/", std::nullopt, EgressRefusal{RefusalKind::notHTTPS, "http", 0}},
      {"HTTPS://example.org/", std::nullopt, std::nullopt},
      {"example.org/", std::nullopt, EgressRefusal{RefusalKind::notHTTPS, "", 0}},
      {"file:///etc/passwd", std::nullopt, EgressRefusal{RefusalKind::notHTTPS, "file", 0}},
      {"https://user@10.0.0.1/", std::nullopt, EgressRefusal{RefusalKind::credentialsInURL, "", 0}},
      {"https://:pw@example.org/", std::nullopt, EgressRefusal{RefusalKind::credentialsInURL, "", 0}},
      {"https://127.1/", std::nullopt, EgressRefusal{RefusalKind::privateAddress, "127.0.0.1", 0}},
      {"https://[::1]/", std::nullopt, EgressRefusal{RefusalKind::privateAddress, "::1", 0}},
      {"https://nas.local/", std::nullopt, EgressRefusal{RefusalKind::localName, "nas.local", 0}},
      // No host follows "//" in these, whatever a lenient reader makes of them.
      {"https:///path", std::nullopt, EgressRefusal{RefusalKind::noHost, "", 0}},
      {"https:////example.org/", std::nullopt, EgressRefusal{RefusalKind::noHost, "", 0}},
      {"https:/example.org/", std::nullopt, EgressRefusal{RefusalKind::noHost, "", 0}},
      {"https://", std::nullopt, EgressRefusal{RefusalKind::noHost, "", 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(b.check(c.url, c.body), c.refusal) << c.url;
}

TEST_F(EgressBrokerTest, ARefusedRequestWritesNothingAndSendsNothing) {
  EXPECT_EQ(errorOf(pageRequest("https://192.168.1.1/admin")).refusal()->kind, RefusalKind::privateAddress);
  EXPECT_TRUE(transport->hops.empty());
  EXPECT_EQ(fileText(path), "");
}

TEST_F(EgressBrokerTest, TheLeavingLineIsOnDiskBeforeTheHopIsSent) {
  std::string onDisk;
  transport->beforeAnswer = [&](const Hop&) { onDisk = fileText(path); };
  EgressRequest request = pageRequest("https://example.org/a");
  request.query = "tide times";
  request.run = UUID::random();
  const EgressResponse response = broker().send(request);
  EXPECT_EQ(response.status, 200);
  EXPECT_NE(onDisk.find(R"("url":"https://example.org/a")"), std::string::npos) << onDisk;
  EXPECT_NE(onDisk.find(std::string(leavingText)), std::string::npos);

  const auto entries = EgressLedger::open(path)->entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].status, 200);
  EXPECT_EQ(entries[0].failure, std::nullopt);
  EXPECT_EQ(entries[0].query, "tide times");
  EXPECT_EQ(entries[0].run, request.run);
  EXPECT_EQ(entries[0].bytesSent, 100);
  EXPECT_EQ(entries[0].bytesReceived, 200);
}

TEST_F(EgressBrokerTest, NothingIsSentWhenTheLedgerCannotBeWrittenOrForcedToDisk) {
  const auto written = [](int descriptor, std::span<const std::byte> bytes) {
    return ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) ? 0 : EIO;
  };
  const EgressLedger::Disk disks[] = {
      {[](int, std::span<const std::byte>) { return ENOSPC; }, [](int) { return 0; }},
      {written, [](int) { return EIO; }},
  };
  for (const EgressLedger::Disk& disk : disks) {
    ledger = EgressLedger::open(path, disk);
    const EgressError error = errorOf(pageRequest("https://example.org/"));
    EXPECT_EQ(error.kind(), EgressError::Kind::ledgerUnavailable);
    EXPECT_EQ(error.description().rfind("Nothing was sent because the network ledger cannot be written: ", 0), 0u);
    EXPECT_TRUE(transport->hops.empty());
  }
}

TEST_F(EgressBrokerTest, FollowsRedirectsItselfLedgeringEachHop) {
  for (int i = 1; i <= 5; ++i) transport->answers.push_back(redirectTo("/step" + std::to_string(i)));
  transport->answers.push_back(answer(200, {}, "done"));
  const EgressResponse response = broker().send(pageRequest("https://example.org/start"));
  EXPECT_EQ(response.body, "done");
  EXPECT_EQ(response.url, "https://example.org/step5");

  const auto entries = ledger->entries();
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].redirectedFrom, std::nullopt);
  for (std::size_t i = 1; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].redirectedFrom, entries[i - 1].id);
    EXPECT_EQ(entries[i].url, "https://example.org/step" + std::to_string(i));
  }
}

TEST_F(EgressBrokerTest, TheRedirectAfterTheLimitIsAnErrorAfterItsHopIsLedgered) {
  for (int i = 1; i <= 6; ++i) transport->answers.push_back(redirectTo("/step" + std::to_string(i)));
  const EgressError error = errorOf(pageRequest("https://example.org/start"));
  EXPECT_EQ(error, EgressError::withNumber(EgressError::Kind::tooManyRedirects, 5));
  EXPECT_EQ(transport->hops.size(), 6u);
  EXPECT_EQ(EgressLedger::open(path)->entries().size(), 6u);
}

TEST_F(EgressBrokerTest, RedirectRules) {
  struct Case {
    const char* name;
    EgressRequest request;
    TransferOutcome first;
    std::optional<RefusalKind> refusal;
    std::size_t hops;
  };
  EgressRequest search = pageRequest("https://search.example/q");
  search.purpose = Purpose::search;
  EgressRequest withQuery = pageRequest("https://search.example/q");
  withQuery.query = "words";
  EgressRequest post = pageRequest("https://example.org/form");
  post.method = EgressRequest::Method::post;
  post.body = "a=1";
  const Case cases[] = {
      {"page to another host", pageRequest("https://example.org/"), redirectTo("https://other.example/x"),
       std::nullopt, 2},
      {"search to another host", search, redirectTo("https://other.example/x"), RefusalKind::redirectLeavesProvider, 1},
      {"query to another host", withQuery, redirectTo("https://other.example/x"), RefusalKind::redirectLeavesProvider,
       1},
      {"search on its own host", search, redirectTo("https://SEARCH.example/y"), std::nullopt, 2},
      {"to a private address", pageRequest("https://example.org/"), redirectTo("https://10.0.0.7/"),
       RefusalKind::privateAddress, 1},
      {"to plain http", pageRequest("https://example.org/"), redirectTo("http://example.org/"),
       RefusalKind::notHTTPS, 1},
      {"post then 307", post, redirectTo("/again", 307), RefusalKind::redirectWouldResend, 1},
      {"post then 308", post, redirectTo("/again", 308), RefusalKind::redirectWouldResend, 1},
      {"post then 303", post, redirectTo("/done", 303), std::nullopt, 2},
  };
  for (const Case& c : cases) {
    transport->hops.clear();
    transport->answers = {c.first};
    try {
      broker().send(c.request);
      EXPECT_EQ(c.refusal, std::nullopt) << c.name;
    } catch (const EgressError& error) {
      ASSERT_TRUE(error.refusal()) << c.name << ": " << error.what();
      EXPECT_EQ(error.refusal()->kind, c.refusal) << c.name;
    }
    EXPECT_EQ(transport->hops.size(), c.hops) << c.name;
  }
}

TEST_F(EgressBrokerTest, ARedirectToAnAddressWithNoHostAfterItsSlashesIsNotFollowed) {
  for (const char* location : {"https:///evil.example/p", "///evil.example/p", "https:/evil.example/p"}) {
    transport->hops.clear();
    transport->answers = {redirectTo(location)};
    EXPECT_EQ(errorOf(pageRequest("https://example.org/")).kind(), EgressError::Kind::unreadable) << location;
    EXPECT_EQ(transport->hops.size(), 1u) << location;
  }
}

TEST_F(EgressBrokerTest, AFollowedRedirectIsAPlainGetCarryingOnlyWhatMayFollow) {
  EgressRequest post = pageRequest("https://example.org/form");
  post.method = EgressRequest::Method::post;
  post.body = "a=1";
  post.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"X-Token", "t"}};
  transport->answers = {redirectTo("/done", 303), redirectTo("https://other.example/"), answer(200)};
  broker().send(post);
  ASSERT_EQ(transport->hops.size(), 3u);
  EXPECT_EQ(transport->hops[0].body, "a=1");
  EXPECT_EQ(transport->hops[1].method, "GET");
  EXPECT_EQ(transport->hops[1].body, std::nullopt);
  EXPECT_EQ(header(transport->hops[1], "Content-Type"), std::nullopt);
  EXPECT_EQ(header(transport->hops[1], "X-Token"), "t") << "kept on the same host";
  EXPECT_EQ(header(transport->hops[2], "X-Token"), std::nullopt) << "dropped for another host";
}

TEST_F(EgressBrokerTest, ARedirectWithoutLocationIsTheAnswer) {
  transport->answers = {answer(302)};
  EXPECT_EQ(broker().send(pageRequest("https://example.org/")).status, 302);
  EXPECT_EQ(transport->hops.size(), 1u);
}

TEST_F(EgressBrokerTest, SetsItsOwnHeadersAndDropsThoseItKeeps) {
  EgressRequest request = pageRequest("https://example.org/");
  request.headers = {{"cookie", "a=b"}, {"User-Agent", "spoof"}, {"HOST", "evil.example"}, {"Accept", "text/plain"},
                     {"X-Split", "a\r\nCookie: b"}, {"X-Fine", "yes"}};
  broker().send(request);
  request.identity = EgressIdentity::ostrin;
  broker().send(request);
  const Hop& browser = transport->hops[0];
  EXPECT_EQ(browser.headers,
            (std::vector<std::pair<std::string, std::string>>{
                {"Accept", "text/plain"},
                {"X-Fine", "yes"},
                {"Accept-Language", "en-US,en;q=0.9"},
                {"Sec-GPC", "1"},
                {"User-Agent", "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like "
                               "Gecko) Version/26.0 Safari/605.1.15"}}));
  EXPECT_EQ(header(transport->hops[1], "User-Agent"), "Ostrin/2.3 (https://ostrin.example/; Mac app)");
  EXPECT_EQ(ostrinUserAgent("2.3 beta", "https://o.example/"), "Ostrin/0.1 (https://o.example/; Mac app)");
  EXPECT_EQ(ostrinUserAgent("", "https://o.example/"), "Ostrin/0.1 (https://o.example/; Mac app)");
}

TEST_F(EgressBrokerTest, TransferFailuresBecomeErrorsAndLedgerWords) {
  struct Case {
    TransferOutcome outcome;
    EgressError error;
    const char* ledgerText;
  };
  TransferOutcome tooLarge;
  tooLarge.overflowed = true;
  TransferOutcome privatePeer;
  privatePeer.refusedAddress = "10.0.0.9";
  TransferOutcome timedOut;
  timedOut.failure = TransferOutcome::Failure::timedOut;
  TransferOutcome other;
  other.failure = TransferOutcome::Failure::other;
  other.failureCode = 56;
  TransferOutcome silent;
  const Case cases[] = {
      {tooLarge, EgressError::withNumber(EgressError::Kind::responseTooLarge, 4'000'000), "answer too large, abandoned"},
      {privatePeer, EgressError::refused({RefusalKind::privateAddress, "10.0.0.9", 0}),
       "answer withheld: the site resolved to a private address"},
      {timedOut, EgressError::plain(EgressError::Kind::timedOut), "timed out"},
      {other, EgressError::withText(EgressError::Kind::connectionFailed, "example.org, code 56"), "connection failed"},
      {silent, EgressError::withText(EgressError::Kind::connectionFailed, "example.org sent no answer"),
       "connection failed"},
  };
  for (const Case& c : cases) {
    transport->answers = {c.outcome};
    EXPECT_EQ(errorOf(pageRequest("https://example.org/")), c.error) << c.ledgerText;
    EXPECT_EQ(ledger->entries().back().failure, c.ledgerText);
  }
}

TEST_F(EgressBrokerTest, AStopBeforeTheHopSendsNothing) {
  std::stop_source stop;
  stop.request_stop();
  EXPECT_THROW(broker().send(pageRequest("https://example.org/"), stop.get_token()), Cancellation);
  EXPECT_TRUE(transport->hops.empty());
  EXPECT_EQ(fileText(path), "");

  TransferOutcome cancelled;
  cancelled.failure = TransferOutcome::Failure::cancelled;
  transport->answers = {cancelled};
  EXPECT_THROW(broker().send(pageRequest("https://example.org/")), Cancellation);
  EXPECT_EQ(ledger->entries().back().failure, "canceled");
}

}  // namespace
}  // namespace ostrin::egress
