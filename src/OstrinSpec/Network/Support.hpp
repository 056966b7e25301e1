#pragma once
// Mail to Ostrin's support: the one mail link the system opens itself, and
// only with a subject and a body, so that nothing else rides along.

#include <string_view>

namespace ostrin::Support {

// The support address, in lower case.
inline constexpr std::string_view address = "support@ostrin-kivo.org";

// Whether the link is a mail link to the support address: its scheme is
// "mailto" in any case, its address the support address ignoring case, and
// every query item named "subject" or "body" in any case (none at all is
// fine). Any other link, or one that does not read, gives false.
bool isSupportMail(std::string_view link);

}  // namespace ostrin::Support
