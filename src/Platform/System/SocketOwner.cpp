#include "Platform/System/SocketOwner.hpp"

#include "Platform/Files/FileText.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace ostrin::platform {
namespace {

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> result;
  std::size_t at = 0;
  while (at < line.size()) {
    const auto start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const auto end = line.find_first_of(" \t", start);
    result.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    at = end == std::string_view::npos ? line.size() : end;
  }
  return result;
}

template <class Number>
bool hexNumber(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// "0100007F:1F90" or 32 hex digits, ":" and the port. The kernel writes each
// 32-bit word of the address as a number in the machine's own byte order, so
// the word's bytes in memory are the address's bytes in network order.
std::optional<SocketEndpoint> tableEndpoint(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto address = text.substr(0, colon);
  SocketEndpoint endpoint;
  if (!hexNumber(text.substr(colon + 1), endpoint.port)) return std::nullopt;
  if (address.size() != 8 && address.size() != 32) return std::nullopt;

  std::vector<std::uint8_t> bytes;
  for (std::size_t word = 0; word < address.size() / 8; ++word) {
    std::uint32_t value = 0;
    if (!hexNumber(address.substr(word * 8, 8), value)) return std::nullopt;
    std::uint8_t inMemory[4];
    std::memcpy(inMemory, &value, 4);
    bytes.insert(bytes.end(), inMemory, inMemory + 4);
  }
  if (bytes.size() == 4) {
    endpoint.address[10] = 0xff;
    endpoint.address[11] = 0xff;
    std::copy(bytes.begin(), bytes.end(), endpoint.address.begin() + 12);
  } else {
    std::copy(bytes.begin(), bytes.end(), endpoint.address.begin());
  }
  return endpoint;
}

}  // namespace

std::optional<SocketEndpoint> SocketEndpoint::fromText(std::string_view address, std::uint16_t port) {
  const std::string text(address);
  SocketEndpoint endpoint;
  endpoint.port = port;
  in_addr v4{};
  if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) {
    endpoint.address[10] = 0xff;
    endpoint.address[11] = 0xff;
    std::memcpy(endpoint.address.data() + 12, &v4, 4);
    return endpoint;
  }
  in6_addr v6{};
  if (::inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
    std::memcpy(endpoint.address.data(), &v6, 16);
    return endpoint;
  }
  return std::nullopt;
}

std::optional<unsigned> socketOwner(std::string_view table, const SocketEndpoint& local,
                                    const SocketEndpoint& remote) {
  while (!table.empty()) {
    const auto newline = table.find('\n');
    const auto line = table.substr(0, newline);
    table.remove_prefix(newline == std::string_view::npos ? table.size() : newline + 1);

    // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid ...
    const auto parts = fields(line);
    if (parts.size() < 8) continue;
    const auto from = tableEndpoint(parts[1]);
    const auto to = tableEndpoint(parts[2]);
    if (!from || !to || *from != local || *to != remote) continue;
    unsigned uid = 0;
    const auto [end, error] = std::from_chars(parts[7].data(), parts[7].data() + parts[7].size(), uid);
    if (error != std::errc() || end != parts[7].data() + parts[7].size()) continue;
    return uid;
  }
  return std::nullopt;
}

std::optional<unsigned> tcpSocketOwner(const std::string& procRoot, const SocketEndpoint& local,
                                       const SocketEndpoint& remote) {
  for (const char* table : {"/net/tcp", "/net/tcp6"}) {
    if (const auto owner = socketOwner(fileText(procRoot + table).value_or(std::string()), local, remote)) return owner;
  }
  return std::nullopt;
}

}  // namespace ostrin::platform
