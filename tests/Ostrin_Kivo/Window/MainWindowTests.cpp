#include "Ostrin_Kivo/Window/WindowHost.hpp"

#include "OstrinDesign/Shell/AppState.hpp"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

using ostrin::kivo::WindowHost;

TEST(MainWindow, QuitWorksWhileStartUpStillRuns) {
  ostrin::AppState state;
  WindowHost host(state);
  host.show();
  QQuickWindow* window = host.window();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  ASSERT_EQ(state.phase(), ostrin::AppState::Phase::starting);
  QSignalSpy quit(&host.engine(), &QQmlEngine::quit);
  QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quit.count(), 1);
}

TEST(MainWindow, IsMadeOnceAndShownAgainOnLaterShows) {
  ostrin::AppState state;
  WindowHost host(state);
  host.show();
  QQuickWindow* window = host.window();
  ASSERT_NE(window, nullptr);
  window->close();
  EXPECT_FALSE(window->isVisible());
  host.show();
  EXPECT_EQ(host.window(), window);
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
