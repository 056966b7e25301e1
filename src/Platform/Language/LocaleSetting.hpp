#pragma once
// The person's locale as the session sets it for this program: the first of
// LC_ALL, LC_MESSAGES and LANG that is set. A running program's environment
// does not change, so each read gives the setting the program started with;
// a changed setting reaches the programs started after it.

#include <string>

namespace ostrin::platform {

// The locale's identifier without codeset and modifier ("de_CH" for
// "de_CH.UTF-8@euro"); "en_US_POSIX", as ICU names it, for "C", "POSIX" or
// nothing set.
std::string currentLocaleIdentifier();

}  // namespace ostrin::platform
