#include "Ostrin_Kivo/Settings/AppSettings.hpp"

#include "OstrinSpec/Settings/SettingsStore.hpp"

#include <QSignalSpy>

namespace {

using ostrin::WebAccess;
using ostrin::kivo::AgentSwitches;
using ostrin::kivo::AppSettings;
using ostrin::kivo::InstallerAge;
using ostrin::kivo::ReadoutChoice;
using ostrin::kivo::RunawaySettings;
using ostrin::kivo::SummonShortcut;
using Strings = std::vector<std::string>;

// A store in memory that keeps every write in order, as "key=value".
class RecordingSettingsStore final : public ostrin::SettingsStore {
 public:
  std::optional<bool> boolValue(const std::string& key) const override {
    const auto found = bools.find(key);
    return found == bools.end() ? std::nullopt : std::optional<bool>(found->second);
  }
  void setBool(bool value, const std::string& key) override {
    bools[key] = value;
    lists.erase(key);
    writes.push_back(key + "=" + (value ? "true" : "false"));
  }
  std::optional<Strings> strings(const std::string& key) const override {
    const auto found = lists.find(key);
    return found == lists.end() ? std::nullopt : std::optional<Strings>(found->second);
  }
  void setStrings(const Strings& values, const std::string& key) override {
    lists[key] = values;
    bools.erase(key);
    std::string joined;
    for (const std::string& value : values) joined += (joined.empty() ? "" : ",") + value;
    writes.push_back(key + "=[" + joined + "]");
  }

  std::map<std::string, bool> bools;
  std::map<std::string, Strings> lists;
  Strings writes;
};

TEST(AppSettings, AnEmptyStoreGivesEveryDefaultAndWritesNothing) {
  auto store = std::make_shared<RecordingSettingsStore>();
  const AppSettings settings(store, true);
  EXPECT_FALSE(settings.welcomed());
  EXPECT_EQ(settings.internet(), WebAccess::ask);
  AgentSwitches switches;
  EXPECT_EQ(settings.switches(), switches);
  EXPECT_FALSE(settings.accessibilityAsked());
  EXPECT_FALSE(settings.readsSelection());
  EXPECT_TRUE(settings.showsReadings());
  EXPECT_TRUE(settings.showsDownloadsInMenuBar());
  EXPECT_EQ(settings.readouts(), ReadoutChoice{});
  EXPECT_EQ(settings.runaway(), (RunawaySettings{false, 2, 5, 8}));
  EXPECT_TRUE(settings.keepsHealthRecord());
  EXPECT_EQ(settings.summonShortcut(), SummonShortcut::optionSpace);
  EXPECT_EQ(settings.installerAge(), InstallerAge::twoWeeks);
  EXPECT_TRUE(settings.automaticUpdates());
  EXPECT_FALSE(settings.runsRoutinesWhenClosed());
  EXPECT_TRUE(store->writes.empty());
  EXPECT_FALSE(AppSettings(store, false).switches().storageCleaning);
}

TEST(AppSettings, TheInternetChoiceComesFromItsKeyOrTheLegacyOne) {
  struct InternetCase {
    std::optional<bool> internetAllowed;
    std::optional<bool> webSearch;
    WebAccess internet;
  };
  for (const InternetCase& c : {InternetCase{true, false, WebAccess::allowed},
                                InternetCase{false, true, WebAccess::off},
                                InternetCase{std::nullopt, false, WebAccess::off},
                                InternetCase{std::nullopt, true, WebAccess::ask},
                                InternetCase{std::nullopt, std::nullopt, WebAccess::ask}}) {
    auto store = std::make_shared<RecordingSettingsStore>();
    if (c.internetAllowed) store->bools["internetAllowed"] = *c.internetAllowed;
    if (c.webSearch) store->bools["webSearch"] = *c.webSearch;
    const AppSettings settings(store, true);
    EXPECT_EQ(settings.internet(), c.internet);
    EXPECT_EQ(settings.switches().webSearch, c.internet != WebAccess::off);
    EXPECT_TRUE(store->writes.empty());
  }
}

TEST(AppSettings, ListKeysAreReadStrictly) {
  struct ListCase {
    const char* key;
    Strings stored;
    std::function<void(const AppSettings&)> check;
  };
  const std::vector<ListCase> cases{
      {"installerAge", {"14"}, [](auto& s) { EXPECT_EQ(s.installerAge(), InstallerAge::twoWeeks); }},
      {"installerAge", {"week"}, [](auto& s) { EXPECT_EQ(s.installerAge(), InstallerAge::twoWeeks); }},
      {"installerAge", {}, [](auto& s) { EXPECT_EQ(s.installerAge(), InstallerAge::twoWeeks); }},
      {"installerAge", {"+30"}, [](auto& s) { EXPECT_EQ(s.installerAge(), InstallerAge::oneMonth); }},
      {"installerAge", {"7"}, [](auto& s) { EXPECT_EQ(s.installerAge(), InstallerAge::oneWeek); }},
      {"installerAge", {" 90"}, [](auto& s) { EXPECT_EQ(s.installerAge(), InstallerAge::twoWeeks); }},
      {"installerAge", {"+-90"}, [](auto& s) { EXPECT_EQ(s.installerAge(), InstallerAge::twoWeeks); }},
      {"runawayThresholds", {"3", "lots", "9"},
       [](auto& s) { EXPECT_EQ(s.runaway(), (RunawaySettings{false, 2, 5, 8})); }},
      {"runawayThresholds", {"4", "-1", "+16"},
       [](auto& s) { EXPECT_EQ(s.runaway(), (RunawaySettings{false, 4, -1, 16})); }},
      {"menuBarReadouts", {"network", "processor", "network", "battery"},
       [](auto& s) {
         EXPECT_EQ(s.readouts().shown,
                   (std::vector{ReadoutChoice::Reading::processor, ReadoutChoice::Reading::network}));
       }},
      {"menuBarReadoutStyle", {"both", "graph"},
       [](auto& s) { EXPECT_EQ(s.readouts().style, ReadoutChoice::Style::both); }},
      {"menuBarReadoutStyle", {"Graph"}, [](auto& s) { EXPECT_EQ(s.readouts().style, ReadoutChoice::Style::value); }},
      {"summonShortcut", {"OptionSpace"},
       [](auto& s) { EXPECT_EQ(s.summonShortcut(), SummonShortcut::optionSpace); }},
      {"summonShortcut", {}, [](auto& s) { EXPECT_EQ(s.summonShortcut(), SummonShortcut::optionSpace); }},
      {"summonShortcut", {"shiftCommandSpace", "off"},
       [](auto& s) { EXPECT_EQ(s.summonShortcut(), SummonShortcut::shiftCommandSpace); }},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + testing::PrintToString(c.stored));
    auto store = std::make_shared<RecordingSettingsStore>();
    store->lists[c.key] = c.stored;
    c.check(AppSettings(store, true));
    EXPECT_EQ(store->lists[c.key], c.stored);
  }
}

TEST(AppSettings, EveryAssignmentWritesItsKeysButOnlyAChangeNotifies) {
  auto store = std::make_shared<RecordingSettingsStore>();
  AppSettings settings(store, true);
  QSignalSpy welcomed(&settings, &AppSettings::welcomedChanged);
  QSignalSpy runaway(&settings, &AppSettings::runawayChanged);

  settings.setWelcomed(false);
  settings.setWelcomed(true);
  settings.setWelcomed(true);
  settings.setRunaway(RunawaySettings{true, 3, 10, 12});
  settings.setRunaway(RunawaySettings{true, 3, 10, 12});
  settings.setInstallerAge(InstallerAge::threeMonths);
  settings.setSummonShortcut(SummonShortcut::off);
  settings.setReadouts(ReadoutChoice::made({ReadoutChoice::Reading::network, ReadoutChoice::Reading::memory},
                                           ReadoutChoice::Style::graph));

  EXPECT_EQ(welcomed.count(), 1);
  EXPECT_EQ(runaway.count(), 1);
  EXPECT_EQ(store->writes, (Strings{"welcomed=false", "welcomed=true", "welcomed=true", "runawayAlerts=true",
                                    "runawayThresholds=[3,10,12]", "runawayAlerts=true",
                                    "runawayThresholds=[3,10,12]", "installerAge=[90]", "summonShortcut=[off]",
                                    "menuBarReadouts=[memory,network]", "menuBarReadoutStyle=[graph]"}));
  const AppSettings again(store, true);
  EXPECT_TRUE(again.welcomed());
  EXPECT_EQ(again.runaway(), (RunawaySettings{true, 3, 10, 12}));
  EXPECT_EQ(again.installerAge(), InstallerAge::threeMonths);
  EXPECT_EQ(again.summonShortcut(), SummonShortcut::off);
  EXPECT_EQ(again.readouts(), settings.readouts());
}

TEST(AppSettings, TheWebSearchSwitchAndTheInternetChoiceStayInStep) {
  struct StepCase {
    const char* what;
    std::optional<bool> internetAllowed;
    std::function<void(AppSettings&)> change;
    Strings writes;
    WebAccess internet;
  };
  const std::vector<StepCase> cases{
      {"switch off", std::nullopt,
       [](AppSettings& s) {
         AgentSwitches switches = s.switches();
         switches.webSearch = false;
         s.setSwitches(switches);
       },
       {"internetAllowed=false", "freesSpace=true", "appControl=true"}, WebAccess::off},
      {"switch on", false,
       [](AppSettings& s) {
         AgentSwitches switches = s.switches();
         switches.webSearch = true;
         s.setSwitches(switches);
       },
       {"internetAllowed=true", "freesSpace=true", "appControl=true"}, WebAccess::allowed},
      // The switch turning off assigns the choice once more, as the switch rule does.
      {"choose off", std::nullopt, [](AppSettings& s) { s.setInternet(WebAccess::off); },
       {"internetAllowed=false", "internetAllowed=false", "freesSpace=true", "appControl=true"}, WebAccess::off},
      {"choose ask while off", false, [](AppSettings& s) { s.setInternet(WebAccess::ask); },
       {"internetAllowed=true", "freesSpace=true", "appControl=true"}, WebAccess::allowed},
      {"choose ask while on", std::nullopt, [](AppSettings& s) { s.setInternet(WebAccess::ask); }, {},
       WebAccess::ask},
      {"choose allowed", std::nullopt, [](AppSettings& s) { s.setInternet(WebAccess::allowed); },
       {"internetAllowed=true"}, WebAccess::allowed},
      {"app control off", true,
       [](AppSettings& s) {
         AgentSwitches switches = s.switches();
         switches.appControl = false;
         s.setSwitches(switches);
       },
       {"freesSpace=true", "appControl=false"}, WebAccess::allowed},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = std::make_shared<RecordingSettingsStore>();
    if (c.internetAllowed) store->bools["internetAllowed"] = *c.internetAllowed;
    AppSettings settings(store, true);
    c.change(settings);
    EXPECT_EQ(store->writes, c.writes);
    EXPECT_EQ(settings.internet(), c.internet);
    EXPECT_EQ(settings.switches().webSearch, c.internet != WebAccess::off);
  }
}

}  // namespace
