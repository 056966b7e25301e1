#pragma once
// What the harness's tool, run and undo subcommands share: path options read
// against the working folder, the home folder checked before anything runs,
// and the live system assembled by the program's own composition root over
// the home folder as a sandbox, with the places and apps the options give.

#include "OstrinLive/Assembly/OstrinLive.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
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

// The items of a comma-separated list, empty items left out.
std::vector<std::string> listOf(std::string_view text);

// The apps the tools and the app requests act on: the made-up apps of the
// --apps file when one is given, else this computer's for the person whose
// home folder is given. Throws std::runtime_error with a sentence when the
// file does not read.
std::shared_ptr<tools::MacWorkspace> harnessWorkspace(const std::string& home, const std::optional<std::string>& apps);

// The web settings of a --web file, a JSON object whose keys may each be
// left out: {"site": "https://…/", "searchRelay": "https://…",
// "encyclopedia": {"wikipedia": "https://…/w/api.php", "wikidata":
// "https://…/w/api.php", "entityPages": "https://…/wiki/", "pictureHosts":
// ["…"]}}. Given them, the system goes online where the sandbox's consent
// file (.ostrin/web-access) says "allowed".
struct WebSettings {
  std::optional<std::string> site;
  std::optional<std::string> searchRelay;
  std::optional<live::EncyclopediaSites> encyclopedia;

  // Throws std::runtime_error with a sentence when the file does not read.
  static WebSettings read(const std::string& path);
  void applyTo(live::Options& options) const;
};

// The live system over home as a sandbox (support folder home/.ostrin): the
// given allowed folders instead of the standard three when given (a relative
// one lies inside home), the given trash or else home/.ostrin/Holding/Trash,
// the given apps and model, every tool the root keeps for them with hands
// on, no decision model, this machine's readings, and offline unless web
// settings are given; the load tools over the process control given, else
// over the sandbox's made-up processes;
// file requests are read and carried out by code unless readsFileRequests is
// false. Throws live::Failure when home is no sandbox or its folders cannot
// be made.
live::OstrinLive harnessLive(const std::string& home, const std::optional<std::vector<std::string>>& roots,
                             const std::optional<Scope::Trash>& trash, std::shared_ptr<ModelClient> client,
                             std::shared_ptr<tools::MacWorkspace> workspace,
                             const std::optional<WebSettings>& web = std::nullopt,
                             std::shared_ptr<ProcessControl> processes = nullptr, bool readsFileRequests = true);

}  // namespace ostrin::dev
