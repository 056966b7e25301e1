#pragma once
// The stages of the form's run after the form is filled, and the form's view
// of the person's places: what each stage hands the next, the folder a place
// word names, and whether a path lies in the folders the agent works in.

#include "OstrinEngine/Driver/Item.hpp"
#include "OstrinEngine/Form/FileForm.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"
#include "OstrinSpec/Tools/Change.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

class RunDriver;
struct Route;

namespace FileForm {

struct FormRun {
  // Changed only while it is held to the request.
  Filled form;
  // The scope roots' names, lowercased.
  std::set<std::string> rootNames;
  // The request's words, file names kept.
  std::vector<std::string> requestWords;
  // Everything under the roots, read once.
  std::vector<Item> items;
  std::vector<std::string> knownFolders;
  // The files to act on, in order, without repeats.
  std::vector<std::string> files;
  // Found files left where they are because a newer one shares their name.
  std::int64_t leftOut = 0;
  std::string destination;
  bool folderIsNew = false;
  // How a stage ended the run; none leaves the request to the rules.
  std::optional<Outcome> ended;
};

// Each stage gives false when it ended the run.
// The answers corrected where the request's own words say otherwise.
bool holdAnswers(RunDriver& driver, FormRun& run);
// The act held to the verb the request uses.
bool holdAct(RunDriver& driver, FormRun& run);
bool findFiles(RunDriver& driver, FormRun& run);
// Of files sharing a name the newest goes; where they go, asked when unsaid.
bool findDestination(RunDriver& driver, FormRun& run);
// The steps shown, approved once, run, read back and answered. Throws the run's stops.
std::optional<Outcome> runSteps(RunDriver& driver, FormRun& run, const Route& route);

// "The form was left to the rules: " and the reason.
void leftToRules(RunDriver& driver, std::string_view reason);
// The root, else the shortest known folder, a place word names.
std::optional<std::string> placeFolder(const RunDriver& driver, std::string_view word,
                                       const std::vector<std::string>& knownFolders);
// The path, resolved through its links, is a root or lies in one, the roots
// resolved the same way.
bool insideRoots(const RunDriver& driver, std::string_view path);
std::vector<Change> changesIntoNewFolder(const RunDriver& driver, const std::vector<std::string>& paths, bool copying,
                                         std::string_view folder);

}  // namespace FileForm
}  // namespace ostrin::engine
