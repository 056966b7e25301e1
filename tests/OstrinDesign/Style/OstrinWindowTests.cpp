#include "OstrinDesign/Style/OstrinWindow.hpp"
#include "OstrinDesign/Style/SidebarRow.hpp"
#include "OstrinDesign/Style/Surface.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(SidebarFit, HidesBelowTheThresholdAndComesBackAMarginAbove) {
  using SidebarFit::Change;
  struct FitCase {
    bool shown;
    bool hiddenForRoom;
    double width;
    double extra;
    Change change;
  };
  const FitCase cases[] = {
      {true, false, 875, 0, Change::hide},   {true, false, 876, 0, Change::none},
      {false, true, 899, 0, Change::none},   {false, true, 900, 0, Change::show},
      {false, false, 5000, 0, Change::none}, {true, false, 1000, 300, Change::hide},
      {false, true, 1200, 300, Change::show}, {true, false, 0, 0, Change::none},
      {false, true, -5, 0, Change::none},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SidebarFit::change(c.shown, c.hiddenForRoom, c.width, c.extra), c.change) << c.width << " " << c.extra;
  EXPECT_EQ(SidebarFit::neededWidth(875), 876);
  EXPECT_EQ(SidebarFit::neededWidth(876), std::nullopt);
}

TEST(TopFadeBands, HideWhatLiesAboveTheFadeUnderTheTitleBar) {
  EXPECT_EQ(TopFadeBands::split(52, 16), (TopFadeBands::Split{36, 16}));
  EXPECT_EQ(TopFadeBands::split(10, 16), (TopFadeBands::Split{0, 10}));
  EXPECT_EQ(TopFadeBands::split(-4, 16), (TopFadeBands::Split{0, 0}));
}

TEST(Backdrop, GreysFollowTheColourScheme) {
  EXPECT_EQ(backdropGrey(true), 31);
  EXPECT_EQ(backdropGrey(false), 241);
  EXPECT_EQ(backdropRowGreys(true), (std::array<int, 4>{27, 31, 34, 36}));
  EXPECT_EQ(backdropRowGreys(false), (std::array<int, 4>{238, 241, 243, 244}));
  EXPECT_NE(capturedGlass(true), capturedGlass(false));
  EXPECT_DOUBLE_EQ(surfaceButtonOpacity(false), 0.5);
}

TEST(SidebarRow, TrailingCountsAreGroupedByTheLocale) {
  EXPECT_EQ(trailingText(SidebarRow::Count{1234}, Locale{"en_US"}), "1,234");
  EXPECT_EQ(trailingText(SidebarRow::Badge{"Missing"}, Locale{"en_US"}), "Missing");
  EXPECT_EQ(trailingText(SidebarRow::None{}, Locale{"en_US"}), "");
}

}  // namespace
}  // namespace ostrin
