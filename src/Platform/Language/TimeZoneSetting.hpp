#pragma once
// The time zone the system is set to, as an IANA identifier, for the answers
// that give the time: the TZ variable when the session sets one, otherwise the
// zone /etc/localtime links to, otherwise /etc/timezone, otherwise UTC.

#include <string>
#include <string_view>

namespace ostrin::platform {

std::string currentTimeZoneIdentifier();

// The identifier within a path to a compiled zone file
// ("/usr/share/zoneinfo/Europe/Zurich" gives "Europe/Zurich"); empty for a
// path outside a zoneinfo folder.
std::string zoneIdentifierOfPath(std::string_view path);

}  // namespace ostrin::platform
