#include "Platform/Readings/AwakeInhibitors.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

using namespace std::string_literals;

TEST(AwakeInhibitors, WhichLocksKeepTheMachineAwake) {
  struct Case {
    Inhibitor inhibitor;
    bool awake;
    bool display;
  };
  const Case cases[] = {
      {{"sleep", "Firefox", "playing video", "block", 1000, 5}, true, false},
      {{"idle:sleep", "GNOME", "video", "block", 1000, 5}, true, true},
      {{"sleep", "NetworkManager", "before sleep", "delay", 0, 9}, false, false},
      {{"shutdown", "apt", "upgrading", "block", 0, 9}, false, false},
      {{"handle-lid-switch:sleeper", "x", "y", "block", 0, 9}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keepsAwake(c.inhibitor), c.awake) << c.inhibitor.what;
    EXPECT_EQ(keepsDisplayOn(c.inhibitor), c.display) << c.inhibitor.what;
  }
}

TEST(AwakeInhibitors, TidiesTextOtherProgramsWrote) {
  EXPECT_EQ(tidiedText("Playing\n\x1b[31mvideo\t\t now ", 100), "Playing [31mvideo now");
  EXPECT_EQ(tidiedText("abcdef", 3), "abc…");
  // Cut on a character boundary: "é" is two bytes.
  EXPECT_EQ(tidiedText("aé", 2), "a…");
  EXPECT_EQ(tidiedText("", 5), "");
}

TEST(AwakeInhibitors, CommandLinesHideSecrets) {
  struct Case {
    std::string commandLine;
    std::string shown;
  };
  const Case cases[] = {
      {"python3\0server.py\0--port\0008080\0"s, "python3 server.py --port 8080"},
      {"curl\0--api-key=abc123\0https://x\0"s, "curl --api-key=[hidden] https://x"},
      {"tool\0--password\0hunter2\0--verbose\0"s, "tool --password [hidden] --verbose"},
      {"app\0--token\0--next\0"s, "app --token --next"},
      {"env\0GITHUB_TOKEN=ghp_x\0run\0"s, "env GITHUB_TOKEN=[hidden] run"},
      {"evil\0a\nb\0"s, "evil a b"},
  };
  for (const auto& c : cases) EXPECT_EQ(tidiedCommandLine(c.commandLine, 200), c.shown) << c.shown;
  EXPECT_EQ(tidiedCommandLine("abc\0def\0"s, 5), "abc d…");
}

}  // namespace
}  // namespace ostrin::platform
