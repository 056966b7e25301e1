#include "OstrinTools/MacControl/MacControlFailure.hpp"

namespace ostrin::tools {

MacControlFailure::~MacControlFailure() = default;

const char* MacControlFailure::what() const noexcept { return text.c_str(); }

ToolFailure MacControlFailure::toolFailure(const std::string& doing) const {
  switch (kind) {
    case Kind::notAllowed:
      if (text == "Accessibility") {
        return ToolFailure(ToolFailure::Kind::permission,
                           "macOS didn't let Ostrin " + doing +
                               ". To allow it, open System Settings ▸ Privacy & Security ▸ Accessibility and turn on "
                               "Ostrin.");
      }
      return ToolFailure(ToolFailure::Kind::permission,
                         "macOS didn't let Ostrin " + doing + ": Ostrin needs to control " + text +
                             ". To allow it, open System Settings ▸ Privacy & Security ▸ Automation and turn on " +
                             text + " under Ostrin.");
    case Kind::notHere:
      return ToolFailure(ToolFailure::Kind::precondition, text);
    case Kind::failed:
      return ToolFailure(ToolFailure::Kind::transient, "macOS didn't " + doing + ": " + text);
    case Kind::declined:
      return ToolFailure(ToolFailure::Kind::declined, text);
  }
  return ToolFailure(ToolFailure::Kind::transient, text);
}

}  // namespace ostrin::tools
