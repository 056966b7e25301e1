#pragma once
// The internet sockets a process holds, read as this system keeps them: the
// socket inodes its descriptors link to ("socket:[4711]" under
// /proc/<pid>/fd) found in the kernel's socket tables (/proc/net/tcp, tcp6,
// udp and udp6). Pure over the texts, so they run on saved samples; the
// walk over the live files is a thin shell beside them. Per-process network
// traffic is not counted by this system.

#include "Platform/Readings/ReadingText.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::vitals::CheckupParsers {

// One line of a socket table.
struct SocketLine {
  std::uint64_t inode = 0;
  // "127.0.0.1:8080", "[::1]:631".
  std::string local;
  std::string remote;
  // The kernel's state number (10 is listening for TCP).
  int state = 0;

  bool operator==(const SocketLine&) const = default;
};

// The lines of one table; lines that do not read are skipped.
std::vector<SocketLine> socketLines(std::string_view table);
// The inode a descriptor's link names when it is a socket.
std::optional<std::uint64_t> socketInode(std::string_view link);

// The process's sockets, one text each, in the order of the tables (TCP,
// TCP over IPv6, UDP, UDP over IPv6) and without repeats: "TCP
// 127.0.0.1:8080 (listening)", "TCP 10.0.0.2:5123->1.2.3.4:443
// (ESTABLISHED)", "UDP 0.0.0.0:5353".
std::vector<std::string> ports(const std::set<std::uint64_t>& inodes, std::string_view tcp, std::string_view tcp6,
                               std::string_view udp, std::string_view udp6);

// The sockets of a running process; none when its descriptors cannot be
// listed (another user's process, one that ended).
std::optional<std::vector<std::string>> processPorts(const platform::ReadingRoots& roots, std::int32_t pid);

}  // namespace ostrin::vitals::CheckupParsers
