#pragma once
// One step of a batch of file changes, as a tool builds it: what to do, the
// kind of change it makes, and the sentences of what it would do and did.

#include "OstrinSpec/Tools/Change.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin::tools {

struct FileStep {
  // Paths are absolute; the tool chooses them.
  struct MakeFolder {
    std::string path;
    bool operator==(const MakeFolder&) const = default;
  };
  struct Move {
    std::string from;
    std::string to;
    bool operator==(const Move&) const = default;
  };
  struct Copy {
    std::string from;
    std::string to;
    bool operator==(const Copy&) const = default;
  };
  struct Trash {
    std::string path;
    bool operator==(const Trash&) const = default;
  };
  struct Write {
    std::string path;
    std::vector<std::byte> data;
    bool operator==(const Write&) const = default;
  };
  using Action = std::variant<MakeFolder, Move, Copy, Trash, Write>;

  Action action;
  Change::Kind kind = Change::Kind::created;
  // What the step would do: the summary of the planned change.
  std::string will;
  // What it did: the summary of the made change.
  std::string did;
  std::optional<std::uint64_t> bytes;

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(action);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&action);
  }

  bool operator==(const FileStep&) const = default;
};

}  // namespace ostrin::tools
