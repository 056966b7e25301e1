#pragma once
// The text of a desktop entry as both the installed-apps reader and the
// running-apps reader read it: the keys of its "[Desktop Entry]" group, the
// escapes of its string values, the arguments of its Exec value and the name
// in the person's language. One reading, so both see an entry alike.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// The keys and values of the "[Desktop Entry]" group, trimmed; the first of
// a key that stands twice wins. Comments, blank lines and other groups are
// passed over.
struct DesktopEntryValues {
  std::map<std::string, std::string, std::less<>> values;

  static DesktopEntryValues read(std::string_view text);

  // The value as written, or empty.
  std::string value(std::string_view key) const;
  // An application the menus show that runs without a terminal.
  bool isShownApplication() const;
  // "Name" in the language ("de_DE", "sr_RS@latin"; empty for the plain
  // name), its escapes undone.
  std::string localizedName(std::string_view language) const;
};

// The escapes every string value of a desktop entry may hold undone.
std::string unescapedValue(std::string_view value);

// The arguments of an Exec value, its quoting undone.
std::vector<std::string> execArguments(std::string_view exec);

}  // namespace ostrin::platform
