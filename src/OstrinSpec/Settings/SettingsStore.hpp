#pragma once
// The application's settings store: booleans and lists of strings under plain
// string keys. One store serves a whole process (the settings, the pinned
// folders, the saved searches, the model's getting-ready date); the
// application chooses it once at start-up, a file inside the sandbox folder
// in sandbox mode so that nothing of the person's own settings is read or
// changed. A single value (an enumeration case, a number, a date) is stored as
// a list of one string. Used on the user-interface thread only.

#include <optional>
#include <string>
#include <vector>

namespace ostrin {

class SettingsStore {
 public:
  virtual ~SettingsStore();

  // The boolean under the key; none when the key is absent or holds another kind.
  virtual std::optional<bool> boolValue(const std::string& key) const = 0;
  virtual void setBool(bool value, const std::string& key) = 0;
  // The strings under the key; none when it is absent or holds anything but a
  // list of strings.
  virtual std::optional<std::vector<std::string>> strings(const std::string& key) const = 0;
  virtual void setStrings(const std::vector<std::string>& values, const std::string& key) = 0;
};

}  // namespace ostrin
