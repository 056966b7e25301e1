#pragma once
// One personal-data permission a request needs, shown to the person before a
// compiled request's steps run: what the application does with the source,
// why this request needs it now, and what is said when it is refused.

#include "OstrinSpec/Personal/Connection.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

struct PermissionSheet {
  // Compilers compare it when asked whether the permission is granted; for a
  // sheet about a connection it is the connection's raw value ("calendar").
  std::string id;
  // The sheet's heading ("Connect Calendar").
  std::string title;
  // What the application does with the source.
  std::string text;
  // What is said when the person does not allow it.
  std::string refused;
  // The request can go on without it.
  bool isOptional = false;
  // Changeable after building.
  std::optional<Connection> connection;
  // Why this request needs it now; changeable after building.
  std::optional<std::string> need;

  // The sheet for one source, with the connection's own texts, the given
  // refused text or else the connection's, and the need for the purpose
  // ("Ostrin needs your permission to " + purpose + ".").
  static PermissionSheet forConnection(Connection connection, std::string_view purpose,
                                       std::optional<std::string> refused, bool isOptional);

  bool operator==(const PermissionSheet&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::PermissionSheet> {
  std::size_t operator()(const ostrin::PermissionSheet& value) const noexcept;
};
