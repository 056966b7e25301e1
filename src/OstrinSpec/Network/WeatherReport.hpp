#pragma once
// A forecast for one place: the conditions now, the coming days and hours,
// and the weather service's credit. Times and dates are texts already written
// in the place's own time zone.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct WeatherReport {
  struct Now {
    // The condition in words.
    std::string condition;
    // Degrees Celsius.
    double temperature = 0;
    double feelsLike = 0;
    // A fraction from 0 to 1.
    double humidity = 0;
    double windKilometresPerHour = 0;
    std::optional<std::string> symbol;

    bool operator==(const Now&) const = default;
  };

  struct Hour {
    // "HH:mm".
    std::string time;
    // Degrees Celsius.
    double temperature = 0;
    std::optional<std::string> symbol;
    // A fraction from 0 to 1.
    double chanceOfRain = 0;

    bool operator==(const Hour&) const = default;
  };

  struct Day {
    // "yyyy-MM-dd".
    std::string date;
    std::string condition;
    // Degrees Celsius.
    double high = 0;
    double low = 0;
    // A fraction from 0 to 1.
    double chanceOfRain = 0;
    // "HH:mm"; none on a day without one.
    std::optional<std::string> sunrise;
    std::optional<std::string> sunset;
    std::optional<std::string> symbol;

    bool operator==(const Day&) const = default;
  };

  // The place as named to the person.
  std::string place;
  // The place's time-zone identifier.
  std::string timeZone;
  Now now;
  // In date order.
  std::vector<Day> days;
  // In time order; may be empty.
  std::vector<Hour> hours;
  // The weather service's name, shown under the forecast.
  std::string attribution;
  // The address of the service's legal page.
  std::string attributionPage;

  bool operator==(const WeatherReport&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const WeatherReport::Now& value);
void decode(const Decoder& decoder, WeatherReport::Now& value);
void encode(Encoder& encoder, const WeatherReport::Hour& value);
void decode(const Decoder& decoder, WeatherReport::Hour& value);
void encode(Encoder& encoder, const WeatherReport::Day& value);
void decode(const Decoder& decoder, WeatherReport::Day& value);
void encode(Encoder& encoder, const WeatherReport& value);
void decode(const Decoder& decoder, WeatherReport& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::WeatherReport::Now> {
  std::size_t operator()(const ostrin::WeatherReport::Now& value) const noexcept;
};
template <>
struct std::hash<ostrin::WeatherReport::Hour> {
  std::size_t operator()(const ostrin::WeatherReport::Hour& value) const noexcept;
};
template <>
struct std::hash<ostrin::WeatherReport::Day> {
  std::size_t operator()(const ostrin::WeatherReport::Day& value) const noexcept;
};
template <>
struct std::hash<ostrin::WeatherReport> {
  std::size_t operator()(const ostrin::WeatherReport& value) const noexcept;
};
