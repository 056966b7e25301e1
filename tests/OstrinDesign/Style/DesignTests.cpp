#include "OstrinDesign/Style/Design.hpp"

#include <QIcon>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(Design, SymbolsAreDrawnByTheIconTheme) {
  QQmlEngine engine;
  installDesign(engine);
  auto* provider = dynamic_cast<QQuickImageProvider*>(engine.imageProvider(QStringLiteral("symbol")));
  ASSERT_NE(provider, nullptr);
  QSize size;
  const QPixmap trash = provider->requestPixmap(QStringLiteral("trash"), &size, QSize(32, 32));
  ASSERT_FALSE(trash.isNull());
  QImage image = trash.toImage();
  bool drawn = false;
  for (int y = 0; y < image.height() && !drawn; ++y) {
    for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) > 0;
  }
  EXPECT_TRUE(drawn) << QIcon::themeName().toStdString() << " " << QIcon::themeSearchPaths().join(",").toStdString() << " " << QIcon::hasThemeIcon("user-trash");
}

TEST(Design, TheSchemeAndMotionNotifyOnlyOnChange) {
  Design design;
  QSignalSpy dark(&design, &Design::darkChanged);
  QSignalSpy motion(&design, &Design::reduceMotionChanged);
  design.setDark(design.dark());
  design.setReduceMotion(false);
  EXPECT_EQ(dark.count() + motion.count(), 0);
  design.setDark(true);
  EXPECT_EQ(design.backdrop(), QColor(31, 31, 31));
  design.setDark(false);
  EXPECT_EQ(design.backdrop(), QColor(241, 241, 241));
  EXPECT_EQ(dark.count(), 2);
  EXPECT_EQ(design.layoutDuration(), 450);
  design.setReduceMotion(true);
  EXPECT_EQ(design.layoutDuration(), 200);
  EXPECT_EQ(design.staggerDelay(50), 360);
  EXPECT_EQ(motion.count(), 1);
}

}  // namespace
}  // namespace ostrin
