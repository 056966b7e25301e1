#pragma once
// How every answer about the Mac writes its numbers (percentages, lists,
// processor shares in cores, lengths of time, sleep settings, watts, byte
// counts and rates) and which apps it names first: the rankings of apps by
// processor and by memory. Pure and total.

#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace ostrin::engine {

namespace MacStateWords {

// A fraction as a whole percent, 0% to 100%: "76%".
std::string percent(double fraction);
// "A", "A and B", "A, B and C".
std::string list(const std::vector<std::string>& items);
// A share where 100 is one core: "about half a core", "about one core", "about 3 cores".
std::string cores(double cpuPercent);
// "1 minute", "59 minutes", "1 hour", "23 hours", "1 day and 1 hour", "3 days".
std::string duration(double seconds);
// Sleep settings and battery times: "45 minutes", "90 minutes", "2 hours 30 minutes".
std::string minutes(std::int64_t minutes);
// "12 W", "3.4 W".
std::string watts(double watts);
// Bytes a second: "1.2 MB/s".
std::string rate(double bytesPerSecond);
// Binary units (1 KB is 1024 bytes); zero is "Zero KB".
std::string memoryBytes(std::uint64_t bytes);
// Decimal units (1 KB is 1000 bytes); zero is "0 bytes".
std::string fileBytes(std::uint64_t bytes);

}  // namespace MacStateWords

namespace MacStateRanking {

// The apps (or, without per-app usage, the processes merged by name), busiest first.
std::vector<VitalsSnapshot::Process> byProcessor(const VitalsSnapshot& snapshot);
// The same without this application's own processes.
std::vector<VitalsSnapshot::Process> othersByProcessor(const VitalsSnapshot& snapshot);
// Heaviest in memory first; entries holding no memory left out.
std::vector<VitalsSnapshot::Process> byMemory(const VitalsSnapshot& snapshot);
// The entry is this application: "Ostrin", or a name beginning "Ostrin ".
bool isOstrin(const std::string& name);

}  // namespace MacStateRanking

}  // namespace ostrin::engine
