#pragma once
// The byte sizes that the tests write readings and capacities in.

#include <cstdint>

namespace ostrin {

inline constexpr std::uint64_t GiB = 1024ULL * 1024 * 1024;
inline constexpr std::uint64_t GB = 1'000'000'000ULL;

}  // namespace ostrin
