#pragma once
// Whether this process can open a window at all. Without a display server and
// without a chosen Qt platform, Qt aborts the process with a message of its
// own; the program asks first and says in its own words why it cannot start.

#include <QString>

class QProcessEnvironment;

namespace ostrin::kivo {

// True when the environment names an X display, a Wayland display or a Qt
// platform (offscreen for tests, for instance).
bool hasDisplay(const QProcessEnvironment& environment);

// The program's sentence for a start without any.
QString noDisplaySentence();

}  // namespace ostrin::kivo
