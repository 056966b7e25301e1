#include "Ostrin_Kivo/Settings/AppSettings.hpp"

#include "OstrinSpec/Settings/SettingsStore.hpp"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace ostrin::kivo {

namespace {

constexpr std::array<std::pair<SummonShortcut, std::string_view>, 4> summonNames{{
    {SummonShortcut::optionSpace, "optionSpace"},
    {SummonShortcut::controlOptionSpace, "controlOptionSpace"},
    {SummonShortcut::shiftCommandSpace, "shiftCommandSpace"},
    {SummonShortcut::off, "off"},
}};
constexpr std::array<std::pair<ReadoutChoice::Reading, std::string_view>, 3> readingNames{{
    {ReadoutChoice::Reading::processor, "processor"},
    {ReadoutChoice::Reading::memory, "memory"},
    {ReadoutChoice::Reading::network, "network"},
}};
constexpr std::array<std::pair<ReadoutChoice::Style, std::string_view>, 3> styleNames{{
    {ReadoutChoice::Style::value, "value"},
    {ReadoutChoice::Style::graph, "graph"},
    {ReadoutChoice::Style::both, "both"},
}};

template <typename Value, std::size_t count>
std::string settingNameOf(const std::array<std::pair<Value, std::string_view>, count>& names, Value value) {
  for (const auto& [candidate, name] : names) {
    if (candidate == value) return std::string(name);
  }
  return {};
}

// The standard reading of a decimal integer: an optional sign, then digits
// and nothing else, within 64 bits.
std::optional<std::int64_t> settingInteger(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> firstSetting(const SettingsStore& store, const std::string& key) {
  const auto values = store.strings(key);
  if (!values || values->empty()) return std::nullopt;
  return values->front();
}

}  // namespace

AppSettings::AppSettings(std::shared_ptr<SettingsStore> store, bool freesSpace, QObject* parent)
    : QObject(parent), store_(std::move(store)) {
  const SettingsStore& s = *store_;
  welcomed_ = s.boolValue("welcomed").value_or(false);
  if (const auto allowed = s.boolValue("internetAllowed")) {
    internet_ = *allowed ? WebAccess::allowed : WebAccess::off;
  } else {
    internet_ = s.boolValue("webSearch").value_or(true) ? WebAccess::ask : WebAccess::off;
  }
  switches_.webSearch = internet_ != WebAccess::off;
  switches_.storageCleaning = s.boolValue("freesSpace").value_or(freesSpace);
  switches_.appControl = s.boolValue("appControl").value_or(true);
  accessibilityAsked_ = s.boolValue("accessibilityAsked").value_or(false);
  readsSelection_ = s.boolValue("readsSelection").value_or(false);
  showsReadings_ = s.boolValue("showsReadings").value_or(true);
  showsDownloadsInMenuBar_ = s.boolValue("showsDownloadsInMenuBar").value_or(true);
  if (const auto name = firstSetting(s, "summonShortcut")) {
    for (const auto& [shortcut, caseName] : summonNames) {
      if (*name == caseName) summonShortcut_ = shortcut;
    }
  }
  if (const auto name = firstSetting(s, "installerAge")) {
    const auto dayCount = settingInteger(*name);
    if (dayCount == 7) installerAge_ = InstallerAge::oneWeek;
    if (dayCount == 30) installerAge_ = InstallerAge::oneMonth;
    if (dayCount == 90) installerAge_ = InstallerAge::threeMonths;
  }
  automaticUpdates_ = s.boolValue("automaticUpdates").value_or(true);
  runsRoutinesWhenClosed_ = s.boolValue("runsRoutinesWhenClosed").value_or(false);
  keepsHealthRecord_ = s.boolValue("keepsHealthRecord").value_or(true);
  if (const auto texts = s.strings("runawayThresholds")) {
    std::vector<std::int64_t> numbers;
    for (const std::string& text : *texts) {
      if (const auto number = settingInteger(text)) numbers.push_back(*number);
    }
    if (numbers.size() == 3) {
      runaway_.cores = numbers[0];
      runaway_.minutes = numbers[1];
      runaway_.memoryGB = numbers[2];
    }
  }
  runaway_.isOn = s.boolValue("runawayAlerts").value_or(false);
  std::vector<ReadoutChoice::Reading> shown;
  if (const auto names = s.strings("menuBarReadouts")) {
    for (const std::string& name : *names) {
      for (const auto& [reading, readingName] : readingNames) {
        if (name == readingName) shown.push_back(reading);
      }
    }
  }
  ReadoutChoice::Style style = ReadoutChoice::Style::value;
  if (const auto name = firstSetting(s, "menuBarReadoutStyle")) {
    if (*name == "graph") style = ReadoutChoice::Style::graph;
    if (*name == "both") style = ReadoutChoice::Style::both;
  }
  readouts_ = ReadoutChoice::made(shown, style);
}

AppSettings::~AppSettings() = default;

void AppSettings::assignBool(bool& field, bool value, const char* key, void (AppSettings::*changed)()) {
  const bool differs = field != value;
  field = value;
  store_->setBool(value, key);
  if (differs) emit(this->*changed)();
}

void AppSettings::setWelcomed(bool value) { assignBool(welcomed_, value, "welcomed", &AppSettings::welcomedChanged); }

void AppSettings::setAccessibilityAsked(bool value) {
  assignBool(accessibilityAsked_, value, "accessibilityAsked", &AppSettings::accessibilityAskedChanged);
}

void AppSettings::setReadsSelection(bool value) {
  assignBool(readsSelection_, value, "readsSelection", &AppSettings::readsSelectionChanged);
}

void AppSettings::setShowsReadings(bool value) {
  assignBool(showsReadings_, value, "showsReadings", &AppSettings::showsReadingsChanged);
}

void AppSettings::setShowsDownloadsInMenuBar(bool value) {
  assignBool(showsDownloadsInMenuBar_, value, "showsDownloadsInMenuBar", &AppSettings::showsDownloadsInMenuBarChanged);
}

void AppSettings::setKeepsHealthRecord(bool value) {
  assignBool(keepsHealthRecord_, value, "keepsHealthRecord", &AppSettings::keepsHealthRecordChanged);
}

void AppSettings::setAutomaticUpdates(bool value) {
  assignBool(automaticUpdates_, value, "automaticUpdates", &AppSettings::automaticUpdatesChanged);
}

void AppSettings::setRunsRoutinesWhenClosed(bool value) {
  assignBool(runsRoutinesWhenClosed_, value, "runsRoutinesWhenClosed", &AppSettings::runsRoutinesWhenClosedChanged);
}

void AppSettings::setSummonShortcut(SummonShortcut value) {
  const bool differs = summonShortcut_ != value;
  summonShortcut_ = value;
  store_->setStrings({settingNameOf(summonNames, value)}, "summonShortcut");
  if (differs) emit summonShortcutChanged();
}

void AppSettings::setInstallerAge(InstallerAge value) {
  const bool differs = installerAge_ != value;
  installerAge_ = value;
  store_->setStrings({std::to_string(days(value))}, "installerAge");
  if (differs) emit installerAgeChanged();
}

void AppSettings::setReadouts(const ReadoutChoice& value) {
  const bool differs = readouts_ != value;
  readouts_ = value;
  std::vector<std::string> names;
  for (ReadoutChoice::Reading reading : value.shown) names.push_back(settingNameOf(readingNames, reading));
  store_->setStrings(names, "menuBarReadouts");
  store_->setStrings({settingNameOf(styleNames, value.style)}, "menuBarReadoutStyle");
  if (differs) emit readoutsChanged();
}

void AppSettings::setRunaway(const RunawaySettings& value) {
  const bool differs = runaway_ != value;
  runaway_ = value;
  store_->setBool(value.isOn, "runawayAlerts");
  store_->setStrings({std::to_string(value.cores), std::to_string(value.minutes), std::to_string(value.memoryGB)},
                     "runawayThresholds");
  if (differs) emit runawayChanged();
}

void AppSettings::setSwitches(const AgentSwitches& value) {
  const AgentSwitches before = switches_;
  switches_ = value;
  if (before != value) emit switchesChanged();
  writeSwitches(before);
}

void AppSettings::writeSwitches(const AgentSwitches& before) {
  if (switches_.webSearch != before.webSearch) {
    setInternet(switches_.webSearch ? WebAccess::allowed : WebAccess::off);
  }
  store_->setBool(switches_.storageCleaning, "freesSpace");
  store_->setBool(switches_.appControl, "appControl");
}

void AppSettings::setInternet(WebAccess value) {
  const bool differs = internet_ != value;
  internet_ = value;
  if (differs) emit internetChanged();
  if (value != WebAccess::ask) store_->setBool(value == WebAccess::allowed, "internetAllowed");
  const bool webSearch = value != WebAccess::off;
  if (switches_.webSearch != webSearch) {
    const AgentSwitches before = switches_;
    switches_.webSearch = webSearch;
    emit switchesChanged();
    writeSwitches(before);
  }
}

}  // namespace ostrin::kivo
