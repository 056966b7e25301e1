#include "OstrinDesign/Style/OstrinWindow.hpp"

#include <algorithm>

namespace ostrin {

int backdropGrey(bool dark) {
  return dark ? 31 : 241;
}

std::array<int, 4> backdropRowGreys(bool dark) {
  if (dark) return {27, 31, 34, 36};
  return {238, 241, 243, 244};
}

TopFadeBands::Split TopFadeBands::split(double titleBar, double fadeHeight) {
  return {std::max(titleBar - fadeHeight, 0.0), std::min(std::max(titleBar, 0.0), fadeHeight)};
}

SidebarFit::Change SidebarFit::change(bool sidebarShown, bool hiddenForRoom, double width, double extraWidth) {
  if (width <= 0) return Change::none;
  if (sidebarShown) return width < extraWidth + threshold ? Change::hide : Change::none;
  return hiddenForRoom && width >= extraWidth + threshold + margin ? Change::show : Change::none;
}

std::optional<double> SidebarFit::neededWidth(double width) {
  if (width < threshold) return threshold;
  return std::nullopt;
}

}  // namespace ostrin
