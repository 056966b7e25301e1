#include "OstrinSpec/Health/ActivityTab.hpp"

namespace ostrin {

std::string_view title(ActivityTab tab) {
  switch (tab) {
    case ActivityTab::cpu: return "CPU";
    case ActivityTab::memory: return "Memory";
    case ActivityTab::energy: return "Energy";
    case ActivityTab::disk: return "Disk";
    case ActivityTab::network: return "Network";
    case ActivityTab::agents: return "Agents";
  }
  return "";
}

std::string_view symbolName(ActivityTab tab) {
  switch (tab) {
    case ActivityTab::cpu: return "cpu";
    case ActivityTab::memory: return "memorychip";
    case ActivityTab::energy: return "bolt";
    case ActivityTab::disk: return "internaldrive";
    case ActivityTab::network: return "network";
    case ActivityTab::agents: return "sparkles";
  }
  return "";
}

}  // namespace ostrin
