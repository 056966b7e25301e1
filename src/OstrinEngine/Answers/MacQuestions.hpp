#pragma once
// The kinds of question about the Mac now, read from the person's words: what
// keeps it awake, its health score, slowness, memory, heat, the fan, the
// processor, the battery, its overall state, uptime, the network, energy and
// disk activity. Answers about the Mac now and in the past choose their
// wording by this kind.

#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

// The codes are what callers compare against.
enum class MacStateQuestion {
  keepAwake = 0,
  healthScore = 1,
  slow = 2,
  memoryUse = 3,
  memorySize = 4,
  heat = 5,
  fan = 6,
  processor = 7,
  battery = 8,
  overall = 9,
  uptime = 10,
  network = 11,
  energy = 12,
  diskActivity = 13,
  none = 14,
};

MacStateQuestion macQuestionKind(std::string_view request);
// A question about the disk reading and writing, not about its space.
bool asksAboutDiskActivity(std::string_view request);

// A topic word typed with one letter doubled, mended: "memmory" is "memory".
std::string mendDoubledLetter(std::string_view word);
// Some word equals an entry, or begins with an entry that ends in "*".
bool matchesAnyWord(const std::vector<std::string>& list, const std::vector<std::string>& words);

}  // namespace ostrin::engine
