#pragma once
// What the harness's tool, run and undo subcommands share: path options read
// against the working folder, the home folder checked before anything runs,
// the scope built from the options (allowed folders, the trash), and the file
// tools of the catalog that this copy has.

#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::dev {

// A path as given on the command line, absolute against the working folder,
// with "." and ".." taken out as written and no trailing "/".
std::string absolutePath(std::string_view path);

// Why home cannot be the home folder, as a clause ("--home /x names no
// folder: it does not exist"); none when it is a folder.
std::optional<std::string> homeProblem(const std::string& home);

// The value of --trash: "system", the person's own desktop Trash; none with
// anything else.
std::optional<Scope::Trash> trashOption(std::string_view value);

// The standard scope of home with its support folder home/.ostrin, the given
// allowed folders instead of the standard three when given (a relative one
// lies inside home), and the given trash.
Scope harnessScope(const std::string& home, const std::optional<std::vector<std::string>>& roots,
                   const std::optional<Scope::Trash>& trash);

// The items of a comma-separated list, empty items left out.
std::vector<std::string> listOf(std::string_view text);

// The apps the tools and the app requests act on: the made-up apps of the
// --apps file when one is given, else this computer's for the person whose
// home folder is given. Throws std::runtime_error with a sentence when the
// file does not read.
std::shared_ptr<tools::MacWorkspace> harnessWorkspace(const std::string& home, const std::optional<std::string>& apps);

// The catalog's tools that this copy has, in the catalog's order, acting on
// the workspace's apps, then quit_apps where the workspace quits politely.
std::vector<std::shared_ptr<Tool>> catalogTools(const std::shared_ptr<tools::MacWorkspace>& workspace);

}  // namespace ostrin::dev
