#include "Ostrin_Kivo/Launch/DisplayCheck.hpp"

#include <QProcessEnvironment>

namespace ostrin::kivo {

bool hasDisplay(const QProcessEnvironment& environment) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (!environment.value(QString::fromLatin1(name)).isEmpty()) return true;
  }
  return false;
}

QString noDisplaySentence() {
  return QStringLiteral(
      "ostrin cannot start: there is no display to open its window on (neither DISPLAY nor WAYLAND_DISPLAY "
      "is set). Start it inside a desktop session, or set QT_QPA_PLATFORM=offscreen to run it without one.");
}

}  // namespace ostrin::kivo
