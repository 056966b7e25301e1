#pragma once
// ZIP archives as a file chore: the request read by code ("zip the PDFs in
// Downloads", "archive my Invoices folder into Documents", "zip them"), what
// is zipped and where the archive goes decided here, under a free name and
// never inside what it packs, and one make_zip step previewed, approved when
// it must be, and run. The zipped items stay as they were; undo takes the
// archive away.

#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"
#include "OstrinSpec/Tools/Scope.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrin {
class Tool;
}

namespace ostrin::engine {

class RunDriver;
class World;

namespace chores {

// What a request to zip says.
struct ZipReading {
  // The words for the things to zip, without leading articles; empty when
  // the request refers back to earlier files.
  std::string what;
  bool usesPrevious = false;
  // The words ended with " folder", cut off here.
  bool namesFolder = false;
  // The words for where the archive goes.
  std::optional<std::string> target;

  bool operator==(const ZipReading&) const = default;
};

// The planned archive.
struct ZipPlan {
  Compiled step;
  // The archive's absolute path.
  std::string target;
  // The words for what is zipped ("the 3 PDFs", "your Desktop").
  std::string what;
  std::vector<std::string> items;
  // The answer once the archive is made.
  std::string said;
};

// A plan, or the outcome of a run in which the planner said why nothing is zipped.
using ZipPlanning = std::variant<ZipPlan, Outcome>;

namespace Zipping {

// The request read as one to zip; none when it is not one. Pure.
std::optional<ZipReading> read(std::string_view text);
// The standardized path of the allowed folder the phrase names ("my Desktop").
std::optional<std::string> rootNamed(std::string_view phrase, const Scope& scope);
// The folder of the scope whose name has exactly the phrase's words, the
// shallowest first.
std::optional<std::string> folderNamed(std::string_view phrase, const Scope& scope, const World& world);
// The existing folder a destination phrase names, inside the allowed folders
// once every link and ".." is resolved.
std::optional<std::string> targetFolder(std::string_view phrase, const Scope& scope, const World& world);
// A short name for the items: "Invoices", "Screenshots", "PDFs", "PNG files", "Files".
std::string describeItems(const std::vector<std::string>& paths);

}  // namespace Zipping

// Decides what is zipped, where, and under which name; says its own
// refusals. Throws the run's stops and Halt.
ZipPlanning zipPlan(RunDriver& driver, const ZipReading& reading, const std::shared_ptr<Tool>& tool);

// Makes the archive the typed request asks for; none when it asks for none.
// Throws the run's stops; a Halt is said and becomes the outcome.
std::optional<Outcome> runZip(RunDriver& driver);

}  // namespace chores
}  // namespace ostrin::engine
