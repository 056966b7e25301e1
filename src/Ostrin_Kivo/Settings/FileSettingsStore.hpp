#pragma once
// The settings store on a property-list file whose top level is a
// dictionary: ".ostrin/App.plist" inside the sandbox folder in sandbox mode,
// "ostrin/App.plist" under the XDG config home otherwise. The file is read
// once, when the store is made, in the XML or the binary form; afterwards the
// values in memory are the truth and every set rewrites the whole file
// atomically, as XML. Entries the application never reads (any
// property-list value) are kept and written back. A missing, unreadable or
// malformed file gives an empty store; a failed write keeps the new value in
// memory; neither is reported.

#include "OstrinSpec/Settings/SettingsStore.hpp"
#include "Ostrin_Kivo/Settings/PlistNode.hpp"

#include <map>
#include <string>
#include <vector>

class QProcessEnvironment;

namespace ostrin::kivo {

class FileSettingsStore final : public SettingsStore {
 public:
  explicit FileSettingsStore(std::string file);

  std::optional<bool> boolValue(const std::string& key) const override;
  void setBool(bool value, const std::string& key) override;
  std::optional<std::vector<std::string>> strings(const std::string& key) const override;
  void setStrings(const std::vector<std::string>& values, const std::string& key) override;

  // Writes the whole of the values to the file.
  void save() const;

  const std::string& file() const { return file_; }

  // The file of a sandbox's settings, and of the person's own.
  static std::string sandboxFile(const std::string& sandbox);
  static std::string personalFile(const QProcessEnvironment& environment);

 private:
  std::string file_;
  std::map<std::string, PlistNode> values_;
};

}  // namespace ostrin::kivo
