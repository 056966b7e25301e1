#pragma once
// One thing that would leave the computer before a step runs: who receives
// it, under which name, and the words or what else goes there. Approval
// requests carry a list of them so the person sees it before saying yes.

#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Network/WebSource.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

struct Outbound {
  enum class Service { appleMaps, appleWeather, wikipedia, wikidata, relay, site, other, mail };

  Service service = Service::other;
  // The receiver's name as shown.
  std::string destination;
  // The words that go there.
  std::optional<std::string> words;
  // What goes there when it is not the words.
  std::optional<std::string> what;
  // One more sentence about this destination.
  std::optional<std::string> note;

  // Where the words go when the source is asked, one record a receiver.
  static std::vector<Outbound> forSource(std::string_view words, WebSource source);

  bool operator==(const Outbound&) const = default;
};

template <>
struct RawValues<Outbound::Service> {
  static constexpr std::array<std::string_view, 8> texts{"appleMaps", "appleWeather", "wikipedia", "wikidata",
                                                         "relay",     "site",         "other",     "mail"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const Outbound& value);
void decode(const Decoder& decoder, Outbound& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::Outbound> {
  std::size_t operator()(const ostrin::Outbound& value) const noexcept;
};
