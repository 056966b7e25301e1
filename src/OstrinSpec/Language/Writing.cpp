#include "OstrinSpec/Language/Writing.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <unicode/ulocdata.h>

namespace ostrin {

Writing Writing::fromLocale(const Locale& locale) {
  const bool isBritain = locale.regionCode() == "GB";
  UErrorCode status = U_ZERO_ERROR;
  const UMeasurementSystem system = ulocdata_getMeasurementSystem(locale.identifier.c_str(), &status);
  Units units = isBritain ? Units::uk : Units::metric;
  if (U_SUCCESS(status)) {
    if (system == UMS_US) units = Units::us;
    if (system == UMS_UK) units = Units::uk;
  }
  return {isBritain ? Spelling::british : Spelling::american, units};
}

std::string Writing::instruction(Spelling spelling) {
  switch (spelling) {
    case Spelling::american:
      return " Write in American English, with American spelling.";
    case Spelling::british:
      return " Write in British English, with British spelling.";
  }
  return {};
}

std::string Writing::instructions() const {
  std::string text = instruction(spelling);
  switch (units) {
    case Units::us:
      text += " Give temperatures in Fahrenheit, distances in miles and feet, and weights in pounds and ounces.";
      break;
    case Units::uk:
      text += " Give temperatures in Celsius, distances in miles, and weights in kilograms and grams.";
      break;
    case Units::metric:
      text += std::string(" Give temperatures in Celsius, distances in ") +
              (spelling == Spelling::british ? "kilometres" : "kilometers") + ", and weights in kilograms and grams.";
      break;
  }
  return text;
}

void encode(Encoder& encoder, const Writing& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("spelling", value.spelling);
    o.field("units", value.units);
  });
}

void decode(const Decoder& decoder, Writing& value) {
  const auto o = decoder.object();
  value.spelling = o.get<Writing::Spelling>("spelling");
  value.units = o.get<Writing::Units>("units");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::Writing>::operator()(const ostrin::Writing& value) const noexcept {
  return ostrin::hashFields(value.spelling, value.units);
}
