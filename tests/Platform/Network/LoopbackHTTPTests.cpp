#include "Platform/Network/LoopbackHTTP.hpp"

#include "TemporaryFolder.hpp"
#include "TestHTTPServer.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace ostrin::platform {
namespace {

using namespace std::chrono_literals;
using Kind = LoopbackHTTP::Failure::Kind;
using Reply = TestHTTPServer::Reply;

LoopbackHTTP::Deadline in(std::chrono::nanoseconds length) {
  return ContinuousClock::now() + length;
}

LoopbackHTTP clientOf(const TestHTTPServer& server) {
  return LoopbackHTTP(LoopbackHTTP::optionsFor(server.address()));
}

Kind failureOf(const std::function<void()>& request) {
  try {
    request();
  } catch (const LoopbackHTTP::Failure& failure) {
    return failure.kind();
  }
  ADD_FAILURE() << "the request did not fail";
  return Kind::failed;
}

Reply echo(const TestHTTPServer::Request& request) {
  return Reply::of(201, request.method + " " + request.path + " " + request.body);
}

TEST(LoopbackHTTP, TalksToAServerOfThisUserOnAPortOrASocket) {
  TemporaryFolder folder;
  TestHTTPServer onPort(echo);
  TestHTTPServer onSocket(folder / "model.sock", echo);
  for (const TestHTTPServer* server : {&onPort, &onSocket}) {
    const auto http = clientOf(*server);
    const auto got = http.get("/v1/models", in(5s));
    EXPECT_EQ(got.status, 201);
    EXPECT_EQ(got.body, "GET /v1/models ");
    const auto posted = http.post("/tokenize", R"({"content":"hi"})", in(5s));
    EXPECT_EQ(posted.body, R"(POST /tokenize {"content":"hi"})");
  }
}

TEST(LoopbackHTTP, SendsNothingToAServerOfAnotherUser) {
  TemporaryFolder folder;
  TemporaryFolder emptyProc;
  TestHTTPServer onPort(echo);
  TestHTTPServer onSocket(folder / "model.sock", echo);
  struct Case {
    const char* name;
    const TestHTTPServer& server;
    LoopbackHTTP::Options options;
  };
  auto otherOwner = [](const TestHTTPServer& server) {
    auto options = LoopbackHTTP::optionsFor(server.address());
    options.owner = ::geteuid() + 1;
    return options;
  };
  auto unknownOwner = [&](const TestHTTPServer& server) {
    auto options = LoopbackHTTP::optionsFor(server.address());
    options.procRoot = emptyProc.path();
    return options;
  };
  const Case cases[] = {
      {"a port of another user", onPort, otherOwner(onPort)},
      {"a port whose owner the tables do not show", onPort, unknownOwner(onPort)},
      {"a socket of another user", onSocket, otherOwner(onSocket)},
  };
  for (const auto& c : cases) {
    const LoopbackHTTP http(c.options);
    EXPECT_EQ(failureOf([&] { http.post("/v1/chat/completions", R"({"secret":1})", in(5s)); }), Kind::notOurs)
        << c.name;
    EXPECT_TRUE(c.server.requests().empty()) << c.name;
  }
}

TEST(LoopbackHTTP, NothingListeningIsUnreachable) {
  TemporaryFolder folder;
  const LoopbackHTTP http(LoopbackHTTP::optionsFor(*LoopbackAddress::parse(folder / "none.sock")));
  EXPECT_EQ(failureOf([&] { http.get("/health", in(5s)); }), Kind::unreachable);
}

TEST(LoopbackHTTP, EndsAtItsDeadlineOrAtAStopWithoutWaitingForTheServer) {
  TestHTTPServer silent([](const TestHTTPServer::Request&) { return Reply::silent(); });
  const auto http = clientOf(silent);

  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(failureOf([&] { http.get("/slow", in(100ms)); }), Kind::timedOut);
  // The server never answers, so any bound shows the call did not wait for it; a
  // wide one keeps a loaded test machine from failing it.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);

  std::stop_source stop;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(50ms);
    stop.request_stop();
  });
  started = std::chrono::steady_clock::now();
  EXPECT_EQ(failureOf([&] { http.get("/slow", std::nullopt, stop.get_token()); }), Kind::stopped);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);

  EXPECT_EQ(failureOf([&] { http.get("/slow", in(5s), stop.get_token()); }), Kind::stopped);
}

TEST(LoopbackHTTP, IgnoresProxiesAndFollowsNoRedirect) {
  TestHTTPServer server([](const TestHTTPServer::Request& request) {
    if (request.path != "/moved") return echo(request);
    auto moved = Reply::of(302, "", "text/plain");
    moved.headers = {"Location: /elsewhere"};
    return moved;
  });
  const auto http = clientOf(server);
  const char* proxy = std::getenv("http_proxy");
  const std::string saved = proxy ? proxy : "";
  ::setenv("http_proxy", "http://127.0.0.1:9", 1);
  const auto answered = http.get("/direct", in(5s));
  const auto moved = http.get("/moved", in(5s));
  if (proxy) {
    ::setenv("http_proxy", saved.c_str(), 1);
  } else {
    ::unsetenv("http_proxy");
  }
  EXPECT_EQ(answered.body, "GET /direct ");
  EXPECT_EQ(moved.status, 302);
  ASSERT_EQ(server.requests().size(), 2U);
  EXPECT_EQ(server.requests()[1].path, "/moved");
}

TEST(LoopbackHTTP, HandsASuccessfulBodyToTheReaderAsItArrives) {
  TestHTTPServer server([](const TestHTTPServer::Request& request) {
    if (request.path == "/refused") return Reply::of(400, R"({"error":"no"})");
    // Gaps long enough that even a busy machine reads the pieces apart.
    return Reply::streamed({{0ms, "one "}, {150ms, "two "}, {150ms, "three"}});
  });
  const auto http = clientOf(server);

  std::string read;
  int calls = 0;
  const auto streamed = http.postReading("/stream", "{}", [&](std::string_view bytes) {
    read += bytes;
    ++calls;
  }, in(5s));
  EXPECT_EQ(streamed.status, 200);
  EXPECT_EQ(streamed.body, "");
  EXPECT_EQ(read, "one two three");
  EXPECT_GE(calls, 2);

  read.clear();
  const auto refused = http.postReading("/refused", "{}", [&](std::string_view bytes) { read += bytes; }, in(5s));
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(refused.body, R"({"error":"no"})");
  EXPECT_EQ(read, "");

  struct ReaderGaveUp {};
  EXPECT_THROW(http.postReading("/stream", "{}", [](std::string_view) { throw ReaderGaveUp{}; }, in(5s)),
               ReaderGaveUp);
}

}  // namespace
}  // namespace ostrin::platform
