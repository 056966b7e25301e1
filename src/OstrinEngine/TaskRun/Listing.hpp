#pragma once
// The block of context that comes before the steps in a model prompt: the
// person's files or the running apps as a list the model can copy from, with
// how many items it holds and the first few for the progress the person sees.

#include <cstdint>
#include <string>
#include <vector>

namespace ostrin::engine {

struct Listing {
  // The heading ("Files right now"); empty when there is no listing.
  std::string title;
  std::string text;
  std::int64_t count = 0;
  std::vector<std::string> sample;
  // Not everything that exists is in it.
  bool partial = false;

  bool operator==(const Listing&) const = default;
};

// "Apps running now": the names joined by ", " ("(none)" for none), the
// first six as the sample when there are seven or more.
Listing runningAppsLine(const std::vector<std::string>& names);

}  // namespace ostrin::engine
