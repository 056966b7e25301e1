#pragma once
// Who signed a program, as the startup items show it. Programs on Linux
// carry no code signature that the system checks before it runs them, so
// there is no signer to read: the reading is absent, and a startup item
// says so rather than calling its program unsigned.

#include <optional>
#include <string>

namespace ostrin::vitals::Signing {

struct Signer {
  // The certificate holder's name, or "Apple".
  std::optional<std::string> name;
  bool isSigned = false;
  bool isApple = false;
  std::optional<std::string> team;
  bool operator==(const Signer&) const = default;

  // The short name shown for it: "Apple", the holder without the
  // certificate's kind and its team in parentheses, else the team.
  std::optional<std::string> shownName() const;
};

// None on this system: no program carries a signature to check.
std::optional<Signer> read(const std::string& path);

}  // namespace ostrin::vitals::Signing
