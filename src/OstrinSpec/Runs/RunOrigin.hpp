#pragma once
// Who started a run (the person, a routine or a shortcut), whether anyone was
// at the Mac then, and when a routine's run was due. Before any step that
// needs the person's yes the engine asks the origin whether anybody is there:
// a run nobody attends asks nothing and leaves such steps undone.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Runs/Presence.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ostrin {

struct Initiator {
  // The person typed or chose the request.
  struct Person {
    bool operator==(const Person&) const = default;
  };
  struct Routine {
    UUID id;
    // How the routine is named to the person (the sentence of its trigger).
    std::string name;
    bool operator==(const Routine&) const = default;
  };
  struct Shortcut {
    std::string name;
    bool operator==(const Shortcut&) const = default;
  };

  std::variant<Person, Routine, Shortcut> value;

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(value);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  bool operator==(const Initiator&) const = default;
};

struct RunOrigin {
  Initiator initiator;
  // Absent when nobody reported it.
  std::optional<Presence> presence;
  // For a routine's run, the moment the routine was due.
  std::optional<Date> due;

  // The origin of a request the person typed: no presence reading, no due time.
  static RunOrigin byPerson() { return {}; }

  // Whether nobody can say yes to a step of this run. A run the person started
  // always has someone there; any other run has nobody when its presence was
  // not reported, the screen is locked or the person has been idle too long.
  bool nobodyThere() const;

  // Said of an approval or step nobody was there to say yes to: "Left undone:
  // nobody was at the Mac to say yes to “<words>”, so it was not done. It
  // waits for you."
  static std::string leftUndoneText(std::string_view words);

  bool operator==(const RunOrigin&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const Initiator& value);
void decode(const Decoder& decoder, Initiator& value);
void encode(Encoder& encoder, const RunOrigin& value);
void decode(const Decoder& decoder, RunOrigin& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::Initiator> {
  std::size_t operator()(const ostrin::Initiator& value) const noexcept;
};
template <>
struct std::hash<ostrin::RunOrigin> {
  std::size_t operator()(const ostrin::RunOrigin& value) const noexcept;
};
