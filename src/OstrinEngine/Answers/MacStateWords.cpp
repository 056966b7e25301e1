#include "OstrinEngine/Answers/MacStateWords.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "Platform/Language/ByteCountText.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

namespace ostrin::engine {
namespace {

// Halves away from zero.
long long rounded(double value) {
  return std::llround(value);
}

std::string plural(long long count, const char* unit) {
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

VitalsSnapshot::Process processOf(const VitalsSnapshot::AppUsage& app) {
  return {app.pid, app.name, app.cpuPercent, app.memoryBytes, app.memoryIsResident};
}

// One entry per lower-cased name, in first-seen order: the first entry's pid,
// name and residency, the sums of processor and memory.
std::vector<VitalsSnapshot::Process> mergedByName(const std::vector<VitalsSnapshot::Process>& processes) {
  std::vector<VitalsSnapshot::Process> merged;
  std::map<std::string, std::size_t> index;
  for (const auto& process : processes) {
    const auto [at, added] = index.emplace(lowercased(process.name), merged.size());
    if (added) {
      merged.push_back(process);
    } else {
      merged[at->second].cpuPercent += process.cpuPercent;
      merged[at->second].memoryBytes += process.memoryBytes;
    }
  }
  return merged;
}

std::vector<VitalsSnapshot::Process> appsSorted(const VitalsSnapshot& snapshot, bool byMemory) {
  std::vector<VitalsSnapshot::AppUsage> apps = *snapshot.apps;
  if (byMemory) std::erase_if(apps, [](const auto& app) { return app.memoryBytes == 0; });
  std::stable_sort(apps.begin(), apps.end(), [&](const auto& a, const auto& b) {
    if (byMemory ? a.memoryBytes != b.memoryBytes : a.cpuPercent != b.cpuPercent) {
      return byMemory ? a.memoryBytes > b.memoryBytes : a.cpuPercent > b.cpuPercent;
    }
    return a.name < b.name;
  });
  std::vector<VitalsSnapshot::Process> result;
  result.reserve(apps.size());
  for (const auto& app : apps) result.push_back(processOf(app));
  return result;
}

}  // namespace

namespace MacStateWords {

std::string percent(double fraction) {
  const long long n = fraction < 1 ? rounded(std::max(fraction, 0.0) * 100) : 100;
  return std::to_string(n) + "%";
}

std::string list(const std::vector<std::string>& items) {
  if (items.empty()) return "";
  if (items.size() == 1) return items.front();
  std::string text;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    if (i > 0) text += ", ";
    text += items[i];
  }
  return text + " and " + items.back();
}

std::string cores(double cpuPercent) {
  const long long n = rounded(cpuPercent / 100);
  if (n <= 1) return cpuPercent < 70 ? "about half a core" : "about one core";
  return "about " + std::to_string(n) + " cores";
}

std::string duration(double seconds) {
  const auto whole = static_cast<long long>(std::max(seconds, 0.0));
  const long long hours = whole / 3600;
  if (hours < 1) {
    const long long minutes = whole / 60;
    return minutes < 2 ? "1 minute" : std::to_string(minutes) + " minutes";
  }
  if (hours < 24) return plural(hours, "hour");
  const long long days = hours / 24;
  const long long rest = hours % 24;
  const std::string dayPart = std::to_string(days) + (hours >= 48 ? " days" : " day");
  if (rest != 0 && hours < 72) return dayPart + " and " + plural(rest, "hour");
  return dayPart;
}

std::string minutes(std::int64_t count) {
  if (count < 60 || (count < 120 && count % 60 != 0)) return plural(count, "minute");
  std::string text = std::to_string(count / 60) + (count < 120 ? " hour" : " hours");
  if (count % 60 != 0) text += " " + plural(count % 60, "minute");
  return text;
}

std::string watts(double value) {
  if (value >= 10) return std::to_string(rounded(value)) + " W";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f W", value);
  return buffer;
}

std::string rate(double bytesPerSecond) {
  constexpr double largest = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  const double clamped = std::clamp(bytesPerSecond, 0.0, largest);
  return fileBytes(static_cast<std::uint64_t>(clamped)) + "/s";
}

std::string memoryBytes(std::uint64_t bytes) {
  return platform::memoryByteCount(bytes);
}

std::string fileBytes(std::uint64_t bytes) {
  return platform::fileByteCount(bytes);
}

}  // namespace MacStateWords

namespace MacStateRanking {

bool isOstrin(const std::string& name) {
  const std::string lower = lowercased(name);
  return lower == "ostrin" || lower.starts_with("ostrin ");
}

std::vector<VitalsSnapshot::Process> byProcessor(const VitalsSnapshot& snapshot) {
  if (snapshot.apps && !snapshot.apps->empty()) return appsSorted(snapshot, false);
  auto merged = mergedByName(snapshot.topProcesses);
  std::stable_sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.cpuPercent > b.cpuPercent; });
  return merged;
}

std::vector<VitalsSnapshot::Process> othersByProcessor(const VitalsSnapshot& snapshot) {
  auto ranking = byProcessor(snapshot);
  std::erase_if(ranking, [](const auto& entry) { return isOstrin(entry.name); });
  return ranking;
}

std::vector<VitalsSnapshot::Process> byMemory(const VitalsSnapshot& snapshot) {
  if (snapshot.apps && !snapshot.apps->empty()) return appsSorted(snapshot, true);
  std::vector<VitalsSnapshot::Process> processes = snapshot.topProcesses;
  if (snapshot.heaviestProcesses) {
    for (const auto& heavy : *snapshot.heaviestProcesses) {
      const bool listed = std::any_of(snapshot.topProcesses.begin(), snapshot.topProcesses.end(),
                                      [&](const auto& top) { return top.pid == heavy.pid; });
      if (!listed) processes.push_back(heavy);
    }
  }
  auto merged = mergedByName(processes);
  std::erase_if(merged, [](const auto& entry) { return entry.memoryBytes == 0; });
  std::stable_sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.memoryBytes > b.memoryBytes; });
  return merged;
}

}  // namespace MacStateRanking

}  // namespace ostrin::engine
