#include "Platform/Desktop/DesktopWindows.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(DesktopWindows, AnAppIsInFrontOrHiddenByItsOwnWindows) {
  const std::vector<DesktopWindow> windows{{1, 100, false, true}, {2, 100, true, false}, {3, 200, true, false},
                                           {4, 200, true, false}, {5, 300, true, true},  {6, 400, false, false},
                                           {7, 0, true, false}};
  struct Case {
    std::int64_t pid;
    std::optional<WindowState> expected;
  };
  const std::vector<Case> cases{
      {100, WindowState{true, false}},  {200, WindowState{false, true}}, {300, WindowState{true, false}},
      {400, WindowState{false, false}}, {500, std::nullopt},             {0, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(windowState(windows, c.pid), c.expected) << c.pid;
}

TEST(DesktopWindows, WithoutAnX11SessionNothingIsListedOrClosed) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  ::unsetenv("DISPLAY");
  EXPECT_EQ(desktopWindows(), std::nullopt);
  EXPECT_FALSE(askToCloseWindow(1));
  if (display) ::setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace ostrin::platform
