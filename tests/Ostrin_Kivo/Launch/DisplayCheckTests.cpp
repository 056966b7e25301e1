#include "Ostrin_Kivo/Launch/DisplayCheck.hpp"

#include <QProcessEnvironment>

namespace {

TEST(DisplayCheck, AWindowNeedsADisplayOrAChosenPlatform) {
  struct DisplayCase {
    std::vector<std::pair<const char*, const char*>> variables;
    bool display;
  };
  const std::vector<DisplayCase> cases{
      {{}, false},
      {{{"DISPLAY", ":0"}}, true},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
      {{{"HOME", "/home/someone"}, {"XDG_SESSION_TYPE", "x11"}}, false},
  };
  for (const DisplayCase& c : cases) {
    QProcessEnvironment environment;
    std::string shown;
    for (const auto& [name, value] : c.variables) {
      environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
      shown += std::string(name) + "=" + value + " ";
    }
    EXPECT_EQ(ostrin::kivo::hasDisplay(environment), c.display) << shown;
  }
}

}  // namespace
