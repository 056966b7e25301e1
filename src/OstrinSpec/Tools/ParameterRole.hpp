#pragma once
// What a tool parameter stands for; argument reading and the engine's checks
// treat a value by its role (a path that must exist, a new path, a person…).

#include "OstrinSpec/Coding/RawValues.hpp"

namespace ostrin {

enum class ParameterRole {
  text,
  query,
  existingFile,
  existingFolder,
  existingItem,
  newPath,
  app,
  url,
  number,
  flag,
  person,
  event,
  message,
  table,
  when
};

template <>
struct RawValues<ParameterRole> {
  static constexpr std::array<std::string_view, 15> texts{
      "text",   "query", "existingFile", "existingFolder", "existingItem", "newPath", "app", "url",
      "number", "flag",  "person",       "event",          "message",      "table",   "when"};
};

}  // namespace ostrin
