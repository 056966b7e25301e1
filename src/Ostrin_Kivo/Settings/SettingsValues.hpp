#pragma once
// The kinds of value the application settings hold besides booleans: what the
// agent may do, the summon shortcut, the installer age, the menu bar's
// readouts and the runaway alerts' thresholds. The pages that show them take
// them from here.

#include "OstrinSpec/Network/WebSource.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::kivo {

// What the agent may do. Only webSearch, storageCleaning and appControl are
// stored; the rest last until the application quits.
struct AgentSwitches {
  bool webSearch = true;
  bool storageCleaning = true;
  bool appControl = true;
  std::optional<std::string> cleaningLock;
  std::optional<std::string> appControlLock;
  bool webAsksFirst = false;
  std::vector<WebSource> webSources{WebSource::places, WebSource::facts};

  bool operator==(const AgentSwitches&) const = default;
};

enum class SummonShortcut { optionSpace, controlOptionSpace, shiftCommandSpace, off };

// How old an installer must be before tidying removes it: 7, 14, 30, 90 days.
enum class InstallerAge { oneWeek, twoWeeks, oneMonth, threeMonths };
int days(InstallerAge age);

struct ReadoutChoice {
  enum class Reading { processor, memory, network };
  enum class Style { value, graph, both };

  std::vector<Reading> shown;
  Style style = Style::value;

  // Keeps each reading once, in the order processor, memory, network.
  static ReadoutChoice made(const std::vector<Reading>& readings, Style style);

  bool operator==(const ReadoutChoice&) const = default;
};

struct RunawaySettings {
  bool isOn = false;
  std::int64_t cores = 2;
  std::int64_t minutes = 5;
  std::int64_t memoryGB = 8;

  bool operator==(const RunawaySettings&) const = default;
};

}  // namespace ostrin::kivo
