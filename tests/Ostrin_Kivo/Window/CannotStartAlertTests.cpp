#include "Ostrin_Kivo/Window/CannotStartAlert.hpp"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <set>

namespace {

using ostrin::kivo::CannotStartAlert;

// A refusal that names a folder whose name looks like markup.
const QString alertProblem = QStringLiteral(
    "The folder /tmp/<b>box</b><img src=\"http://127.0.0.1/x.png\"> holds a home folder, so it cannot be a sandbox.");

void eachAlertItem(QQuickItem* item, const std::function<void(QQuickItem*)>& visit) {
  visit(item);
  for (QQuickItem* child : item->childItems()) eachAlertItem(child, visit);
}

QQuickItem* alertText(QQuickWindow& window, const QString& text) {
  QQuickItem* found = nullptr;
  eachAlertItem(window.contentItem(), [&](QQuickItem* item) {
    if (found == nullptr && item->inherits("QQuickText") && item->property("text").toString() == text) found = item;
  });
  return found;
}

bool alertShown(CannotStartAlert& alert) {
  QQuickWindow* window = alert.window();
  return window != nullptr && QTest::qWaitForWindowExposed(window) &&
         QTest::qWaitFor([window] { return window->isActive(); }, 5000);
}

TEST(CannotStartAlert, SaysWhyInPlainTextAndIsDrawn) {
  CannotStartAlert alert(alertProblem);
  ASSERT_TRUE(alertShown(alert));
  QQuickWindow& window = *alert.window();
  EXPECT_EQ(window.title(), QStringLiteral("Ostrin Kivo"));
  QCoreApplication::processEvents();
  const QImage image = window.grabWindow();
  QDir().mkpath(QStringLiteral("screenshots"));
  image.save(QStringLiteral("screenshots/cannot-start.png"));
  for (const QString& text : {QStringLiteral("Ostrin Kivo cannot start this way"), alertProblem}) {
    QQuickItem* item = alertText(window, text);
    ASSERT_NE(item, nullptr) << text.toStdString();
    EXPECT_EQ(item->property("textFormat").toInt(), Qt::PlainText) << text.toStdString();
    const QRect area = item->mapRectToScene(item->boundingRect()).toAlignedRect();
    ASSERT_TRUE(image.rect().contains(area)) << text.toStdString() << " does not fit the alert";
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 2U) << text.toStdString() << " is blank on screen";
  }
}

TEST(CannotStartAlert, ReturnEscapeAndTheQuitButtonEachQuit) {
  struct AlertQuitCase {
    const char* name;
    std::function<void(QQuickWindow&)> act;
  };
  const std::vector<AlertQuitCase> cases{
      {"Return", [](QQuickWindow& window) { QTest::keyClick(&window, Qt::Key_Return); }},
      {"Escape", [](QQuickWindow& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
      {"the Quit button",
       [](QQuickWindow& window) {
         QQuickItem* button = nullptr;
         eachAlertItem(window.contentItem(), [&](QQuickItem* item) {
           if (item->objectName() == QStringLiteral("quit")) button = item;
         });
         ASSERT_NE(button, nullptr);
         const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
         QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
       }},
  };
  for (const AlertQuitCase& c : cases) {
    CannotStartAlert alert(alertProblem);
    ASSERT_TRUE(alertShown(alert)) << c.name;
    QSignalSpy quit(&alert.engine(), &QQmlEngine::quit);
    c.act(*alert.window());
    EXPECT_EQ(quit.count(), 1) << c.name;
  }
}

}  // namespace
