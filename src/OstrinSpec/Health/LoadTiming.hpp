#pragma once
// The seconds that balancing the load waits: the reading before, the settling
// after a move, the reading after, and the window in which an app must close
// when asked to quit.

#include "OstrinSpec/Coding/Hashing.hpp"

#include <cstddef>
#include <functional>

namespace ostrin {

struct LoadTiming {
  double before = 0;
  double settle = 0;
  double after = 0;
  double quitWindow = 0;

  bool operator==(const LoadTiming&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::LoadTiming> {
  std::size_t operator()(const ostrin::LoadTiming& value) const noexcept {
    return ostrin::hashFields(value.before, value.settle, value.after, value.quitWindow);
  }
};
