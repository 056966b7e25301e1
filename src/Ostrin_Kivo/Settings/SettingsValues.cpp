#include "Ostrin_Kivo/Settings/SettingsValues.hpp"

#include <algorithm>

namespace ostrin::kivo {

int days(InstallerAge age) {
  switch (age) {
    case InstallerAge::oneWeek: return 7;
    case InstallerAge::twoWeeks: return 14;
    case InstallerAge::oneMonth: return 30;
    case InstallerAge::threeMonths: return 90;
  }
  return 14;
}

ReadoutChoice ReadoutChoice::made(const std::vector<Reading>& readings, Style style) {
  ReadoutChoice choice;
  choice.style = style;
  for (Reading reading : {Reading::processor, Reading::memory, Reading::network}) {
    if (std::find(readings.begin(), readings.end(), reading) != readings.end()) choice.shown.push_back(reading);
  }
  return choice;
}

}  // namespace ostrin::kivo
