#pragma once
// A saved /proc tree and a cgroup-v2 stand-in made by a test: processes with
// their stat, status, program link and group, and the person's delegated
// subtree with an app scope and the background band. Files are written as the
// kernel would show them; a test rewrites them to play the kernel's part.

#include "../Platform/TemporaryFolder.hpp"
#include "OstrinVitals/Processes/BackgroundBand.hpp"
#include "Platform/Readings/ProcessCounters.hpp"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ostrin::vitals {

class ProcessTree {
 public:
  // The files' owner must be the person: a test run as root gives them to
  // uid 1000, which then stands for the person.
  ProcessTree() : user(::geteuid() == 0 ? 1000 : ::geteuid()) {
    folder.folder("proc");
    folder.file("cgroup" + subtree() + "/cgroup.controllers", "cpuset cpu io memory pids\n");
    // Written over in place, as the kernel's files are: empty until written.
    folder.file("cgroup" + subtree() + "/cgroup.subtree_control");
    folder.file("cgroup" + subtree() + "/cgroup.procs");
    folder.file("cgroup" + appGroup() + "/cgroup.procs");
    folder.file("cgroup" + subtree() + "/ostrin-background/cgroup.procs");
    folder.file("cgroup" + subtree() + "/ostrin-background/cpu.idle");
  }

  std::string subtree() const { return "/user.slice/user-" + std::to_string(user) + ".slice/user@" + std::to_string(user) + ".service"; }
  std::string appGroup() const { return subtree() + "/app.slice/app-org.example.Editor-1234.scope"; }
  std::string bandGroup() const { return subtree() + "/ostrin-background"; }
  std::string proc() const { return folder / "proc"; }
  std::string cgroupRoot() const { return folder / "cgroup"; }

  // One process; its processor ticks and start are in clock ticks, its
  // resident memory in pages.
  void process(std::int32_t pid, const std::string& name, const std::string& program, std::uint64_t ticks,
               std::uint64_t started, std::uint64_t pages = 10, std::int32_t parent = 1000,
               std::optional<std::uint32_t> owner = std::nullopt, const std::string& group = {}) const {
    const std::string base = "proc/" + std::to_string(pid);
    const std::uint32_t uid = owner.value_or(user);
    stat(pid, name, ticks, started, pages, parent);
    folder.file(base + "/status", "Name:\t" + name + "\nUid:\t" + std::to_string(uid) + "\t" + std::to_string(uid) +
                                      "\t" + std::to_string(uid) + "\t" + std::to_string(uid) + "\n");
    folder.file(base + "/cgroup", "0::" + (group.empty() ? appGroup() : group) + "\n");
    platform::makeLinkAt(folder / (base + "/exe"), program);
    own(base, uid);
  }

  void stat(std::int32_t pid, const std::string& name, std::uint64_t ticks, std::uint64_t started,
            std::uint64_t pages = 10, std::int32_t parent = 1000) const {
    const std::string base = "proc/" + std::to_string(pid);
    folder.file(base + "/stat", std::to_string(pid) + " (" + name + ") S " + std::to_string(parent) + " " +
                                    std::to_string(pid) + " " + std::to_string(pid) + " 0 -1 4194304 0 0 0 0 " +
                                    std::to_string(ticks) + " 0 0 0 20 0 1 0 " + std::to_string(started) +
                                    " 1000000 " + std::to_string(pages) + " 0\n");
    own(base, pidOwner(pid));
  }

  void moveTo(std::int32_t pid, const std::string& group) const {
    folder.file("proc/" + std::to_string(pid) + "/cgroup", "0::" + group + "\n");
  }

  platform::TemporaryFolder folder;
  std::uint32_t user;

 private:
  std::uint32_t pidOwner(std::int32_t pid) const {
    const auto status = platform::contentsOf(folder / ("proc/" + std::to_string(pid) + "/status"));
    return status.find("Uid:\t0\t") != std::string::npos ? 0 : user;
  }
  // The kernel shows a process's files as owned by the user it runs as.
  void own(const std::string& base, std::uint32_t uid) const {
    if (::geteuid() != 0) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder / base)) {
      [[maybe_unused]] const int ignored = ::lchown(entry.path().c_str(), uid, uid);
    }
  }
};

}  // namespace ostrin::vitals
