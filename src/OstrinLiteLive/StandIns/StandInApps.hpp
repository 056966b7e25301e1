#pragma once
// The made-up apps of a sandbox: a fixed catalogue of installed apps and a
// few running ones, answered from memory, with every open, quit, reveal and
// link recorded instead of done. No app is launched or quit, no file is
// opened and no link leaves the computer. The record is written to one file
// after every action, where it can be read from outside.

#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {
class Encoder;
class Decoder;
}  // namespace ostrin

namespace ostrin::live {

class StandInApps final : public tools::MacWorkspace {
 public:
  // What has been done, each list oldest first.
  struct Record {
    // Names of the apps opened.
    std::vector<std::string> opened;
    std::vector<std::string> quit;
    // "/s/report.pdf in Preview".
    std::vector<std::string> openedFiles;
    std::vector<std::string> revealed;
    std::vector<std::string> links;
    // Photo shares; no photo library is part of this copy, so none yet.
    std::vector<std::string> shared;

    bool operator==(const Record&) const = default;
  };

  // The catalogue of 42 made-up installed apps, made once per process.
  static const std::vector<tools::MacApp>& catalogue();

  // Nothing is written before the first action; without a file, nothing at all.
  explicit StandInApps(std::optional<std::string> file);
  ~StandInApps() override;

  Record done() const;

  std::vector<tools::MacApp> runningApps() override;
  // In catalogue order.
  std::vector<tools::MacApp> installedApps() override;
  // An app neither installed nor running is not opened, and nothing is recorded.
  void openApp(const std::string& location) override;
  void openFile(const std::string& file, const std::optional<std::string>& app) override;
  // By the file's ending: Preview, TextEdit, Word, Excel, Pages, Numbers,
  // Keynote or Xcode; none for any other.
  std::optional<std::string> defaultAppForFile(const std::string& file) override;
  std::vector<std::string> appsForFile(const std::string& file) override;
  bool reveal(const std::vector<Location>& items) override;
  // Every running entry at the app's location goes; true even when it was
  // not running.
  bool quitApp(const tools::MacApp& app) override;
  // System Settings for a settings link, none for any other.
  std::optional<std::string> defaultAppForLink(const std::string& link) override;
  // Every link is recorded, with none of the live workspace's checks.
  void openSettingsLink(const std::string& link) override;
  std::optional<std::set<std::string>> settingsPaneIdentifiers() override;
  void openMapsLink(const std::string& link) override;
  void openWebPage(const std::string& link) override;
  void openWebSearch(const std::string& link) override;
  void openSupportMail(const std::string& link) override;

 private:
  void recordLink(const std::string& link);
  void save() const;

  mutable std::mutex lock_;
  std::vector<tools::MacApp> running_;
  Record record_;
  std::optional<std::string> file_;
};

void encode(Encoder& encoder, const StandInApps::Record& value);
void decode(const Decoder& decoder, StandInApps::Record& value);

}  // namespace ostrin::live
