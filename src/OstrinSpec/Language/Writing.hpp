#pragma once
// How the person writes: American or British spelling and which units they
// measure in, read from the locale. Model instructions end with the two
// sentences that ask for them, so answers read as the person's own English.

#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstddef>
#include <functional>
#include <string>

namespace ostrin {

struct Locale;

struct Writing {
  enum class Spelling { american, british };
  enum class Units { us, uk, metric };

  Spelling spelling = Spelling::american;
  Units units = Units::us;

  static Writing american() { return {Spelling::american, Units::us}; }
  static Writing british() { return {Spelling::british, Units::uk}; }

  // British spelling exactly for the region "GB"; units by the locale's
  // measurement system, where a metric "GB" locale still gets the UK units.
  static Writing fromLocale(const Locale& locale);

  // The spelling sentence and the units sentence, each opening with a space,
  // to be appended right after an instruction's last sentence.
  std::string instructions() const;
  // The spelling sentence alone.
  static std::string instruction(Spelling spelling);

  bool operator==(const Writing&) const = default;
};

template <>
struct RawValues<Writing::Spelling> {
  static constexpr std::array<std::string_view, 2> texts{"american", "british"};
};

template <>
struct RawValues<Writing::Units> {
  static constexpr std::array<std::string_view, 3> texts{"us", "uk", "metric"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const Writing& value);
void decode(const Decoder& decoder, Writing& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::Writing> {
  std::size_t operator()(const ostrin::Writing& value) const noexcept;
};
