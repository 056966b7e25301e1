#include "Platform/Readings/MemoryReading.hpp"

#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"
#include "Platform/Readings/ReadingText.hpp"

namespace ostrin::platform {

std::map<std::string, std::uint64_t, std::less<>> parseMeminfo(std::string_view text) {
  std::map<std::string, std::uint64_t, std::less<>> figures;
  for (const auto line : textLines(text)) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const auto fields = textFields(line.substr(colon + 1));
    if (fields.empty()) continue;
    const auto value = unsignedNumber(fields[0]);
    if (!value) continue;
    std::uint64_t scale = 1;
    if (fields.size() > 1) {
      if (fields[1] != "kB") continue;
      scale = 1024;
    }
    figures[std::string(line.substr(0, colon))] = *value * scale;
  }
  return figures;
}

std::optional<MemoryPressureReading> parseMemoryPressure(std::string_view text) {
  std::optional<double> some;
  std::optional<double> full;
  for (const auto line : textLines(text)) {
    const auto fields = textFields(line);
    if (fields.size() < 2 || !fields[1].starts_with("avg10=")) continue;
    const auto value = decimalNumber(fields[1].substr(6));
    if (fields[0] == "some") some = value;
    if (fields[0] == "full") full = value;
  }
  if (!some) return std::nullopt;
  if (*some >= 40 || (full && *full >= 10)) return MemoryPressureReading::critical;
  if (*some >= 10) return MemoryPressureReading::warning;
  return MemoryPressureReading::normal;
}

std::optional<std::uint64_t> parseZramUse(std::string_view mmStat) {
  const auto fields = textFields(trimText(mmStat));
  if (fields.size() < 3) return std::nullopt;
  return unsignedNumber(fields[2]);
}

std::optional<MemoryReading> memoryReading(std::string_view meminfo, std::optional<MemoryPressureReading> pressure,
                                           std::optional<std::uint64_t> zramBytes) {
  const auto figures = parseMeminfo(meminfo);
  const auto figure = [&](std::string_view name) -> std::optional<std::uint64_t> {
    const auto found = figures.find(name);
    if (found == figures.end()) return std::nullopt;
    return found->second;
  };
  const auto total = figure("MemTotal");
  const auto anonymous = figure("AnonPages");
  const auto slab = figure("SUnreclaim");
  const auto stacks = figure("KernelStack");
  const auto tables = figure("PageTables");
  const auto swapTotal = figure("SwapTotal");
  const auto swapFree = figure("SwapFree");
  if (!total || !anonymous || !slab || !stacks || !tables || !swapTotal || !swapFree) return std::nullopt;
  MemoryReading reading;
  reading.totalBytes = *total;
  reading.appBytes = *anonymous;
  reading.wiredBytes = *slab + *stacks + *tables;
  // zswap keeps compressed pages in memory; zram is a compressed block
  // device in memory. A machine has either, both or neither.
  reading.compressedBytes = figure("Zswap").value_or(0) + zramBytes.value_or(0);
  reading.swapUsedBytes = *swapTotal >= *swapFree ? *swapTotal - *swapFree : 0;
  reading.usedBytes = reading.appBytes + reading.wiredBytes + reading.compressedBytes;
  reading.pressure = pressure.value_or(MemoryPressureReading::normal);
  return reading;
}

std::optional<MemoryReading> readMemory(const ReadingRoots& roots) {
  const auto meminfo = fileText(roots.proc + "/meminfo");
  if (!meminfo) return std::nullopt;
  const auto pressureText = fileText(roots.proc + "/pressure/memory");
  std::optional<std::uint64_t> zram;
  for (const auto& name : folderEntries(roots.sys + "/block").value_or(std::vector<std::string>())) {
    if (!name.starts_with("zram")) continue;
    const auto stat = fileText(roots.sys + "/block/" + name + "/mm_stat");
    if (const auto bytes = stat ? parseZramUse(*stat) : std::nullopt) zram = zram.value_or(0) + *bytes;
  }
  return memoryReading(*meminfo, pressureText ? parseMemoryPressure(*pressureText) : std::nullopt, zram);
}

}  // namespace ostrin::platform
