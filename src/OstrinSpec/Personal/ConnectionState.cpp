#include "OstrinSpec/Personal/ConnectionState.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

#include <type_traits>

namespace ostrin {

std::string ConnectionState::label() const {
  return std::visit(
      [](const auto& value) -> std::string {
        using Case = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Case, Connected>) {
          return "Connected";
        } else if constexpr (std::is_same_v<Case, NotConnected>) {
          return "Not connected";
        } else if constexpr (std::is_same_v<Case, TurnedOff>) {
          return "Turned off in System Settings";
        } else {
          return "Not used";
        }
      },
      state);
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ConnectionState>::operator()(const ostrin::ConnectionState& value) const noexcept {
  const auto* unavailable = value.as<ostrin::ConnectionState::Unavailable>();
  return ostrin::hashFields(value.state.index(), unavailable ? unavailable->reason : std::string());
}
