#pragma once
// The replies to questions about the Mac now, each written from one live
// reading: its health score, its overall state, slowness and the processor, memory, heat and
// the fan, the battery and energy, disk activity, how long it has been on and
// how busy its network is. Fixed English sentences with numbers filled in.

#include "OstrinSpec/Health/HealthScore.hpp"
#include "OstrinSpec/Health/VitalsSample.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

// The reply to a question about the Mac now, written from the reading and the
// recent samples; none when the request is not such a question. The flags say
// which actions the keep-awake reply may name.
std::optional<std::string> macStateAnswer(std::string_view request, const VitalsSnapshot& snapshot,
                                          const std::vector<VitalsSample>& history, bool canQuitApps,
                                          bool canLetSleep);

// The score, its grade, what lowers it and what would raise it.
std::string healthScoreAnswer(std::string_view request, std::int64_t value,
                              const std::vector<HealthScore::Penalty>& penalties);
// "Health score: 82 out of 100, Good."
std::string healthScoreLine(std::int64_t value);

// A verdict and one pass over processor, memory, disk, heat and battery.
std::string overallAnswer(const VitalsSnapshot& snapshot);

// The causes one reading shows, the app to quit and this application's share;
// an all-clear with the figures when nothing is wrong.
std::string slowAnswer(const VitalsSnapshot& snapshot);
// The load, the cores, the busiest apps and a process the request names.
std::string processorAnswer(const VitalsSnapshot& snapshot, std::string_view request);

std::string memoryUseAnswer(const VitalsSnapshot& snapshot);
std::string memorySizeAnswer(const VitalsSnapshot& snapshot);

// The heat answer in three parts: headline, processor part, advice (may be empty).
struct HeatParts {
  std::string headline;
  std::string processor;
  std::string advice;

  bool operator==(const HeatParts&) const = default;
};
HeatParts heatParts(const VitalsSnapshot& snapshot);
std::string fanAnswer(const VitalsSnapshot& snapshot);

// The request asks what drains the battery.
bool drainQuestion(std::string_view request);
// The apps that use the most energy, or the busiest by processor when macOS
// reports no energy; none when nothing qualifies.
std::optional<std::string> energyUsersSentence(const VitalsSnapshot& snapshot);
std::string batteryAnswer(const VitalsSnapshot& snapshot, std::string_view request);
std::string energyAnswer(const VitalsSnapshot& snapshot);

std::string diskActivityAnswer(const VitalsSnapshot& snapshot);

std::string uptimeAnswer(const VitalsSnapshot& snapshot);
std::string networkAnswer(const VitalsSnapshot& snapshot);

}  // namespace ostrin::engine
