#pragma once
// The suggested requests of an empty conversation: those made from what was
// noticed on this computer, with their exact words, the three fixed requests
// about the person's work, and the rules that keep noticed starters in their
// places when they are worked out again.

#include "OstrinSpec/Files/DuplicateGroup.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

struct Starter {
  std::string title;
  // What happens and whether it asks first.
  std::string line;
  // The words sent when the starter is asked.
  std::string request;
  std::string symbol;
  // Sent with the request; empty for all but the duplicates starter.
  std::vector<DuplicateGroup> duplicates;
  // The starter's identity across refreshes.
  std::string kind;

  bool operator==(const Starter&) const = default;
};

struct WelcomeStarters {
  std::vector<Starter> noticed;
  std::vector<Starter> work;
  bool operator==(const WelcomeStarters&) const = default;
};

struct NoticedFacts {
  std::int64_t desktopScreenshots = 0;
  // One group of duplicate documents, newest first.
  std::optional<DuplicateGroup> duplicates;
  std::int64_t oldInstallers = 0;
  std::uint64_t oldInstallerBytes = 0;
  std::optional<VitalsSnapshot::Pressure> memoryPressure;
  bool operator==(const NoticedFacts&) const = default;
};

namespace Starters {
// At most four, in a fixed order.
std::vector<Starter> noticed(const NoticedFacts& facts, std::string_view home);
// What to show: the shown starters' places keep their kinds, new kinds follow; at most three.
std::vector<Starter> keptInOrder(const std::optional<std::vector<Starter>>& shown, const std::vector<Starter>& made);
// The list to show first when a shown kind goes away as a new one comes, so
// the leaving one goes before the new one arrives; none otherwise.
std::optional<std::vector<Starter>> removalStep(const std::optional<std::vector<Starter>>& shown,
                                                const std::vector<Starter>& made);
const std::vector<Starter>& work();
// One line, then one line per path. A path holding a line break or a double
// quotation mark is left out: its line could not be told from the next one's.
std::string duplicatesRequest(const std::vector<std::string>& paths, std::string_view home);
// The path relative to home when under it, quoted when it begins or ends with white space.
std::string pathWords(std::string_view path, std::string_view home);
}  // namespace Starters

}  // namespace ostrin
