#pragma once
// The background band on Linux: a child group of the person's delegated
// cgroup-v2 subtree whose processes run only when nothing else wants the
// processor (cpu.idle). Moving a process in writes its id to the band's
// cgroup.procs and remembers the group it came from; moving it out writes it
// back there. Nothing is reniced, so every move can be put back. Where no
// delegated subtree with the processor controller exists there is no band.

#include "OstrinSpec/Health/ProcessControl.hpp"
#include "Platform/Readings/ReadingText.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin::vitals {

class BackgroundBand {
 public:
  static constexpr std::string_view folderName = "ostrin-background";

  // The group of the unified hierarchy a /proc/<pid>/cgroup text names
  // ("/user.slice/…/app-x.scope"); none without a "0::" line.
  static std::optional<std::string> groupOf(std::string_view cgroupText);
  // The person's delegated subtree that holds the group: the nearest
  // enclosing "user@<uid>.service". None outside one.
  static std::optional<std::string> delegatedSubtree(std::string_view group, std::uint32_t user);

  // The band inside the subtree, where the subtree (in the hierarchy mounted
  // at cgroupRoot) offers the processor controller and is the person's to
  // write; none otherwise. The band's group is made, with cpu.idle set, on
  // the first move into it.
  static std::shared_ptr<BackgroundBand> open(std::string cgroupRoot, std::string subtree);
  // The band of this process's own subtree on this machine.
  static std::shared_ptr<BackgroundBand> live(const platform::ReadingRoots& roots, std::uint32_t user);

  // The band's group, as /proc/<pid>/cgroup names it.
  const std::string& group() const { return group_; }
  bool holds(std::string_view processGroup) const { return processGroup == group_; }

  // Writes the pid into the band, remembering `from` under the identity.
  // Throws ProcessControlFailure.
  void enter(std::int32_t pid, const std::string& identity, const std::string& from);
  // Writes the pid back into the group it came from. Throws
  // ProcessControlFailure: failed when that group is not known or gone.
  void leave(std::int32_t pid, const std::string& identity);

 private:
  BackgroundBand(std::string cgroupRoot, std::string group);
  void write(std::int32_t pid, const std::string& group) const;
  // Under the lock. Throws ProcessControlFailure.
  void prepare();

  std::string cgroupRoot_;
  std::string group_;
  std::mutex mutex_;
  // Identity text → the group the process was moved from.
  std::map<std::string, std::string> origins_;
  bool prepared_ = false;
};

}  // namespace ostrin::vitals
