#pragma once
// The measures of the application's windows: the sizes the main window opens
// at and never goes below, the calm grey backdrop behind every page in each
// colour scheme, the fade of content under the title bar, and the rule that
// hides the sidebar as the window narrows and brings it back as it widens.

#include <array>
#include <optional>

namespace ostrin {

struct WindowSize {
  double width = 0;
  double height = 0;
  bool operator==(const WindowSize&) const = default;
};

namespace OstrinWindow {
inline constexpr WindowSize mainContent{1320, 880};
inline constexpr WindowSize mainMinimum{640, 660};
inline constexpr WindowSize shortcutsContent{460, 640};
inline constexpr WindowSize shortcutsMinimum{380, 420};
}  // namespace OstrinWindow

// The window's own grey (0 to 255) and the four greys of the backdrop's
// rows, top first.
int backdropGrey(bool dark);
std::array<int, 4> backdropRowGreys(bool dark);

namespace TopFadeBands {
inline constexpr double height = 16;
struct Split {
  double hidden = 0;
  double fade = 0;
  bool operator==(const Split&) const = default;
};
// Content under a title bar of that height is hidden above the fade band and
// fades over its last points.
Split split(double titleBar, double fadeHeight);
}  // namespace TopFadeBands

// A bar pinned to the bottom: content fades over this many points above a
// small gap, and ends that far above the bar.
namespace BottomBarFade {
inline constexpr double fade = 48;
inline constexpr double gap = 4;
}  // namespace BottomBarFade

namespace SidebarFit {
inline constexpr double sidebarWidth = 236;
inline constexpr double detailWidth = 640;
inline constexpr double threshold = 876;
inline constexpr double margin = 24;

enum class Change { hide, show, none };

// What to do with the sidebar at a window width: hide a shown one when the
// page would get narrower than it may, show one hidden for room once the
// window is a margin wider than that again; one the person hid stays hidden.
Change change(bool sidebarShown, bool hiddenForRoom, double width, double extraWidth);
// The window width the sidebar needs, when the window is narrower.
std::optional<double> neededWidth(double width);
}  // namespace SidebarFit

}  // namespace ostrin
