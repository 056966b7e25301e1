#include "OstrinSpec/Personal/PlaceArea.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(PlaceArea, AroundAPointIsWidenedAndNeverNarrowerThanTheMinimum) {
  // 0.55 × 1.15 beats 6 ÷ 110.57 on both axes.
  const PlaceArea wide = PlaceArea::around("Lisbon", 0, 10, 0.55, 0.55, 6);
  EXPECT_EQ(wide.name, "Lisbon");
  EXPECT_NEAR(wide.maxLatitude - wide.minLatitude, 0.6325, 1e-12);
  EXPECT_NEAR(wide.maxLongitude - wide.minLongitude, 0.6325, 1e-12);
  EXPECT_NEAR((wide.minLongitude + wide.maxLongitude) / 2, 10, 1e-12);

  const PlaceArea small = PlaceArea::around("Spot", 0, 0, 0, 0, 6);
  EXPECT_NEAR(small.maxLatitude - small.minLatitude, 6 / 110.57, 1e-12);
  EXPECT_NEAR(small.maxLongitude - small.minLongitude, 6 / 111.32, 1e-12);

  // At the pole a degree of longitude counts as 1 km.
  const PlaceArea pole = PlaceArea::around("Pole", 90, 0, 0, 0, 6);
  EXPECT_NEAR(pole.maxLongitude - pole.minLongitude, 6, 1e-9);
}

}  // namespace
}  // namespace ostrin
