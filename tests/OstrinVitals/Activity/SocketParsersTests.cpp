#include "OstrinVitals/Activity/SocketParsers.hpp"

#include <gtest/gtest.h>

namespace ostrin::vitals {
namespace {

const char* const socketTcp =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 5001 1 0 100 0 0 10 0\n"
    "   1: 0200000A:1403 04030201:01BB 01 00000000:00000000 00:00000000 00000000  1000        0 5002 2 0 20 0 0 10 -1\n"
    "   2: 0100007F:0277 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 9999 1 0 100 0 0 10 0\n"
    "   3: not a line\n";
const char* const socketTcp6 =
    "  sl  local_address                         remote_address                        st tx_queue rx_queue tr "
    "tm->when retrnsmt   uid  timeout inode\n"
    "   0: 00000000000000000000000001000000:0277 00000000000000000000000000000000:0000 0A 00000000:00000000 "
    "00:00000000 00000000  1000        0 5003 1 0 100 0 0 10 0\n";
const char* const socketUdp =
    "   sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode ref pointer drops\n"
    "  1: 00000000:14E9 00000000:0000 07 00000000:00000000 00:00000000 00000000  1000        0 5004 2 0 0\n";

TEST(CheckupParsers, PortsListTheProcessesSocketsOnceEachWithTheirState) {
  EXPECT_EQ(CheckupParsers::ports({5001, 5002, 5003, 5004}, socketTcp, socketTcp6, socketUdp, ""),
            (std::vector<std::string>{"TCP 127.0.0.1:8080 (listening)", "TCP 10.0.0.2:5123->1.2.3.4:443 (ESTABLISHED)",
                                      "TCP [::1]:631 (listening)", "UDP 0.0.0.0:5353"}));
  // The same socket under two descriptors, or in a table read twice, shows once.
  EXPECT_EQ(CheckupParsers::ports({5001}, socketTcp, socketTcp, "", ""),
            std::vector<std::string>{"TCP 127.0.0.1:8080 (listening)"});
  // Another process's socket is not this one's.
  EXPECT_TRUE(CheckupParsers::ports({42}, socketTcp, socketTcp6, socketUdp, "").empty());
  EXPECT_TRUE(CheckupParsers::ports({5001}, "", "", "", "").empty());
  EXPECT_EQ(CheckupParsers::socketLines(socketTcp).size(), 3U);
}

TEST(CheckupParsers, OnlySocketLinksNameAnInode) {
  EXPECT_EQ(CheckupParsers::socketInode("socket:[4711]"), 4711U);
  EXPECT_FALSE(CheckupParsers::socketInode("pipe:[4711]"));
  EXPECT_FALSE(CheckupParsers::socketInode("/dev/null"));
  EXPECT_FALSE(CheckupParsers::socketInode("socket:[]"));
}

}  // namespace
}  // namespace ostrin::vitals
