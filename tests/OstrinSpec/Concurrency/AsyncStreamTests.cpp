#include "OstrinSpec/Concurrency/AsyncStream.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ostrin {
namespace {

std::vector<std::string> readAll(AsyncStream<std::string>& stream) {
  std::vector<std::string> pieces;
  while (auto piece = stream.next()) pieces.push_back(*piece);
  return pieces;
}

TEST(AsyncStream, KeepsEveryValueUntilReadThenEnds) {
  auto [stream, continuation] = AsyncStream<std::string>::make();
  continuation.yield("Hel");
  continuation.yield("lo");
  continuation.finish();
  continuation.yield("ignored after the end");
  EXPECT_EQ(readAll(stream), (std::vector<std::string>{"Hel", "lo"}));
  EXPECT_EQ(stream.next(), std::nullopt);
}

TEST(AsyncStream, AFailureComesAfterTheLastValueAndOnlyOnce) {
  auto [stream, continuation] = AsyncStream<std::string>::make();
  continuation.yield("part");
  continuation.finish(std::make_exception_ptr(std::runtime_error("lost")));
  continuation.finish();  // the first ending counts
  EXPECT_EQ(stream.next(), "part");
  EXPECT_THROW(stream.next(), std::runtime_error);
  EXPECT_EQ(stream.next(), std::nullopt);
}

TEST(AsyncStream, AReaderWaitsForValuesFromAnotherThread) {
  auto [stream, continuation] = AsyncStream<std::string>::make();
  std::jthread producer([continuation] {
    for (int i = 0; i < 1000; ++i) continuation.yield(std::to_string(i));
    continuation.finish();
  });
  const auto pieces = readAll(stream);
  ASSERT_EQ(pieces.size(), 1000U);
  EXPECT_EQ(pieces.front(), "0");
  EXPECT_EQ(pieces.back(), "999");
}

TEST(AsyncStream, AStopRequestEndsAWaitThatNothingWouldEnd) {
  auto [stream, continuation] = AsyncStream<std::string>::make();
  std::stop_source stop;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop.request_stop();
  });
  EXPECT_EQ(stream.next(stop.get_token()), std::nullopt);
  // The stream itself goes on.
  continuation.yield("later");
  EXPECT_EQ(stream.next(), "later");
}

TEST(AsyncStream, EndsWhenEveryContinuationIsGoneUnfinished) {
  auto [stream, continuation] = AsyncStream<std::string>::make();
  {
    // Dropped without finishing, as by a producer that throws.
    std::jthread producer([c = std::move(continuation)] { c.yield("only"); });
  }
  // Should the stream not end, the watchdog frees the reader and the test fails.
  std::stop_source watchdog;
  std::jthread timer([&](std::stop_token finished) {
    std::mutex lock;
    std::condition_variable_any never;
    std::unique_lock guard(lock);
    never.wait_for(guard, finished, std::chrono::seconds(10), [] { return false; });
    watchdog.request_stop();
  });
  EXPECT_EQ(stream.next(watchdog.get_token()), "only");
  EXPECT_EQ(stream.next(watchdog.get_token()), std::nullopt);
  EXPECT_FALSE(watchdog.stop_requested());
}

TEST(AsyncStream, TellsTheProducerWhenTheReaderLetsGoBeforeTheEnd) {
  struct Case {
    const char* name;
    bool endsFirst;
    bool handlerAfterReaderLeft;
    bool told;
  };
  const Case cases[] = {
      {"reader leaves an open stream", false, false, true},
      {"handler set after the reader left", false, true, true},
      {"stream ended before the reader left", true, false, false},
      {"ended, and the handler set after the reader left", true, true, false},
  };
  for (const auto& c : cases) {
    int told = 0;
    auto made = AsyncStream<std::string>::make();
    auto continuation = made.second;
    std::optional<AsyncStream<std::string>> reader(std::move(made.first));
    {
      // A second copy of the reading side keeps the stream read.
      const AsyncStream<std::string> copy = *reader;
      if (!c.handlerAfterReaderLeft) continuation.onTermination([&told] { ++told; });
      continuation.yield("pending");
      if (c.endsFirst) continuation.finish();
      reader.reset();
      EXPECT_EQ(told, 0) << c.name;
    }
    if (c.handlerAfterReaderLeft) continuation.onTermination([&told] { ++told; });
    EXPECT_EQ(told, c.told ? 1 : 0) << c.name;
    continuation.yield("ignored");
    continuation.finish();
    EXPECT_EQ(told, c.told ? 1 : 0) << c.name;
  }
}

}  // namespace
}  // namespace ostrin
