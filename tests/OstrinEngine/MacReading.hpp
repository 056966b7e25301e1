#pragma once
// A made-up reading of a calm desktop Mac that each test of the answers about
// the Mac changes where its case needs: 8 cores at 20%, 8 GB of 16 GB memory
// in use, 500 GB free of 1 TB, cool, no battery, no apps named.

#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <cstdint>
#include <string>

namespace ostrin::engine {

constexpr std::uint64_t gibibyte = 1024ULL * 1024 * 1024;

inline VitalsSnapshot calmMac() {
  VitalsSnapshot snapshot;
  snapshot.cpu.total = 0.2;
  snapshot.cpu.perCore = std::vector<double>(8, 0.2);
  snapshot.memory.totalBytes = 16 * gibibyte;
  snapshot.memory.usedBytes = 8 * gibibyte;
  snapshot.disk.totalBytes = 1'000'000'000'000ULL;
  snapshot.disk.availableBytes = 500'000'000'000ULL;
  return snapshot;
}

inline VitalsSnapshot::Process process(std::string name, double cpuPercent, std::uint64_t memoryBytes = 0,
                                       std::int32_t pid = 0) {
  return {pid, std::move(name), cpuPercent, memoryBytes, false};
}

inline VitalsSnapshot::AppUsage app(std::string name, double cpuPercent, std::uint64_t memoryBytes = 0,
                                    std::optional<double> watts = std::nullopt) {
  VitalsSnapshot::AppUsage usage;
  usage.name = std::move(name);
  usage.isApp = true;
  usage.processes = 1;
  usage.cpuPercent = cpuPercent;
  usage.memoryBytes = memoryBytes;
  usage.energyWatts = watts;
  return usage;
}

}  // namespace ostrin::engine
