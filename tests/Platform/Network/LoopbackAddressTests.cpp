#include "Platform/Network/LoopbackAddress.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(LoopbackAddress, ReadsOnlyPlacesOnThisMachine) {
  using Port = LoopbackAddress::Port;
  using Socket = LoopbackAddress::Socket;
  struct Case {
    const char* setting;
    std::optional<LoopbackAddress> address;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", LoopbackAddress{Port{"127.0.0.1", 8080}}},
      {"http://127.0.0.1:8080/", LoopbackAddress{Port{"127.0.0.1", 8080}}},
      {"127.0.0.1:8080", LoopbackAddress{Port{"127.0.0.1", 8080}}},
      {"127.1.2.3:1", LoopbackAddress{Port{"127.1.2.3", 1}}},
      {"localhost:11434", LoopbackAddress{Port{"127.0.0.1", 11434}}},
      {"http://[::1]:8080", LoopbackAddress{Port{"::1", 8080}}},
      {"[0:0:0:0:0:0:0:1]:65535", LoopbackAddress{Port{"::1", 65535}}},
      {"unix:/run/user/1000/model.sock", LoopbackAddress{Socket{"/run/user/1000/model.sock"}}},
      {"/tmp/model.sock", LoopbackAddress{Socket{"/tmp/model.sock"}}},
      // Places that could be another machine, or that a resolver would decide.
      {"http://192.168.1.5:8080", std::nullopt},
      {"http://0.0.0.0:8080", std::nullopt},
      {"http://example.com:8080", std::nullopt},
      {"http://localhost.example.com:80", std::nullopt},
      {"http://[::ffff:127.0.0.1]:8080", std::nullopt},
      {"http://[fe80::1]:8080", std::nullopt},
      {"https://127.0.0.1:8443", std::nullopt},
      {"http://user@127.0.0.1:8080", std::nullopt},
      // Malformed.
      {"", std::nullopt},
      {"127.0.0.1", std::nullopt},
      {"127.0.0.1:", std::nullopt},
      {"127.0.0.1:0", std::nullopt},
      {"127.0.0.1:65536", std::nullopt},
      {"127.0.0.1:80x", std::nullopt},
      {"127.1:8080", std::nullopt},
      {"::1:8080", std::nullopt},
      {"http://127.0.0.1:8080/v1", std::nullopt},
      {"unix:model.sock", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LoopbackAddress::parse(c.setting), c.address) << c.setting;
}

TEST(LoopbackAddress, MakesURLsOfPaths) {
  EXPECT_EQ(LoopbackAddress::parse("127.0.0.1:8080")->url("/v1/models"), "http://127.0.0.1:8080/v1/models");
  EXPECT_EQ(LoopbackAddress::parse("[::1]:8080")->url("/health"), "http://[::1]:8080/health");
  EXPECT_EQ(LoopbackAddress::parse("/tmp/model.sock")->url("/health"), "http://localhost/health");
}

}  // namespace
}  // namespace ostrin::platform
