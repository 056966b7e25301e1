#pragma once
// Which app a spoken name means: "safari", "chrome", "text edit", "quit the
// chrome browser", "calender". One name and a list of candidate apps become
// one app, a short list to ask about, or nothing, through a fixed sequence of
// tries from the strictest to the loosest (exact name or identifier, the
// common aliases, whole words, descriptive endings, spaceless, misspellings);
// the first try that yields something decides, and only the last can be
// switched off. Also the preferred copy among apps of one name. All pure.

#include "OstrinTools/Workspace/MacApp.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools::AppRequests {

struct Match {
  enum class Kind { one, several, none };

  Kind kind = Kind::none;
  // One app for one; two to four for several; none for none.
  std::vector<MacApp> apps;

  static Match one(MacApp app) { return Match{Kind::one, {std::move(app)}}; }
  static Match several(std::vector<MacApp> apps) { return Match{Kind::several, std::move(apps)}; }

  bool operator==(const Match&) const = default;
};

// The endings that describe rather than name an app, tried in this order.
inline constexpr std::array<std::string_view, 6> nameSuffixes{" editor", " browser", " program",
                                                              " ide",    " client",  " player"};

// The name against the candidates in their order (the same app may stand
// twice, running and installed); misspellings are tolerated only when fuzzy.
Match match(std::string_view name, const std::vector<MacApp>& candidates, bool fuzzy);

// The running copy first, then one of the person's own, then one of the
// system's; among equals the earliest. None only for no candidates.
std::optional<MacApp> preferred(const std::vector<MacApp>& candidates);

// The first app of each folded name, in list order.
std::vector<MacApp> distinctByName(const std::vector<MacApp>& apps);

// The words of a folded name, split at single spaces, empty ones dropped.
std::vector<std::string> spaceWords(std::string_view key);

}  // namespace ostrin::tools::AppRequests
