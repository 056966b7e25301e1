#pragma once
// The card payload of a tool's result: the structured thing a reply card
// draws beside the words of the answer. A result carries at most one; the
// engine announces it and keeps the last places and computer reading shown.

#include "OstrinSpec/Personal/AgendaResult.hpp"
#include "OstrinSpec/Network/FactResult.hpp"
#include "OstrinSpec/Files/FilesFound.hpp"
#include "OstrinSpec/Images/ImagesMade.hpp"
#include "OstrinSpec/Health/LoadBalanced.hpp"
#include "OstrinSpec/Health/MacReading.hpp"
#include "OstrinSpec/Personal/MailCard.hpp"
#include "OstrinSpec/Personal/PhotosFound.hpp"
#include "OstrinSpec/Network/PlacesFound.hpp"
#include "OstrinSpec/Personal/RoutineSummary.hpp"
#include "OstrinSpec/Health/SettingsChanged.hpp"
#include "OstrinSpec/Files/StorageOverview.hpp"
#include "OstrinSpec/Network/WeatherReport.hpp"

#include <cstddef>
#include <functional>
#include <string_view>
#include <variant>

namespace ostrin {

struct RichResult {
  struct Places {
    PlacesFound payload;
    bool operator==(const Places&) const = default;
  };
  // An encyclopedia answer.
  struct Fact {
    FactResult payload;
    bool operator==(const Fact&) const = default;
  };
  struct Files {
    FilesFound payload;
    bool operator==(const Files&) const = default;
  };
  struct Storage {
    StorageOverview payload;
    bool operator==(const Storage&) const = default;
  };
  struct Mac {
    MacReading payload;
    bool operator==(const Mac&) const = default;
  };
  struct Weather {
    WeatherReport payload;
    bool operator==(const Weather&) const = default;
  };
  struct Agenda {
    AgendaResult payload;
    bool operator==(const Agenda&) const = default;
  };
  struct Routine {
    RoutineSummary payload;
    bool operator==(const Routine&) const = default;
  };
  struct Mail {
    MailCard payload;
    bool operator==(const Mail&) const = default;
  };
  struct Images {
    ImagesMade payload;
    bool operator==(const Images&) const = default;
  };
  struct Settings {
    SettingsChanged payload;
    bool operator==(const Settings&) const = default;
  };
  struct Photos {
    PhotosFound payload;
    bool operator==(const Photos&) const = default;
  };
  struct Balance {
    LoadBalanced payload;
    bool operator==(const Balance&) const = default;
  };

  std::variant<Places, Fact, Files, Storage, Mac, Weather, Agenda, Routine, Mail, Images, Settings, Photos, Balance>
      result;

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(result);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&result);
  }
  // The case name ("places", "fact", "files"…), the same word as its JSON key.
  std::string_view kind() const;

  bool operator==(const RichResult&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const RichResult& value);
void decode(const Decoder& decoder, RichResult& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::RichResult> {
  std::size_t operator()(const ostrin::RichResult& value) const noexcept;
};
