#include "OstrinTools/Changes/TrashBin.hpp"

#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinTools/Changes/FileMoves.hpp"
#include "Platform/Files/AnchoredFolders.hpp"
#include "Platform/Files/DesktopTrash.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace ostrin::tools {
namespace {

std::string normalizedFolder(const Scope::Trash::StandIn& standIn) {
  return ScopePlaces::standardized(standIn.folder);
}

}  // namespace

TrashBin::TrashBin(Scope::Trash place) : TrashBin(std::move(place), platform::DesktopTrash::homeTrashFolder()) {}

TrashBin::TrashBin(Scope::Trash place, std::string homeTrash)
    : place(std::move(place)), homeTrash(ScopePlaces::standardized(homeTrash)) {}

std::string TrashBin::candidateName(const std::string& name, int n) {
  if (n <= 1) return name;
  const auto dot = name.find_last_of('.');
  // The text after the last "." is the extension, even for a folder; a name
  // that starts with its only "." has none.
  const bool hasExtension = dot != std::string::npos && dot > 0 && dot + 1 < name.size();
  const std::string base = hasExtension ? name.substr(0, dot) : name;
  return base + " " + std::to_string(n) + (hasExtension ? name.substr(dot) : std::string());
}

std::string TrashBin::freeName(const std::string& name, const std::string& folder) {
  for (int n = 1;; ++n) {
    const std::string path = childPath(folder, candidateName(name, n));
    struct stat facts {};
    if (::lstat(path.c_str(), &facts) != 0) return path;
  }
}

std::string TrashBin::trash(const std::string& path, const FileMoves& moves, std::string* left) const {
  const std::string name = ScopePlaces::lastComponentOf(path);
  if (const auto* standIn = place.as<Scope::Trash::StandIn>()) {
    std::filesystem::create_directories(standIn->folder);
    const std::string folder = normalizedFolder(*standIn);
    const std::string target = freeName(name, folder);
    const FileMoves anchored = moves.adding(folder);
    const int error = anchored.renamed(path, target);
    if (error == 0) return target;
    if (error == EEXIST) throw FileMoves::errnoError(EEXIST, target);
    if (error == EXDEV) {
      std::string partly = anchored.acrossVolumes(path, target);
      if (left != nullptr) *left = std::move(partly);
      return target;
    }
    throw FileMoves::errnoError(error, path);
  }
  const platform::AnchoredFolder parent = platform::openParent(moves.anchors, path);
  if (parent.error != 0) throw FileMoves::errnoError(parent.error, path);
  const platform::DesktopTrash desktop(homeTrash);
  const auto trashed = desktop.trash(
      parent.folder.get(), parent.name, path, [&](int n) { return candidateName(name, n); },
      std::chrono::system_clock::now());
  if (trashed.error != 0) throw FileMoves::errnoError(trashed.error, path);
  return trashed.path;
}

bool TrashBin::holds(const std::string& path) const { return !anchorFor(path).empty(); }

std::string TrashBin::anchorFor(const std::string& path) const {
  if (const auto* standIn = place.as<Scope::Trash::StandIn>()) {
    const std::string folder = normalizedFolder(*standIn);
    return path != folder && platform::liesWithin(path, folder) ? folder : std::string();
  }
  return platform::DesktopTrash(homeTrash).filesFolderHolding(path).value_or(std::string());
}

void TrashBin::forget(const std::string& path) const {
  if (place.is<Scope::Trash::Mac>()) platform::DesktopTrash(homeTrash).forget(path);
}

}  // namespace ostrin::tools
