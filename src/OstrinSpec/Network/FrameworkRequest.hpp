#pragma once
// A call into a system framework (a map search, a forecast) described for the
// network ledger, which records it as if it were a request: the framework
// sends the words, not the broker, but the person still sees what left.

#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Network/LedgerEntry.hpp"

#include <optional>
#include <string>

namespace ostrin {

struct FrameworkRequest {
  LedgerEntry::Purpose purpose = LedgerEntry::Purpose::places;
  // Who receives the words, such as "Apple Maps" or "Apple Weather".
  std::string service;
  // The framework called, such as "MapKit" or "WeatherKit".
  std::string framework;
  // The operation called.
  std::string call;
  // The words or values that leave the computer with it.
  std::optional<std::string> sent;
  std::optional<UUID> run;

  bool operator==(const FrameworkRequest&) const = default;
};

}  // namespace ostrin
