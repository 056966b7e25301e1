#include "OstrinDesign/Shell/AppState.hpp"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(AppState, StartingEndsOnceInReadyOrFailed) {
  AppState state;
  QSignalSpy changed(&state, &AppState::phaseChanged);
  EXPECT_EQ(state.phase(), AppState::Phase::starting);
  EXPECT_EQ(state.phaseName(), "starting");

  QObject product;
  EXPECT_TRUE(state.setReady(&product));
  EXPECT_EQ(state.phase(), AppState::Phase::ready);
  EXPECT_EQ(state.product(), &product);
  EXPECT_EQ(changed.count(), 1);

  EXPECT_FALSE(state.setFailed("late failure"));
  EXPECT_FALSE(state.setReady(&product));
  EXPECT_EQ(state.phase(), AppState::Phase::ready);
  EXPECT_EQ(changed.count(), 1);
}

TEST(AppState, AFailureKeepsItsMessageAsItCame) {
  AppState state;
  EXPECT_FALSE(state.setReady(nullptr));
  EXPECT_TRUE(state.setFailed("<b>The support folder</b> is not writable"));
  EXPECT_EQ(state.phaseName(), "failed");
  EXPECT_EQ(state.message(), "<b>The support folder</b> is not writable");
  EXPECT_EQ(state.product(), nullptr);
}

}  // namespace
}  // namespace ostrin
