#include "Platform/Readings/ProcessorTicks.hpp"

#include "Platform/Files/FileText.hpp"
#include "Platform/Readings/ReadingText.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace ostrin::platform {

std::optional<std::vector<CoreTicks>> parseCoreTicks(std::string_view text) {
  std::vector<CoreTicks> cores;
  for (const auto line : textLines(text)) {
    const auto fields = textFields(line);
    if (fields.empty() || fields[0].size() <= 3 || !fields[0].starts_with("cpu")) continue;
    const auto core = unsignedNumber(fields[0].substr(3));
    // user nice system idle iowait irq softirq steal; guest time is already
    // counted in user and nice.
    if (!core || *core > 1'000'000 || fields.size() < 5) continue;
    std::vector<std::uint64_t> ticks;
    for (std::size_t i = 1; i < fields.size() && i <= 8; ++i) {
      const auto value = unsignedNumber(fields[i]);
      if (!value) break;
      ticks.push_back(*value);
    }
    if (ticks.size() < 4) continue;
    CoreTicks reading;
    reading.core = static_cast<int>(*core);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      if (i == 3 || i == 4) {
        reading.idle += ticks[i];
      } else {
        reading.busy += ticks[i];
      }
    }
    cores.push_back(reading);
  }
  if (cores.empty()) return std::nullopt;
  return cores;
}

namespace {

std::uint64_t step(std::uint64_t before, std::uint64_t after) { return after >= before ? after - before : 0; }

}  // namespace

ProcessorUse processorUse(const std::vector<CoreTicks>& previous, const std::vector<CoreTicks>& current) {
  std::map<int, const CoreTicks*> earlier;
  for (const auto& core : previous) earlier.emplace(core.core, &core);
  ProcessorUse use;
  double busySum = 0;
  double allSum = 0;
  for (const auto& core : current) {
    const auto found = earlier.find(core.core);
    if (found == earlier.end()) {
      use.perCore.push_back(0);
      continue;
    }
    const auto busy = static_cast<double>(step(found->second->busy, core.busy));
    const auto all = busy + static_cast<double>(step(found->second->idle, core.idle));
    use.perCore.push_back(all > 0 ? busy / all : 0);
    busySum += busy;
    allSum += all;
  }
  use.total = allSum > 0 ? busySum / allSum : 0;
  return use;
}

std::optional<std::vector<int>> parseCoreList(std::string_view text) {
  std::vector<int> cores;
  const auto trimmed = trimText(text);
  if (trimmed.empty()) return cores;
  std::size_t start = 0;
  while (start <= trimmed.size()) {
    const auto end = std::min(trimmed.find(',', start), trimmed.size());
    const auto piece = trimmed.substr(start, end - start);
    const auto dash = piece.find('-');
    const auto first = unsignedNumber(piece.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : unsignedNumber(piece.substr(dash + 1));
    if (!first || !last || *last < *first || *last > 1'000'000) return std::nullopt;
    for (auto core = *first; core <= *last; ++core) cores.push_back(static_cast<int>(core));
    start = end + 1;
  }
  return cores;
}

std::vector<CoreKindReading> coreKinds(const std::vector<int>& cores, std::optional<std::string_view> bigCores,
                                       std::optional<std::string_view> smallCores) {
  const auto asSet = [](std::optional<std::string_view> text) {
    std::set<int> set;
    if (text) {
      if (const auto list = parseCoreList(*text)) set.insert(list->begin(), list->end());
    }
    return set;
  };
  const auto big = asSet(bigCores);
  const auto small = asSet(smallCores);
  std::vector<CoreKindReading> kinds;
  kinds.reserve(cores.size());
  for (const int core : cores) {
    if (big.contains(core)) {
      kinds.push_back(CoreKindReading::performance);
    } else if (small.contains(core)) {
      kinds.push_back(CoreKindReading::efficiency);
    } else {
      kinds.push_back(CoreKindReading::unknown);
    }
  }
  return kinds;
}

std::optional<std::vector<CoreTicks>> readCoreTicks(const ReadingRoots& roots) {
  const auto text = fileText(roots.proc + "/stat");
  if (!text) return std::nullopt;
  return parseCoreTicks(*text);
}

std::vector<CoreKindReading> readCoreKinds(const ReadingRoots& roots, const std::vector<CoreTicks>& cores) {
  std::vector<int> numbers;
  for (const auto& core : cores) numbers.push_back(core.core);
  const auto big = fileText(roots.sys + "/devices/cpu_core/cpus");
  const auto small = fileText(roots.sys + "/devices/cpu_atom/cpus");
  return coreKinds(numbers, big ? std::optional<std::string_view>(*big) : std::nullopt,
                   small ? std::optional<std::string_view>(*small) : std::nullopt);
}

}  // namespace ostrin::platform
