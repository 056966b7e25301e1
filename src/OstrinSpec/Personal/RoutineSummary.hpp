#pragma once
// A routine as its card shows it after the agent made it: when it runs, what
// it does, when it is next due and, for a folder routine, the folder watched.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace ostrin {

struct RoutineSummary {
  // The routine's own id.
  UUID id;
  // When it runs, in words ("Every weekday at 9:00").
  std::string when;
  // Its trigger is a file arriving in a folder.
  bool isArrival = false;
  std::string work;
  std::optional<Date> next;
  // For a folder routine, the watched folder as shown to the person.
  std::optional<std::string> folder;
  // Routines also run while the application is closed.
  bool whileClosed = false;

  bool operator==(const RoutineSummary&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const RoutineSummary& value);
void decode(const Decoder& decoder, RoutineSummary& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::RoutineSummary> {
  std::size_t operator()(const ostrin::RoutineSummary& value) const noexcept;
};
