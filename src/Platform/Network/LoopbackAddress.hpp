#pragma once
// Where a server on this machine listens: a port on the loopback interface or
// a UNIX socket. Read from a setting; anything that could reach another
// machine is refused, so that what we send such a server never leaves it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ostrin::platform {

struct LoopbackAddress {
  // A numeric loopback address ("127.0.0.1", "::1") and a port.
  struct Port {
    std::string host;
    std::uint16_t port = 0;
    bool operator==(const Port&) const = default;
  };
  // An absolute path of a UNIX stream socket.
  struct Socket {
    std::string path;
    bool operator==(const Socket&) const = default;
  };

  std::variant<Port, Socket> place;

  // Reads "http://127.0.0.1:8080", "127.0.0.1:8080", "http://[::1]:8080/",
  // "localhost:8080" (as 127.0.0.1), "unix:/run/user/1000/model.sock" or an
  // absolute socket path. None for anything else: other hosts, names that a
  // resolver would have to look up, https, paths after the port, bad ports.
  static std::optional<LoopbackAddress> parse(std::string_view setting);

  // The address of path on this server as a URL; for a socket the host part
  // is "localhost", which names nothing but the request's Host header.
  std::string url(std::string_view path) const;

  bool operator==(const LoopbackAddress&) const = default;
};

}  // namespace ostrin::platform
