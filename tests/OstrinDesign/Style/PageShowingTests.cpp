#include "OstrinDesign/Style/PageShowing.hpp"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(PageShowing, NotifiesOnlyTheFlagsThatReallyChange) {
  PageShowing showing(false, false, false);
  QSignalSpy shown(&showing, &PageShowing::isShownChanged);
  QSignalSpy travels(&showing, &PageShowing::travelsChanged);
  QSignalSpy enabled(&showing, &PageShowing::isEnabledChanged);

  showing.update(false, false, false);
  EXPECT_EQ(shown.count() + travels.count() + enabled.count(), 0);

  showing.update(true, false, true);
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(enabled.count(), 1);
  EXPECT_EQ(travels.count(), 0);
  EXPECT_TRUE(showing.isShown());

  showing.update(true, true, true);
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(travels.count(), 1);
  EXPECT_TRUE(PageShowing::isShownOrFree(&showing));
  EXPECT_TRUE(PageShowing::isShownOrFree(nullptr));
  showing.update(false, false, false);
  EXPECT_FALSE(PageShowing::isShownOrFree(&showing));
}

}  // namespace
}  // namespace ostrin
