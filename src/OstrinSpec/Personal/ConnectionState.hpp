#pragma once
// The permission state of one personal-data source, as the settings page
// shows it. Lives only in memory.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <variant>

namespace ostrin {

struct ConnectionState {
  struct Connected {
    bool operator==(const Connected&) const = default;
  };
  struct NotConnected {
    bool operator==(const NotConnected&) const = default;
  };
  struct TurnedOff {
    bool operator==(const TurnedOff&) const = default;
  };
  // This copy of the application cannot use the source, for this reason.
  struct Unavailable {
    std::string reason;
    bool operator==(const Unavailable&) const = default;
  };

  std::variant<Connected, NotConnected, TurnedOff, Unavailable> state;

  static ConnectionState connected() { return {Connected{}}; }
  static ConnectionState notConnected() { return {NotConnected{}}; }
  static ConnectionState turnedOff() { return {TurnedOff{}}; }
  static ConnectionState unavailable(std::string reason) { return {Unavailable{std::move(reason)}}; }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(state);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&state);
  }

  // The short label the settings page shows.
  std::string label() const;

  bool operator==(const ConnectionState&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ConnectionState> {
  std::size_t operator()(const ostrin::ConnectionState& value) const noexcept;
};
