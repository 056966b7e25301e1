// ostrin-screenshot FILE: saves the whole screen of the X display that
// DISPLAY names as a PNG, for the end-to-end window test's artefacts.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ostrin-screenshot FILE.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication application(argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "ostrin-screenshot: the screen could not be saved to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
