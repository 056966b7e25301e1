#include "OstrinSpec/Concurrency/Mutex.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ostrin {
namespace {

TEST(Mutex, SerialisesUpdatesFromManyThreads) {
  Mutex<int> counter(0);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < 2; ++t) {
      threads.emplace_back([&] {
        for (int i = 0; i < 1000; ++i) counter.withLock([](int& value) { ++value; });
      });
    }
  }
  EXPECT_EQ(counter.withLock([](int& value) { return value; }), 2000);
}

TEST(Mutex, AFailingBodyKeepsItsChangeReleasesTheLockAndPassesItsError) {
  Mutex<std::vector<std::string>> log;
  EXPECT_THROW(log.withLock([](auto& lines) {
    lines.push_back("written before failing");
    throw std::runtime_error("body failed");
  }),
               std::runtime_error);
  // The lock was released: this would block forever otherwise.
  const auto copy = log.withLock([](auto& lines) { return lines; });
  EXPECT_EQ(copy, std::vector<std::string>{"written before failing"});
}

TEST(Mutex, ReturnsWhatTheBodyReturns) {
  Mutex<std::string> name("kivo");
  const std::string copy = name.withLock([](std::string& value) {
    value += "!";
    return value;
  });
  EXPECT_EQ(copy, "kivo!");
}

}  // namespace
}  // namespace ostrin
