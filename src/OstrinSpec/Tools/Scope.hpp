#pragma once
// The places of the computer that tools work in: the home folder, the allowed
// folders, the places no tool may change, the holding folder where set-aside
// items wait for undo, and where trashed items go. Built once at start-up and
// handed to every tool call and every undo replay. Places are absolute paths.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {

struct Scope {
  struct Trash {
    // A folder used in place of the desktop's trash: the sandbox's, and the
    // default inside the holding folder.
    struct StandIn {
      std::string folder;
      bool operator==(const StandIn&) const = default;
    };
    // The desktop's own trash.
    struct Mac {
      bool operator==(const Mac&) const = default;
    };

    std::variant<StandIn, Mac> place;

    template <class Case>
    bool is() const {
      return std::holds_alternative<Case>(place);
    }
    template <class Case>
    const Case* as() const {
      return std::get_if<Case>(&place);
    }

    bool operator==(const Trash&) const = default;
  };

  // Without a trash, trashed items go to the folder "Trash" in the holding folder.
  Scope(std::string home, std::vector<std::string> roots, std::vector<std::string> protectedPlaces, std::string holding,
        std::optional<Trash> trash = std::nullopt);

  std::string home;
  // The allowed folders, in order.
  std::vector<std::string> roots;
  // Places tools may not change (named so because "protected" is a keyword).
  std::vector<std::string> protectedPlaces;
  std::string holding;
  Trash trash;

  bool operator==(const Scope&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::Scope> {
  std::size_t operator()(const ostrin::Scope& value) const noexcept;
};
