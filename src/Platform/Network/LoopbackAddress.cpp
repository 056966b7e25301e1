#include "Platform/Network/LoopbackAddress.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <charconv>

namespace ostrin::platform {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A numeric address on the loopback interface, written canonically; none for
// anything else, names included.
std::optional<std::string> loopbackHost(std::string_view host) {
  if (host == "localhost") return "127.0.0.1";
  const std::string text(host);
  in_addr v4{};
  if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) {
    if ((ntohl(v4.s_addr) >> 24) != 127) return std::nullopt;
    return text;
  }
  in6_addr v6{};
  if (::inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6)) return "::1";
  return std::nullopt;
}

std::optional<std::uint16_t> portNumber(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<LoopbackAddress> LoopbackAddress::parse(std::string_view setting) {
  if (startsWith(setting, "unix:")) setting.remove_prefix(5);
  if (startsWith(setting, "/")) return LoopbackAddress{Socket{std::string(setting)}};

  if (startsWith(setting, "http://")) setting.remove_prefix(7);
  if (!setting.empty() && setting.back() == '/') setting.remove_suffix(1);

  std::string_view host;
  std::string_view port;
  if (startsWith(setting, "[")) {
    const auto close = setting.find("]:");
    if (close == std::string_view::npos) return std::nullopt;
    host = setting.substr(1, close - 1);
    port = setting.substr(close + 2);
  } else {
    const auto colon = setting.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    host = setting.substr(0, colon);
    port = setting.substr(colon + 1);
  }
  const auto address = loopbackHost(host);
  const auto number = portNumber(port);
  if (!address || !number) return std::nullopt;
  return LoopbackAddress{Port{*address, *number}};
}

std::string LoopbackAddress::url(std::string_view path) const {
  if (const auto* port = std::get_if<Port>(&place)) {
    const bool v6 = port->host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + port->host + "]" : port->host) + ":" + std::to_string(port->port) +
           std::string(path);
  }
  return "http://localhost" + std::string(path);
}

}  // namespace ostrin::platform
