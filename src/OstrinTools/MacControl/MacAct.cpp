#include "OstrinTools/MacControl/MacAct.hpp"

namespace ostrin::tools {

bool isPower(MacAct act) {
  switch (act) {
    case MacAct::sleepDisplays:
    case MacAct::lockScreen:
    case MacAct::startScreenSaver:
      return false;
    case MacAct::sleep:
    case MacAct::restart:
    case MacAct::shutDown:
    case MacAct::logOut:
      return true;
  }
  return false;
}

std::string title(MacAct act) {
  switch (act) {
    case MacAct::sleepDisplays:
      return "Put the displays to sleep";
    case MacAct::lockScreen:
      return "Lock the screen";
    case MacAct::startScreenSaver:
      return "Start the screen saver";
    case MacAct::sleep:
      return "Put this Mac to sleep";
    case MacAct::restart:
      return "Restart this Mac";
    case MacAct::shutDown:
      return "Shut down this Mac";
    case MacAct::logOut:
      return "Log out of this Mac";
  }
  return {};
}

std::string confirmWord(MacAct act) {
  switch (act) {
    case MacAct::sleepDisplays:
    case MacAct::lockScreen:
    case MacAct::startScreenSaver:
      return "Continue";
    case MacAct::sleep:
      return "Sleep";
    case MacAct::restart:
      return "Restart";
    case MacAct::shutDown:
      return "Shut Down";
    case MacAct::logOut:
      return "Log Out";
  }
  return {};
}

}  // namespace ostrin::tools
