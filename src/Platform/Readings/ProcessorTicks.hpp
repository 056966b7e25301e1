#pragma once
// How busy each logical processor is, from the kernel's cumulative tick
// counters in /proc/stat, and which kind of core each one is on a hybrid
// processor (/sys/devices/cpu_core and cpu_atom). The parsers are pure
// functions over text; the readers take their folders as paths so that they
// run on saved samples.

#include "Platform/Readings/ReadingText.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// One logical processor's ticks since start-up. Processors that are offline
// have no line in /proc/stat, so a reading holds only the online ones, keyed
// by their number.
struct CoreTicks {
  int core = 0;
  std::uint64_t busy = 0;
  // Idle and waiting for input or output.
  std::uint64_t idle = 0;

  bool operator==(const CoreTicks&) const = default;
};

// The "cpuN" lines of /proc/stat in the file's order; none when there is none.
std::optional<std::vector<CoreTicks>> parseCoreTicks(std::string_view text);

struct ProcessorUse {
  // Busy share of each core of the current reading, in its order, 0...1.
  std::vector<double> perCore;
  // Busy ticks over all ticks of the cores both readings hold.
  double total = 0;
};

// The busy shares between two readings, cores matched by number. A core the
// earlier reading lacks (it came online in between) is 0 and does not weigh
// in the total; a counter that went down (the core was reset) counts as a
// step of 0.
ProcessorUse processorUse(const std::vector<CoreTicks>& previous, const std::vector<CoreTicks>& current);

// The processor numbers of a kernel CPU list such as "0-3,8,10-11"; none when
// the text is not one.
std::optional<std::vector<int>> parseCoreList(std::string_view text);

enum class CoreKindReading { performance, efficiency, unknown };

// The kind of each given core: on a hybrid processor the kernel lists its
// big cores in cpu_core/cpus and its small ones in cpu_atom/cpus; a core in
// neither list, or a processor without them, is unknown.
std::vector<CoreKindReading> coreKinds(const std::vector<int>& cores, std::optional<std::string_view> bigCores,
                                       std::optional<std::string_view> smallCores);

std::optional<std::vector<CoreTicks>> readCoreTicks(const ReadingRoots& roots);
// The kinds of the cores of a reading, in its order.
std::vector<CoreKindReading> readCoreKinds(const ReadingRoots& roots, const std::vector<CoreTicks>& cores);

}  // namespace ostrin::platform
