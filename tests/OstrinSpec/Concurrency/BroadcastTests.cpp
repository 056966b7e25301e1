#include "OstrinSpec/Concurrency/Broadcast.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace ostrin {
namespace {

template <class T>
std::vector<T> readAll(typename Broadcast<T>::Listener& listener) {
  std::vector<T> values;
  while (auto value = listener.next()) values.push_back(*value);
  return values;
}

TEST(Broadcast, EachListenerGetsEverySendAfterItListenedInOrderOnce) {
  auto broadcast = std::make_unique<Broadcast<int>>();
  auto early = broadcast->listen();
  broadcast->send(1);
  auto late = broadcast->listen();
  broadcast->send(2);
  broadcast->send(3);
  // Going away ends every listener's stream after what was sent.
  broadcast.reset();
  EXPECT_EQ(readAll<int>(early), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(readAll<int>(late), (std::vector<int>{2, 3}));
}

TEST(Broadcast, AListenerThatFallsBehindKeepsOnlyItsNewestValuesAndOthersLoseNothing) {
  auto broadcast = std::make_unique<Broadcast<int>>(3);
  auto idle = broadcast->listen();
  auto reading = broadcast->listen();
  std::vector<int> read;
  for (int value = 1; value <= 5; ++value) {
    broadcast->send(value);
    read.push_back(*reading.next());
  }
  broadcast.reset();
  EXPECT_EQ(readAll<int>(idle), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(Broadcast, ADroppedListenerKeepsNothingSentAfterwards) {
  Broadcast<std::shared_ptr<int>> broadcast;
  const auto value = std::make_shared<int>(7);
  std::optional<Broadcast<std::shared_ptr<int>>::Listener> listener = broadcast.listen();

  broadcast.send(value);
  EXPECT_EQ(value.use_count(), 2);  // waiting in the listener's stream

  listener.reset();
  EXPECT_EQ(value.use_count(), 1);
  broadcast.send(value);
  EXPECT_EQ(value.use_count(), 1);
}

TEST(Broadcast, AMovedListenerStaysRegisteredAndOneMovedOverIsUnregistered) {
  Broadcast<std::shared_ptr<int>> broadcast;
  const auto value = std::make_shared<int>(7);
  auto first = broadcast.listen();
  auto second = broadcast.listen();

  auto moved = std::move(first);
  broadcast.send(value);
  EXPECT_EQ(value.use_count(), 3);  // in moved and in second
  EXPECT_EQ(*moved.next(), value);
  EXPECT_EQ(*second.next(), value);

  second = std::move(moved);  // second's own registration ends here
  broadcast.send(value);
  EXPECT_EQ(value.use_count(), 2);
  EXPECT_EQ(*second.next(), value);
}

TEST(Broadcast, AStopRequestEndsAWaitForTheNextValue) {
  Broadcast<int> broadcast;
  auto listener = broadcast.listen();
  std::stop_source stop;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop.request_stop();
  });
  EXPECT_EQ(listener.next(stop.get_token()), std::nullopt);
  broadcast.send(5);
  EXPECT_EQ(listener.next(), 5);
}

TEST(Broadcast, SendsFromSeveralThreadsReachEveryListenerInOneOrder) {
  constexpr int senders = 4;
  constexpr int perSender = 500;
  using Value = std::pair<int, int>;  // sender, its count
  auto broadcast = std::make_unique<Broadcast<Value>>();
  auto first = broadcast->listen();
  auto second = broadcast->listen();
  {
    std::vector<std::jthread> threads;
    for (int s = 0; s < senders; ++s) {
      threads.emplace_back([&broadcast, s] {
        for (int i = 0; i < perSender; ++i) broadcast->send({s, i});
      });
    }
  }
  broadcast.reset();
  const auto seenFirst = readAll<Value>(first);
  EXPECT_EQ(readAll<Value>(second), seenFirst);

  std::map<int, int> nextOf;
  for (const auto& [sender, count] : seenFirst) {
    EXPECT_EQ(count, nextOf[sender]) << "sender " << sender;
    nextOf[sender] = count + 1;
  }
  for (int s = 0; s < senders; ++s) EXPECT_EQ(nextOf[s], perSender) << "sender " << s;
}

}  // namespace
}  // namespace ostrin
