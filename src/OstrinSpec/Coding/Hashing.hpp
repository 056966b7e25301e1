#pragma once
// Combining hashes of a record's fields, for the std::hash specialisations
// of records that are kept in sets and maps.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace ostrin {

inline void hashCombine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <class T>
std::size_t hashOf(const T& value) {
  return std::hash<T>{}(value);
}

// Declared ahead so that each finds the other: an optional list, a list of optionals.
template <class T>
std::size_t hashOf(const std::optional<T>& value);
template <class T>
std::size_t hashOf(const std::vector<T>& values);

// Instants (dates) hash by their count of ticks since the epoch.
template <class Clock, class Duration>
std::size_t hashOf(const std::chrono::time_point<Clock, Duration>& value) {
  return std::hash<typename Duration::rep>{}(value.time_since_epoch().count());
}

template <class T>
std::size_t hashOf(const std::optional<T>& value) {
  return value ? hashOf(*value) + 1 : 0;
}

template <class T>
std::size_t hashOf(const std::vector<T>& values) {
  std::size_t seed = values.size();
  for (const auto& v : values) hashCombine(seed, hashOf(v));
  return seed;
}

// The hash of several fields, in order.
template <class... Fields>
std::size_t hashFields(const Fields&... fields) {
  std::size_t seed = 0;
  (hashCombine(seed, hashOf(fields)), ...);
  return seed;
}

}  // namespace ostrin
