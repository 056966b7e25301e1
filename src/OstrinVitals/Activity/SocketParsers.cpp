#include "OstrinVitals/Activity/SocketParsers.hpp"

#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace ostrin::vitals::CheckupParsers {
namespace {

template <class Number>
bool hexOf(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// "0100007F:1F90" or 32 hex digits, ":" and the port. Each 32-bit word of
// the address is written as a number in the machine's own byte order, so the
// word's bytes in memory are the address's bytes in network order.
std::optional<std::string> endpointText(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto address = text.substr(0, colon);
  std::uint16_t port = 0;
  if (!hexOf(text.substr(colon + 1), port)) return std::nullopt;
  if (address.size() != 8 && address.size() != 32) return std::nullopt;
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t word = 0; word < address.size() / 8; ++word) {
    std::uint32_t value = 0;
    if (!hexOf(address.substr(word * 8, 8), value)) return std::nullopt;
    std::memcpy(bytes.data() + word * 4, &value, 4);
  }
  char written[INET6_ADDRSTRLEN] = {};
  if (address.size() == 8) {
    if (::inet_ntop(AF_INET, bytes.data(), written, sizeof written) == nullptr) return std::nullopt;
    return std::string(written) + ":" + std::to_string(port);
  }
  if (::inet_ntop(AF_INET6, bytes.data(), written, sizeof written) == nullptr) return std::nullopt;
  return "[" + std::string(written) + "]:" + std::to_string(port);
}

std::string_view tcpStateName(int state) {
  switch (state) {
    case 1: return "ESTABLISHED";
    case 2: return "SYN_SENT";
    case 3: return "SYN_RECV";
    case 4: return "FIN_WAIT1";
    case 5: return "FIN_WAIT2";
    case 6: return "TIME_WAIT";
    case 7: return "CLOSE";
    case 8: return "CLOSE_WAIT";
    case 9: return "LAST_ACK";
    case 10: return "listening";
    case 11: return "CLOSING";
    default: return "";
  }
}

bool isUnconnected(std::string_view remote) {
  return remote.ends_with(":0") && (remote.starts_with("0.0.0.0:") || remote.starts_with("[::]:"));
}

}  // namespace

std::vector<SocketLine> socketLines(std::string_view table) {
  std::vector<SocketLine> lines;
  for (const auto line : platform::textLines(table)) {
    // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode ...
    const auto fields = platform::textFields(line);
    if (fields.size() < 10) continue;
    SocketLine socket;
    const auto local = endpointText(fields[1]);
    const auto remote = endpointText(fields[2]);
    const auto inode = platform::unsignedNumber(fields[9]);
    if (!local || !remote || !inode || !hexOf(fields[3], socket.state)) continue;
    socket.local = *local;
    socket.remote = *remote;
    socket.inode = *inode;
    lines.push_back(std::move(socket));
  }
  return lines;
}

std::optional<std::uint64_t> socketInode(std::string_view link) {
  if (!link.starts_with("socket:[") || !link.ends_with("]")) return std::nullopt;
  return platform::unsignedNumber(link.substr(8, link.size() - 9));
}

std::vector<std::string> ports(const std::set<std::uint64_t>& inodes, std::string_view tcp, std::string_view tcp6,
                               std::string_view udp, std::string_view udp6) {
  std::vector<std::string> entries;
  const auto add = [&](std::string_view table, std::string_view protocol, bool stream) {
    for (const auto& socket : socketLines(table)) {
      if (!inodes.contains(socket.inode)) continue;
      std::string entry = std::string(protocol) + " " + socket.local;
      if (!isUnconnected(socket.remote)) entry += "->" + socket.remote;
      if (stream && !tcpStateName(socket.state).empty()) entry += " (" + std::string(tcpStateName(socket.state)) + ")";
      if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(std::move(entry));
    }
  };
  add(tcp, "TCP", true);
  add(tcp6, "TCP", true);
  add(udp, "UDP", false);
  add(udp6, "UDP", false);
  return entries;
}

std::optional<std::vector<std::string>> processPorts(const platform::ReadingRoots& roots, std::int32_t pid) {
  const std::string folder = roots.proc + "/" + std::to_string(pid) + "/fd";
  const auto descriptors = platform::folderEntries(folder);
  if (!descriptors) return std::nullopt;
  std::set<std::uint64_t> inodes;
  std::array<char, 64> link{};
  for (const auto& descriptor : *descriptors) {
    const auto length = ::readlink((folder + "/" + descriptor).c_str(), link.data(), link.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) continue;
    if (const auto inode = socketInode(std::string_view(link.data(), static_cast<std::size_t>(length)))) {
      inodes.insert(*inode);
    }
  }
  if (inodes.empty()) return std::vector<std::string>{};
  const auto table = [&](const char* name) { return platform::fileText(roots.proc + "/net/" + name).value_or(""); };
  return ports(inodes, table("tcp"), table("tcp6"), table("udp"), table("udp6"));
}

}  // namespace ostrin::vitals::CheckupParsers
