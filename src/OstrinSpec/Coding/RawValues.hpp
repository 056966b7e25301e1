#pragma once
// Enumerations whose cases have raw texts. An enumeration opts in by
// specialising RawValues with its texts in case order (cases numbered from 0);
// toString, fromString and the JSON coding then come for free.
//
//   template <> struct RawValues<Provenance> {
//     static constexpr std::array<std::string_view, 5> texts{"userTyped", ...};
//   };

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace ostrin {

template <class E>
struct RawValues;

template <class E>
concept HasRawValues = std::is_enum_v<E> && requires { RawValues<E>::texts; };

template <HasRawValues E>
constexpr std::string_view toString(E value) {
  return RawValues<E>::texts[static_cast<std::size_t>(value)];
}

template <HasRawValues E>
constexpr std::optional<E> fromString(std::string_view text) {
  const auto& texts = RawValues<E>::texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

// Every case, in order.
template <HasRawValues E>
constexpr auto allCases() {
  std::array<E, RawValues<E>::texts.size()> cases{};
  for (std::size_t i = 0; i < cases.size(); ++i) cases[i] = static_cast<E>(i);
  return cases;
}

}  // namespace ostrin
