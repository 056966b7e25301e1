#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace ostrin::live {
namespace {

// The path with "." and ".." taken out as written, absolute, and without a
// trailing "/" except for the root.
std::string standardized(const std::string& location) {
  std::string path = std::filesystem::absolute(std::filesystem::path(location)).lexically_normal().string();
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  return path;
}

std::string joined(const std::string& folder, std::string_view name) {
  return folder.ends_with('/') ? folder + std::string(name) : folder + "/" + std::string(name);
}

std::string parentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

bool sameItem(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool beginsWithin(const std::string& path, const std::string& folder) {
  return path == folder || path.starts_with(folder.ends_with('/') ? folder : folder + "/");
}

// Where apps keep their own data in a home folder: the original platform's
// Library and its XDG counterparts.
constexpr std::array<std::string_view, 4> appDataFolders{"Library", ".config", ".local", ".cache"};
// A home's folders of the person's own files, which a sandbox never replaces.
constexpr std::array<std::string_view, 3> ownFileFolders{"Desktop", "Documents", "Downloads"};
// The top-level folders of the system, where even a run as root must not write.
constexpr std::array<std::string_view, 16> systemFolders{"/bin", "/boot", "/dev",  "/etc", "/lib", "/lib32",
                                                         "/lib64", "/libx32", "/opt", "/proc", "/run", "/sbin",
                                                         "/srv", "/sys",   "/usr",  "/var"};

// The entries directly in a folder that are symbolic links, sorted by name.
std::vector<std::string> linksIn(const std::string& folder) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  if (!listing) return names;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat facts {};
    if (::lstat(joined(folder, name).c_str(), &facts) == 0 && S_ISLNK(facts.st_mode)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Where a link points, resolved as far as it exists, a dangling target
// included: a file made through the link would land there.
std::string linkTarget(const std::string& link) {
  std::array<char, PATH_MAX> buffer{};
  const auto length = ::readlink(link.c_str(), buffer.data(), buffer.size() - 1);
  if (length < 0) return Sandboxes::realPath(link);
  std::string target(buffer.data(), static_cast<std::size_t>(length));
  if (!target.starts_with('/')) target = joined(parentOf(link), target);
  return Sandboxes::realPath(target);
}

}  // namespace

std::string Sandboxes::realPath(const std::string& location) {
  std::string path = standardized(location);
  std::vector<std::string> missing;
  struct stat facts {};
  while (path != "/" && ::stat(path.c_str(), &facts) != 0) {
    const auto slash = path.rfind('/');
    missing.insert(missing.begin(), path.substr(slash + 1));
    path = parentOf(path);
  }
  const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), std::free);
  if (!resolved) return standardized(location);
  std::string result = resolved.get();
  for (const auto& component : missing) result = joined(result, component);
  return result;
}

bool Sandboxes::isSameFolder(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat first {};
  struct stat second {};
  if (::lstat(a.c_str(), &first) != 0 || ::lstat(b.c_str(), &second) != 0) return false;
  return sameItem(first, second);
}

bool Sandboxes::holds(const std::string& folder, const std::string& item) {
  if (item.starts_with(folder.ends_with('/') ? folder : folder + "/")) return true;
  struct stat itemFacts {};
  if (::lstat(item.c_str(), &itemFacts) != 0) return false;
  std::vector<std::string> components;
  std::size_t start = 0;
  while (start <= item.size()) {
    auto end = item.find('/', start);
    if (end == std::string::npos) end = item.size();
    if (end > start) components.push_back(item.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t k = 0; k < components.size(); ++k) {
    std::string candidate = folder;
    for (std::size_t j = k; j < components.size(); ++j) candidate = joined(candidate, components[j]);
    if (candidate == item) continue;
    struct stat facts {};
    if (::lstat(candidate.c_str(), &facts) == 0 && sameItem(facts, itemFacts)) return true;
  }
  return false;
}

bool Sandboxes::isInside(const std::string& path, const std::string& folder) {
  if (path == folder || path.starts_with(folder + "/")) return true;
  struct stat folderFacts {};
  if (::lstat(folder.c_str(), &folderFacts) != 0) return false;
  for (std::string step = standardized(path); step != "/"; step = parentOf(step)) {
    struct stat facts {};
    if (::lstat(step.c_str(), &facts) == 0 && sameItem(facts, folderFacts)) return true;
  }
  return false;
}

std::optional<std::string> Sandboxes::problem(const std::string& folder, const std::vector<std::string>& homes) {
  const std::string resolved = realPath(folder);
  const auto refuse = [&](const std::string& reason) {
    return standardized(folder) + " is not a sandbox: " + reason +
           ". A sandbox is a folder of its own that stands in for the home folder.";
  };
  struct stat folderFacts {};
  const bool folderExists = ::lstat(resolved.c_str(), &folderFacts) == 0;
  for (const auto& home : homes) {
    const std::string realHome = realPath(home);
    struct stat homeFacts {};
    if (resolved == realHome ||
        (folderExists && ::lstat(realHome.c_str(), &homeFacts) == 0 && sameItem(folderFacts, homeFacts))) {
      return refuse("it is a home folder on this Mac");
    }
    if (holds(resolved, realHome)) return refuse("it holds the home folder " + realHome);
    for (const auto name : appDataFolders) {
      const std::string appData = joined(realHome, name);
      if (isInside(resolved, appData)) return refuse("it is in " + appData + ", where apps keep their own data");
    }
    for (const auto name : ownFileFolders) {
      const std::string own = realPath(joined(realHome, name));
      if (isInside(resolved, own)) return refuse("it is in " + own + ", where the person keeps their own files");
    }
  }
  for (const auto system : systemFolders) {
    const std::string place = realPath(std::string(system));
    if (isInside(resolved, place)) return refuse("it is in " + place + ", a folder of the system");
  }
  if (folderExists && folderFacts.st_uid != ::geteuid()) return refuse("it belongs to another account on this Mac");
  for (const auto name : sandboxFolders) {
    const std::string inner = joined(resolved, name);
    struct stat facts {};
    if (::lstat(inner.c_str(), &facts) != 0) continue;
    const std::string leadsTo = realPath(inner);
    if (!beginsWithin(leadsTo, resolved)) return refuse("its " + std::string(name) + " leads to " + leadsTo + ", outside it");
  }
  // Every other link at the top and in the support folder is followed to its
  // target even when that does not exist yet: a file the system makes through
  // it (a Trash, Holding or a stand-in's record) would land there.
  const std::string support = joined(resolved, ".ostrin");
  std::vector<std::pair<std::string, std::string>> links;
  for (const auto& name : linksIn(resolved)) {
    if (std::find(sandboxFolders.begin(), sandboxFolders.end(), name) == sandboxFolders.end()) {
      links.emplace_back(name, joined(resolved, name));
    }
  }
  for (const auto& name : linksIn(support)) links.emplace_back(".ostrin/" + name, joined(support, name));
  for (const auto& [name, link] : links) {
    const std::string leadsTo = linkTarget(link);
    if (!beginsWithin(leadsTo, resolved)) return refuse("its " + name + " leads to " + leadsTo + ", outside it");
  }
  return std::nullopt;
}

const std::vector<std::string>& RealHomes::onThisMac() {
  static const std::vector<std::string> homes = [] {
    std::vector<std::string> candidates;
    if (const char* home = std::getenv("HOME")) candidates.emplace_back(home);
    if (const passwd* entry = ::getpwuid(::getuid())) candidates.emplace_back(entry->pw_dir ? entry->pw_dir : "");
    if (const passwd* entry = ::getpwuid(::geteuid())) candidates.emplace_back(entry->pw_dir ? entry->pw_dir : "");
    ::setpwent();
    while (const passwd* entry = ::getpwent()) {
      if (entry->pw_dir != nullptr && *entry->pw_dir != '\0') candidates.emplace_back(entry->pw_dir);
    }
    ::endpwent();
    std::vector<std::string> kept;
    for (const auto& candidate : candidates) {
      struct stat facts {};
      if (!candidate.starts_with('/') || ::stat(candidate.c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode)) continue;
      const std::string path = standardized(candidate);
      if (std::find(kept.begin(), kept.end(), path) == kept.end()) kept.push_back(path);
    }
    return kept;
  }();
  return homes;
}

}  // namespace ostrin::live
