#pragma once
// Tidying a folder by kind: the loose files at the top of one of the
// person's folders put into sub-folders named for their kind ("Images",
// "Installers", …), one approval for the whole plan, nothing deleted, and
// the run's undo putting every file back. Also the engine's tidy chore,
// through which the run driver tidies a folder after a request that ended
// with a tidy.

#include "OstrinEngine/Driver/Item.hpp"
#include "OstrinEngine/TaskRun/Tidy.hpp"
#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Personal/DateInterval.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin {
struct Calendar;
}

namespace ostrin::engine {

class RunDriver;
struct Route;

namespace chores {

namespace Tidy {

// One kind of file and the folder it goes to.
struct Kind {
  std::string folder;
  std::string plural;
  std::string singular;
  // Whether a file of this name is of the kind.
  std::function<bool(std::string_view)> holds;
};

// In the order of matching: a file is of the first kind that holds it.
const std::vector<Kind>& kinds();

// A kind with its loose files, each as its path and size, by path.
struct Group {
  const Kind* kind = nullptr;
  std::vector<std::pair<std::string, std::int64_t>> files;
};

// The window of time the request's words name ("today's", "last month"),
// read against the reference time; none when they name none.
std::optional<DateInterval> timeWindow(std::string_view text, Date now, const Calendar& calendar);
// Folders always pass; a file passes when it was modified within the window.
bool isInWindow(const Item& entry, const DateInterval& window);

// The kind groups of the loose files, in table order, leaving out the kind
// the folder itself is named for.
std::vector<Group> looseGroups(const std::vector<Item>& listing, const std::string& folder);
// The kind the folder is named for, with its loose files; none when it holds none.
std::optional<Group> keptKind(const std::vector<Item>& listing, const std::string& folder);
// " a, b and c stay where they are: documents belong in Documents."
std::string keptNote(const Group& kept, const std::string& folderName);
// The loose files of no kind, by path.
std::vector<std::string> unsortedFiles(const std::vector<Item>& listing, const std::string& folder);

}  // namespace Tidy

// Tidies the folder given, or the one the typed request names, by kind.
// None when the run was handed files or text, names no folder, or the tools
// are missing. Throws the run's stops; a Halt is said and becomes the outcome.
std::optional<Outcome> runTidy(RunDriver& driver, const Route& route, const std::optional<std::string>& folder);

// The engine's tidy chore: the trailing tidy read as above, the folder tidied by kind.
class FolderTidy final : public engine::Tidy {
 public:
  ~FolderTidy() override;
  std::optional<TrailingTidy> trailingTidy(std::string_view text, const Scope& scope) const override;
  std::optional<Outcome> runTidy(RunDriver& driver, const Route& route,
                                 const std::optional<std::string>& folder) override;
};

}  // namespace chores
}  // namespace ostrin::engine
