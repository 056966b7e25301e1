#include "Platform/System/ContinuousClock.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace ostrin::platform {
namespace {

class CheckedDescriptor {
 public:
  CheckedDescriptor(int fd, const char* call) : fd_(fd) {
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), call);
  }
  CheckedDescriptor(const CheckedDescriptor&) = delete;
  CheckedDescriptor& operator=(const CheckedDescriptor&) = delete;
  ~CheckedDescriptor() { ::close(fd_); }
  int get() const { return fd_; }

 private:
  int fd_;
};

timespec timespecOf(ContinuousClock::time_point point) {
  const auto sinceBoot = point.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceBoot);
  return timespec{static_cast<time_t>(seconds.count()), static_cast<long>((sinceBoot - seconds).count())};
}

}  // namespace

ContinuousClock::time_point ContinuousClock::now() noexcept {
  timespec reading{};
  ::clock_gettime(CLOCK_BOOTTIME, &reading);
  return time_point(std::chrono::seconds(reading.tv_sec) + std::chrono::nanoseconds(reading.tv_nsec));
}

bool sleepUntil(ContinuousClock::time_point deadline, std::stop_token stop) {
  if (stop.stop_requested()) return false;
  if (deadline <= ContinuousClock::now()) return true;

  // A timer on the same clock, armed for the absolute deadline, so that a
  // suspend ends the wait as soon as the machine wakes past it.
  const CheckedDescriptor timer(::timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC), "timerfd_create");
  const itimerspec arm{{0, 0}, timespecOf(deadline)};
  if (::timerfd_settime(timer.get(), TFD_TIMER_ABSTIME, &arm, nullptr) != 0) {
    throw std::system_error(errno, std::generic_category(), "timerfd_settime");
  }
  const CheckedDescriptor wake(::eventfd(0, EFD_CLOEXEC), "eventfd");
  // Declared after wake: it is destroyed first, and its destructor waits for
  // a callback running on another thread, so the write never meets a closed fd.
  const std::stop_callback onStop(stop, [&wake] {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake.get(), &one, sizeof one);
  });

  pollfd watched[2] = {{timer.get(), POLLIN, 0}, {wake.get(), POLLIN, 0}};
  while (true) {
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "poll");
    }
    if (watched[1].revents != 0) return false;
    if (watched[0].revents != 0) return true;
  }
}

}  // namespace ostrin::platform
