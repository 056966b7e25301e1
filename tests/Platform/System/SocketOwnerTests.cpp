#include "Platform/System/SocketOwner.hpp"

#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ostrin::platform {
namespace {

// Saved from a machine on which a server of user 1002 listens on
// 127.0.0.1:54399 and a dual-stack server of user 1000 on port 40273; user
// 1000 holds one connection to the first and two (IPv4 and IPv6) to the second.
const std::string samples = std::string(std::getenv("OSTRIN_TEST_DATA") ? std::getenv("OSTRIN_TEST_DATA") : "") + "/proc";

SocketEndpoint endpoint(const char* address, std::uint16_t port) {
  return *SocketEndpoint::fromText(address, port);
}

TEST(SocketOwner, FindsTheUserOfTheServersEndOfAConnection) {
  const std::string tcp = contentsOf(samples + "/net/tcp");
  const std::string tcp6 = contentsOf(samples + "/net/tcp6");
  ASSERT_FALSE(tcp.empty());
  ASSERT_FALSE(tcp6.empty());
  struct Case {
    const char* name;
    const std::string& table;
    SocketEndpoint local;
    SocketEndpoint remote;
    std::optional<unsigned> owner;
  };
  const Case cases[] = {
      {"another user's server", tcp, endpoint("127.0.0.1", 54399), endpoint("127.0.0.1", 41710), 1002},
      {"the client's own end of that connection", tcp, endpoint("127.0.0.1", 41710), endpoint("127.0.0.1", 54399),
       1000},
      {"an IPv4 connection to a dual-stack server", tcp6, endpoint("127.0.0.1", 40273),
       endpoint("127.0.0.1", 53724), 1000},
      {"the same, written as a mapped address", tcp6, endpoint("::ffff:127.0.0.1", 40273),
       endpoint("127.0.0.1", 53724), 1000},
      {"an IPv6 connection", tcp6, endpoint("::1", 40273), endpoint("::1", 46410), 1000},
      {"a client that has no connection there", tcp, endpoint("127.0.0.1", 54399), endpoint("127.0.0.1", 41711),
       std::nullopt},
      {"a port nobody holds", tcp, endpoint("127.0.0.1", 8080), endpoint("127.0.0.1", 41710), std::nullopt},
      {"an IPv4 table does not hold IPv6 ends", tcp, endpoint("::1", 40273), endpoint("::1", 46410), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(socketOwner(c.table, c.local, c.remote), c.owner) << c.name;
}

TEST(SocketOwner, SkipsLinesItCannotRead) {
  const std::string table =
      "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid\n"
      "   0: 0100007F:D47F 0100007F:A2EE 01\n"
      "   1: 0100007G:D47F 0100007F:A2EE 01 00000000:00000000 00:00000000 00000000  1001\n"
      "   2: 0100007F:D47F 0100007F:A2EE 01 00000000:00000000 00:00000000 00000000  x\n"
      "   3: 0100007F:D47F 0100007F:A2EE 01 00000000:00000000 00:00000000 00000000  1002 0 1";
  EXPECT_EQ(socketOwner(table, endpoint("127.0.0.1", 54399), endpoint("127.0.0.1", 41710)), 1002U);
  EXPECT_EQ(socketOwner("", endpoint("127.0.0.1", 54399), endpoint("127.0.0.1", 41710)), std::nullopt);
}

TEST(SocketOwner, ReadsBothTablesOfAProcFolder) {
  EXPECT_EQ(tcpSocketOwner(samples, endpoint("127.0.0.1", 54399), endpoint("127.0.0.1", 41710)), 1002U);
  EXPECT_EQ(tcpSocketOwner(samples, endpoint("::1", 40273), endpoint("::1", 46410)), 1000U);
  TemporaryFolder empty;
  EXPECT_EQ(tcpSocketOwner(empty.path(), endpoint("::1", 40273), endpoint("::1", 46410)), std::nullopt);
}

TEST(SocketEndpoint, TakesNumericAddressesOnly) {
  EXPECT_EQ(endpoint("127.0.0.1", 80), endpoint("::ffff:127.0.0.1", 80));
  EXPECT_NE(endpoint("127.0.0.1", 80), endpoint("127.0.0.1", 81));
  EXPECT_NE(endpoint("127.0.0.1", 80), endpoint("::1", 80));
  EXPECT_EQ(SocketEndpoint::fromText("localhost", 80), std::nullopt);
  EXPECT_EQ(SocketEndpoint::fromText("", 80), std::nullopt);
}

}  // namespace
}  // namespace ostrin::platform
