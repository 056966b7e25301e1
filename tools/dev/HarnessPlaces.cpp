#include "HarnessPlaces.hpp"

#include "MadeUpApps.hpp"

#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"
#include "OstrinTools/Workspace/SystemWorkspace.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ostrin::dev {

std::string absolutePath(std::string_view path) {
  if (path.empty()) return {};
  std::string absolute = std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
  while (absolute.size() > 1 && absolute.ends_with('/')) absolute.pop_back();
  return absolute;
}

std::optional<std::string> homeProblem(const std::string& home) {
  if (home.empty()) return "give the home folder with --home DIR";
  struct stat facts {};
  if (::stat(home.c_str(), &facts) != 0) {
    return "--home " + home + " names no folder: " +
           (errno == ENOENT ? std::string("it does not exist") : std::string(std::strerror(errno)));
  }
  if (!S_ISDIR(facts.st_mode)) return "--home " + home + " names no folder: it is a file";
  return std::nullopt;
}

std::optional<Scope::Trash> trashOption(std::string_view value) {
  if (value == "system") return Scope::Trash{Scope::Trash::Mac{}};
  return std::nullopt;
}

std::vector<std::string> listOf(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) items.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::shared_ptr<tools::MacWorkspace> harnessWorkspace(const std::string& home, const std::optional<std::string>& apps) {
  if (apps) return MadeUpApps::read(*apps);
  return std::make_shared<tools::SystemWorkspace>(home);
}

live::OstrinLive harnessLive(const std::string& home, const std::optional<std::vector<std::string>>& roots,
                             const std::optional<Scope::Trash>& trash, std::shared_ptr<ModelClient> client,
                             std::shared_ptr<tools::MacWorkspace> workspace) {
  auto options = live::Options::window(home, std::nullopt, false, true, false, nullptr);
  // The harness acts on the apps it is given, routes without a decision
  // model, and reads this machine's vitals.
  options.handsOff = false;
  options.decisions = live::Decisions::none;
  options.realHealthOnSandbox = true;
  live::PlaceChoice places;
  places.trash = trash ? *trash : Scope::Trash{Scope::Trash::StandIn{home + "/.ostrin/Holding/Trash"}};
  if (roots) {
    places.roots.emplace();
    for (const auto& root : *roots) places.roots->push_back(root.starts_with('/') ? root : home + "/" + root);
  }
  return live::OstrinLive::make(options, std::move(client), std::move(workspace), live::RealHomes::onThisMac(),
                                places);
}

}  // namespace ostrin::dev
