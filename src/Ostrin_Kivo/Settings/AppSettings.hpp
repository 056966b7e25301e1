#pragma once
// The person's choices for the whole application, over the settings store
// chosen at start-up. Made once, it reads every key once (each with its
// default, and the legacy "webSearch" key); afterwards every assignment writes
// its keys back at once, changed or not, and signals its readers only when the
// value really changed. The internet choice and the agent's web-search switch
// are kept in step. Lives on the user-interface thread.

#include "OstrinSpec/Network/WebAccess.hpp"
#include "Ostrin_Kivo/Settings/SettingsValues.hpp"

#include <QObject>

#include <memory>

namespace ostrin {
class SettingsStore;
}

namespace ostrin::kivo {

class AppSettings final : public QObject {
  Q_OBJECT

 public:
  // freesSpace is the storage-cleaning default for a store without the key.
  AppSettings(std::shared_ptr<SettingsStore> store, bool freesSpace, QObject* parent = nullptr);
  ~AppSettings() override;

  const std::shared_ptr<SettingsStore>& store() const { return store_; }

  bool welcomed() const { return welcomed_; }
  void setWelcomed(bool value);
  const AgentSwitches& switches() const { return switches_; }
  void setSwitches(const AgentSwitches& value);
  WebAccess internet() const { return internet_; }
  void setInternet(WebAccess value);
  bool accessibilityAsked() const { return accessibilityAsked_; }
  void setAccessibilityAsked(bool value);
  bool readsSelection() const { return readsSelection_; }
  void setReadsSelection(bool value);
  bool showsReadings() const { return showsReadings_; }
  void setShowsReadings(bool value);
  bool showsDownloadsInMenuBar() const { return showsDownloadsInMenuBar_; }
  void setShowsDownloadsInMenuBar(bool value);
  const ReadoutChoice& readouts() const { return readouts_; }
  void setReadouts(const ReadoutChoice& value);
  const RunawaySettings& runaway() const { return runaway_; }
  void setRunaway(const RunawaySettings& value);
  bool keepsHealthRecord() const { return keepsHealthRecord_; }
  void setKeepsHealthRecord(bool value);
  SummonShortcut summonShortcut() const { return summonShortcut_; }
  void setSummonShortcut(SummonShortcut value);
  InstallerAge installerAge() const { return installerAge_; }
  void setInstallerAge(InstallerAge value);
  bool automaticUpdates() const { return automaticUpdates_; }
  void setAutomaticUpdates(bool value);
  bool runsRoutinesWhenClosed() const { return runsRoutinesWhenClosed_; }
  void setRunsRoutinesWhenClosed(bool value);

 signals:
  void welcomedChanged();
  void switchesChanged();
  void internetChanged();
  void accessibilityAskedChanged();
  void readsSelectionChanged();
  void showsReadingsChanged();
  void showsDownloadsInMenuBarChanged();
  void readoutsChanged();
  void runawayChanged();
  void keepsHealthRecordChanged();
  void summonShortcutChanged();
  void installerAgeChanged();
  void automaticUpdatesChanged();
  void runsRoutinesWhenClosedChanged();

 private:
  void assignBool(bool& field, bool value, const char* key, void (AppSettings::*changed)());
  void writeSwitches(const AgentSwitches& before);

  std::shared_ptr<SettingsStore> store_;
  bool welcomed_ = false;
  AgentSwitches switches_;
  WebAccess internet_ = WebAccess::ask;
  bool accessibilityAsked_ = false;
  bool readsSelection_ = false;
  bool showsReadings_ = true;
  bool showsDownloadsInMenuBar_ = true;
  ReadoutChoice readouts_;
  RunawaySettings runaway_;
  bool keepsHealthRecord_ = true;
  SummonShortcut summonShortcut_ = SummonShortcut::optionSpace;
  InstallerAge installerAge_ = InstallerAge::twoWeeks;
  bool automaticUpdates_ = true;
  bool runsRoutinesWhenClosed_ = false;
};

}  // namespace ostrin::kivo
