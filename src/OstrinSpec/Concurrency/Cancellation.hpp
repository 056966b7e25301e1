#pragma once
// The caller's stop, passed on as an exception: work that was asked to stop
// before it finished throws it so that every layer between the stop and the
// caller unwinds. It is not a failure of the work, so callers pass it on and
// never report it as an error of their own.

#include <exception>

namespace ostrin {

class Cancellation final : public std::exception {
 public:
  ~Cancellation() override;
  const char* what() const noexcept override;
};

}  // namespace ostrin
