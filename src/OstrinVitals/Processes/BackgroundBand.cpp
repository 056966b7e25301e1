#include "OstrinVitals/Processes/BackgroundBand.hpp"

#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileText.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ostrin::vitals {
namespace {

bool writeSmall(const std::string& path, std::string_view text) {
  const platform::FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!file.isOpen()) return false;
  ssize_t count = 0;
  do {
    count = ::write(file.get(), text.data(), text.size());
  } while (count < 0 && errno == EINTR);
  return count == static_cast<ssize_t>(text.size());
}

bool hasWord(std::string_view text, std::string_view word) {
  for (const auto field : platform::textFields(platform::trimText(text))) {
    if (field == word) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> BackgroundBand::groupOf(std::string_view cgroupText) {
  for (const auto line : platform::textLines(cgroupText)) {
    if (line.starts_with("0::")) return std::string(platform::trimText(line.substr(3)));
  }
  return std::nullopt;
}

std::optional<std::string> BackgroundBand::delegatedSubtree(std::string_view group, std::uint32_t user) {
  const std::string unit = "/user@" + std::to_string(user) + ".service";
  const auto at = group.find(unit);
  if (at == std::string_view::npos) return std::nullopt;
  const auto end = at + unit.size();
  if (end != group.size() && group[end] != '/') return std::nullopt;
  return std::string(group.substr(0, end));
}

BackgroundBand::BackgroundBand(std::string cgroupRoot, std::string group)
    : cgroupRoot_(std::move(cgroupRoot)), group_(std::move(group)) {}

std::shared_ptr<BackgroundBand> BackgroundBand::open(std::string cgroupRoot, std::string subtree) {
  const std::string parent = cgroupRoot + subtree;
  const auto controllers = platform::fileText(parent + "/cgroup.controllers");
  if (!controllers || !hasWord(*controllers, "cpu")) return nullptr;
  // The subtree must be the person's to write: a move needs write access to
  // the procs file of the groups' common parent.
  if (::access((parent + "/cgroup.procs").c_str(), W_OK) != 0) return nullptr;
  if (::access((parent + "/cgroup.subtree_control").c_str(), W_OK) != 0) return nullptr;
  return std::shared_ptr<BackgroundBand>(new BackgroundBand(std::move(cgroupRoot), subtree + "/" + std::string(folderName)));
}

void BackgroundBand::prepare() {
  // Made on the first move, not on launch: a copy that never balances
  // changes nothing in the person's groups.
  if (prepared_) return;
  const std::string folder = cgroupRoot_ + group_;
  const std::string parent = folder.substr(0, folder.rfind('/'));
  const auto enabled = platform::fileText(parent + "/cgroup.subtree_control");
  const bool made = enabled && (hasWord(*enabled, "cpu") || writeSmall(parent + "/cgroup.subtree_control", "+cpu")) &&
                    (::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST);
  struct stat facts {};
  if (!made || ::lstat(folder.c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode) ||
      !writeSmall(folder + "/cpu.idle", "1")) {
    throw ProcessControlFailure::failed("The background band could not be made.");
  }
  prepared_ = true;
}

std::shared_ptr<BackgroundBand> BackgroundBand::live(const platform::ReadingRoots& roots, std::uint32_t user) {
  const auto own = platform::fileText(roots.proc + "/self/cgroup");
  const auto group = own ? groupOf(*own) : std::nullopt;
  const auto subtree = group ? delegatedSubtree(*group, user) : std::nullopt;
  if (!subtree) return nullptr;
  return open(roots.sys + "/fs/cgroup", *subtree);
}

void BackgroundBand::write(std::int32_t pid, const std::string& group) const {
  const std::string path = cgroupRoot_ + group + "/cgroup.procs";
  const platform::FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!file.isOpen()) {
    if (errno == ENOENT) {
      throw ProcessControlFailure::failed("The group " + group + " is gone.");
    }
    if (errno == EACCES || errno == EPERM) throw ProcessControlFailure::notAllowed();
    throw ProcessControlFailure::failed(std::strerror(errno));
  }
  const std::string text = std::to_string(pid);
  ssize_t count = 0;
  do {
    count = ::write(file.get(), text.data(), text.size());
  } while (count < 0 && errno == EINTR);
  if (count == static_cast<ssize_t>(text.size())) return;
  if (count >= 0) throw ProcessControlFailure::failed("The move was cut short.");
  switch (errno) {
    case EPERM:
    case EACCES:
      throw ProcessControlFailure::notAllowed();
    case ESRCH:
      throw ProcessControlFailure::gone();
    default:
      throw ProcessControlFailure::failed(std::strerror(errno));
  }
}

void BackgroundBand::enter(std::int32_t pid, const std::string& identity, const std::string& from) {
  {
    const std::lock_guard lock(mutex_);
    prepare();
  }
  write(pid, group_);
  // A process moved in twice keeps the group it first came from.
  const std::lock_guard lock(mutex_);
  if (from != group_) origins_.emplace(identity, from);
}

void BackgroundBand::leave(std::int32_t pid, const std::string& identity) {
  std::string origin;
  {
    const std::lock_guard lock(mutex_);
    const auto found = origins_.find(identity);
    if (found == origins_.end()) {
      throw ProcessControlFailure::failed("The group the process ran in before is not known.");
    }
    origin = found->second;
  }
  write(pid, origin);
  const std::lock_guard lock(mutex_);
  origins_.erase(identity);
}

}  // namespace ostrin::vitals
