#include "OstrinSpec/Network/Outbound.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

std::vector<Outbound> Outbound::forSource(std::string_view words, WebSource source) {
  const std::string said(words);
  using S = Outbound::Service;
  switch (source) {
    case WebSource::weather:
      return {{S::appleMaps, "Apple Maps", said, std::nullopt, "To find the place"},
              {S::appleWeather, "Apple Weather", std::nullopt, "The place's position on the map", std::nullopt}};
    case WebSource::places:
      return {{S::appleMaps, "Apple Maps", said, std::nullopt,
               "Apple Maps also draws the map of what it finds and gives Look Around photos of the places"}};
    case WebSource::facts:
      return {{S::wikipedia, "Wikipedia", said, std::nullopt, "The article's picture comes from Wikimedia"},
              {S::wikidata, "Wikidata", said, std::nullopt, "Only if Wikipedia has no article"}};
    case WebSource::openWeb:
      return {{S::relay, "Ostrin's relay", said, std::nullopt,
               "It asks Brave Search, which sees the relay, not this Mac"}};
    case WebSource::area:
      return {{S::appleMaps, "Apple Maps", said, std::nullopt,
               "To find the area. Your photos, and where they were taken, stay on this Mac"}};
  }
  return {};
}


void encode(Encoder& encoder, const Outbound& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("service", value.service);
    o.field("destination", value.destination);
    o.field("words", value.words);
    o.field("what", value.what);
    o.field("note", value.note);
  });
}

void decode(const Decoder& decoder, Outbound& value) {
  const auto o = decoder.object();
  value.service = o.get<Outbound::Service>("service");
  value.destination = o.get<std::string>("destination");
  value.words = o.get<std::optional<std::string>>("words");
  value.what = o.get<std::optional<std::string>>("what");
  value.note = o.get<std::optional<std::string>>("note");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::Outbound>::operator()(const ostrin::Outbound& value) const noexcept {
  return ostrin::hashFields(value.service, value.destination, value.words, value.what, value.note);
}
