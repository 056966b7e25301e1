#include "Platform/Desktop/ColourScheme.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(ColourScheme, PortalNumbersNameTheScheme) {
  EXPECT_EQ(colourSchemeOfPortalValue(0), ColourScheme::noPreference);
  EXPECT_EQ(colourSchemeOfPortalValue(1), ColourScheme::dark);
  EXPECT_EQ(colourSchemeOfPortalValue(2), ColourScheme::light);
  EXPECT_EQ(colourSchemeOfPortalValue(7), ColourScheme::noPreference);
}

}  // namespace
}  // namespace ostrin::platform
