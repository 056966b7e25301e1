#pragma once
// How to put one change back. File steps (move, remove, restore, untrash) go
// to the file replayer; a domain step carries a payload that only its own
// domain's replayer reads. Stored in the run's undo journal.

#include "OstrinSpec/Coding/JSONValue.hpp"

#include <string>
#include <variant>

namespace ostrin {

// The undo of a change in a domain other than files.
struct DomainUndo {
  // The name the domain's replayer is registered under.
  std::string domain;
  // What putting it back would do, in words.
  std::string summary;
  // Whatever the domain needs to put the change back.
  JSONValue payload;

  bool operator==(const DomainUndo&) const = default;
};

struct UndoStep {
  // Move the item now at from back to to (undoes a move or a rename).
  struct Move {
    std::string from;
    std::string to;
    bool operator==(const Move&) const = default;
  };
  // Delete the item the run created at path.
  struct Remove {
    std::string path;
    bool operator==(const Remove&) const = default;
  };
  // Bring the item set aside at held in the holding folder back to original.
  struct Restore {
    std::string held;
    std::string original;
    bool operator==(const Restore&) const = default;
  };
  // Take the item at trashed in the Trash back to original.
  struct Untrash {
    std::string trashed;
    std::string original;
    bool operator==(const Untrash&) const = default;
  };
  struct Domain {
    DomainUndo undo;
    bool operator==(const Domain&) const = default;
  };

  std::variant<Move, Remove, Restore, Untrash, Domain> step;

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(step);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&step);
  }
  // Move, remove, restore and untrash; domain steps are not.
  bool isFileStep() const { return !is<Domain>(); }

  bool operator==(const UndoStep&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const DomainUndo& value);
void decode(const Decoder& decoder, DomainUndo& value);
void encode(Encoder& encoder, const UndoStep& value);
void decode(const Decoder& decoder, UndoStep& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::DomainUndo> {
  std::size_t operator()(const ostrin::DomainUndo& value) const noexcept;
};
template <>
struct std::hash<ostrin::UndoStep> {
  std::size_t operator()(const ostrin::UndoStep& value) const noexcept;
};
