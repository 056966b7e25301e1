#pragma once
// Who owns a TCP socket on this machine, read from the kernel's socket tables
// (/proc/net/tcp and tcp6). A client of a server on the loopback interface
// asks it about the server's end of its own connection, so that what it sends
// never reaches a process of another user that took the port.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin::platform {

// One end of a TCP connection. IPv4 addresses are held in their IPv4-mapped
// IPv6 form, the form in which a dual-stack socket's table lists them.
struct SocketEndpoint {
  std::array<std::uint8_t, 16> address{};
  std::uint16_t port = 0;

  // From a numeric address ("127.0.0.1", "::1", "::ffff:127.0.0.1") and a port.
  static std::optional<SocketEndpoint> fromText(std::string_view address, std::uint16_t port);

  bool operator==(const SocketEndpoint&) const = default;
};

// The user id of the socket in one socket table (the text of /proc/net/tcp or
// tcp6) whose local end is local and whose remote end is remote; none when the
// table has no such socket. Lines that cannot be read are skipped.
std::optional<unsigned> socketOwner(std::string_view table, const SocketEndpoint& local,
                                    const SocketEndpoint& remote);

// socketOwner over <procRoot>/net/tcp and then <procRoot>/net/tcp6; a table
// that cannot be read counts as empty.
std::optional<unsigned> tcpSocketOwner(const std::string& procRoot, const SocketEndpoint& local,
                                       const SocketEndpoint& remote);

}  // namespace ostrin::platform
