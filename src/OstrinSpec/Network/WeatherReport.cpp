#include "OstrinSpec/Network/WeatherReport.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const WeatherReport::Now& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("condition", value.condition);
    o.field("temperature", value.temperature);
    o.field("feelsLike", value.feelsLike);
    o.field("humidity", value.humidity);
    o.field("windKilometresPerHour", value.windKilometresPerHour);
    o.field("symbol", value.symbol);
  });
}

void decode(const Decoder& decoder, WeatherReport::Now& value) {
  const auto o = decoder.object();
  value.condition = o.get<std::string>("condition");
  value.temperature = o.get<double>("temperature");
  value.feelsLike = o.get<double>("feelsLike");
  value.humidity = o.get<double>("humidity");
  value.windKilometresPerHour = o.get<double>("windKilometresPerHour");
  value.symbol = o.get<std::optional<std::string>>("symbol");
}

void encode(Encoder& encoder, const WeatherReport::Hour& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("time", value.time);
    o.field("temperature", value.temperature);
    o.field("symbol", value.symbol);
    o.field("chanceOfRain", value.chanceOfRain);
  });
}

void decode(const Decoder& decoder, WeatherReport::Hour& value) {
  const auto o = decoder.object();
  value.time = o.get<std::string>("time");
  value.temperature = o.get<double>("temperature");
  value.symbol = o.get<std::optional<std::string>>("symbol");
  value.chanceOfRain = o.get<double>("chanceOfRain");
}

void encode(Encoder& encoder, const WeatherReport::Day& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("date", value.date);
    o.field("condition", value.condition);
    o.field("high", value.high);
    o.field("low", value.low);
    o.field("chanceOfRain", value.chanceOfRain);
    o.field("sunrise", value.sunrise);
    o.field("sunset", value.sunset);
    o.field("symbol", value.symbol);
  });
}

void decode(const Decoder& decoder, WeatherReport::Day& value) {
  const auto o = decoder.object();
  value.date = o.get<std::string>("date");
  value.condition = o.get<std::string>("condition");
  value.high = o.get<double>("high");
  value.low = o.get<double>("low");
  value.chanceOfRain = o.get<double>("chanceOfRain");
  value.sunrise = o.get<std::optional<std::string>>("sunrise");
  value.sunset = o.get<std::optional<std::string>>("sunset");
  value.symbol = o.get<std::optional<std::string>>("symbol");
}

void encode(Encoder& encoder, const WeatherReport& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("place", value.place);
    o.field("timeZone", value.timeZone);
    o.field("now", value.now);
    o.field("days", value.days);
    o.field("hours", value.hours);
    o.field("attribution", value.attribution);
    o.field("attributionPage", value.attributionPage);
  });
}

void decode(const Decoder& decoder, WeatherReport& value) {
  const auto o = decoder.object();
  value.place = o.get<std::string>("place");
  value.timeZone = o.get<std::string>("timeZone");
  value.now = o.get<WeatherReport::Now>("now");
  value.days = o.get<std::vector<WeatherReport::Day>>("days");
  // Forecasts without hours leave the key out.
  value.hours = o.getOr<std::vector<WeatherReport::Hour>>("hours", {});
  value.attribution = o.get<std::string>("attribution");
  value.attributionPage = o.get<std::string>("attributionPage");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::WeatherReport::Now>::operator()(const ostrin::WeatherReport::Now& value) const noexcept {
  return ostrin::hashFields(value.condition, value.temperature, value.feelsLike, value.humidity,
                            value.windKilometresPerHour, value.symbol);
}

std::size_t std::hash<ostrin::WeatherReport::Hour>::operator()(
    const ostrin::WeatherReport::Hour& value) const noexcept {
  return ostrin::hashFields(value.time, value.temperature, value.symbol, value.chanceOfRain);
}

std::size_t std::hash<ostrin::WeatherReport::Day>::operator()(const ostrin::WeatherReport::Day& value) const noexcept {
  return ostrin::hashFields(value.date, value.condition, value.high, value.low, value.chanceOfRain, value.sunrise,
                            value.sunset, value.symbol);
}

std::size_t std::hash<ostrin::WeatherReport>::operator()(const ostrin::WeatherReport& value) const noexcept {
  return ostrin::hashFields(value.place, value.timeZone, value.now, value.days, value.hours, value.attribution,
                            value.attributionPage);
}
