#pragma once
// Changes as a step reports them, made in one line for tests that word,
// check or summarise them.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace ostrin::engine::changes {

inline Change change(Change::Kind kind, std::string path, std::optional<std::string> from = std::nullopt,
                     std::string summary = "", std::optional<std::uint64_t> bytes = std::nullopt) {
  Change made;
  made.id = UUID::random();
  made.kind = kind;
  made.path = std::move(path);
  made.from = std::move(from);
  made.summary = std::move(summary);
  made.bytes = bytes;
  return made;
}

}  // namespace ostrin::engine::changes
