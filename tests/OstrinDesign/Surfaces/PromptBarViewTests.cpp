#include "OstrinDesign/Style/Design.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace ostrin {
namespace {

// A prompt bar on a page whose usability a test switches.
constexpr const char* promptBarPage = R"(
import QtQuick
import OstrinDesign
Item {
    width: 640; height: 200
    property alias bar: bar
    PromptBar {
        id: bar
        x: 20; y: 20
        width: 600
    }
}
)";

class PromptBarView : public testing::Test {
 protected:
  void SetUp() override {
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    installDesign(*view.engine());
    QQmlComponent component(view.engine());
    component.setData(promptBarPage, QUrl(QStringLiteral("file:///PromptBarPage.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    page = qobject_cast<QQuickItem*>(component.create());
    ASSERT_NE(page, nullptr);
    page->setParentItem(view.contentItem());
    bar = page->property("bar").value<QQuickItem*>();
    ASSERT_NE(bar, nullptr);
    view.resize(640, 200);
    view.show();
    view.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    (void)QTest::qWaitFor([&] { return view.isActive(); }, 2000);
    QMetaObject::invokeMethod(bar, "focusField");
  }

  void TearDown() override {
    delete page;
    view.releaseResources();
    view.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QQuickView view;
  QQuickItem* page = nullptr;
  QQuickItem* bar = nullptr;
};

TEST_F(PromptBarView, ReturnSendsOnlyWordsThatCanBeSent) {
  QSignalSpy sent(bar, SIGNAL(send()));
  bar->setProperty("text", QStringLiteral("   "));
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(sent.count(), 0);
  bar->setProperty("text", QStringLiteral("tidy my desktop"));
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(sent.count(), 1);
  // The bar clears nothing: the owner decides.
  EXPECT_EQ(bar->property("text").toString(), "tidy my desktop");
}

TEST_F(PromptBarView, WhileRunningReturnDoesNothingAndControlPeriodStops) {
  QSignalSpy sent(bar, SIGNAL(send()));
  QSignalSpy stopped(bar, SIGNAL(stop()));
  bar->setProperty("text", QStringLiteral("new words"));
  bar->setProperty("isRunning", true);
  QTest::keyClick(&view, Qt::Key_Return);
  QTest::keyClick(&view, Qt::Key_Period, Qt::ControlModifier);
  EXPECT_EQ(sent.count(), 0);
  EXPECT_EQ(stopped.count(), 1);
}

TEST_F(PromptBarView, AnUnusablePageTakesNoKeys) {
  QSignalSpy sent(bar, SIGNAL(send()));
  QSignalSpy stopped(bar, SIGNAL(stop()));
  bar->setProperty("text", QStringLiteral("tidy my desktop"));
  page->setEnabled(false);
  QTest::keyClick(&view, Qt::Key_Return);
  bar->setProperty("isRunning", true);
  QTest::keyClick(&view, Qt::Key_Period, Qt::ControlModifier);
  EXPECT_EQ(sent.count(), 0);
  EXPECT_EQ(stopped.count(), 0);
}

TEST_F(PromptBarView, AnUnavailableAgentIsSaidInTheField) {
  bar->setProperty("unavailable", QStringLiteral("gettingReady"));
  bool found = false;
  std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
    if (item->property("placeholderText").toString() == "Apple Intelligence is getting ready.") found = true;
    for (auto* child : item->childItems()) visit(child);
  };
  visit(bar);
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace ostrin
