#pragma once
// A vitals source for the health record's tests: its stream hands out the
// readings a test pushes, one at a time, and ends when the test closes it.

#include "OstrinSpec/Health/VitalsProviding.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace ostrin::vitals {

// A source whose stream hands out the readings the test puts in, and ends
// when the test closes it.
class FedVitals final : public VitalsProviding {
 public:
  struct Feed {
    std::mutex mutex;
    std::condition_variable_any changed;
    std::deque<VitalsSnapshot> readings;
    bool closed = false;
    // The consumer is back at next(), done with what it took.
    bool waiting = false;
  };
  class Stream final : public VitalsStream {
   public:
    explicit Stream(std::shared_ptr<Feed> feed) : feed_(std::move(feed)) {}
    std::optional<VitalsSnapshot> next(std::stop_token stop) override {
      std::unique_lock lock(feed_->mutex);
      feed_->waiting = true;
      feed_->changed.notify_all();
      feed_->changed.wait(lock, stop, [&] { return !feed_->readings.empty() || feed_->closed; });
      feed_->waiting = false;
      if (feed_->readings.empty()) return std::nullopt;
      auto front = feed_->readings.front();
      feed_->readings.pop_front();
      feed_->changed.notify_all();
      return front;
    }

   private:
    std::shared_ptr<Feed> feed_;
  };

  VitalsSnapshot snapshot() override { return {}; }
  std::unique_ptr<VitalsStream> subscribe(std::chrono::nanoseconds, bool) override {
    ++subscriptions;
    return std::make_unique<Stream>(feed);
  }
  std::vector<VitalsSample> recentSamples() override { return {}; }

  // Hands a reading to the consumer and waits until it has dealt with it.
  void push(const VitalsSnapshot& snapshot) {
    std::unique_lock lock(feed->mutex);
    feed->waiting = false;
    feed->readings.push_back(snapshot);
    feed->changed.notify_all();
    feed->changed.wait(lock, [&] { return feed->readings.empty() && feed->waiting; });
  }
  void close() {
    const std::lock_guard lock(feed->mutex);
    feed->closed = true;
    feed->changed.notify_all();
  }

  std::shared_ptr<Feed> feed = std::make_shared<Feed>();
  std::atomic<int> subscriptions{0};
};

}  // namespace ostrin::vitals
