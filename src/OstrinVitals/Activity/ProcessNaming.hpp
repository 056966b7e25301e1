#pragma once
// How the activity page names and places processes: the kernel's record of
// one process (named by its pid and exact start, so that a reused pid is
// never taken for the process read before), names a person recognises, the
// app a background process works for, user names, the boot time, and the
// walks that hide this application's own child programs.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Health/ProcessRow.hpp"
#include "Platform/Readings/ReadingText.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::vitals {

// One process as /proc/<pid>/stat and status give it.
struct ProcessEntry {
  std::int32_t pid = 0;
  std::int32_t parent = 0;
  // The effective user id.
  std::uint32_t uid = 0;
  // The kernel's short name, at most 15 bytes.
  std::string name;
  // Clock ticks after start-up: with the pid, the process's identity.
  std::uint64_t startTicks = 0;
  // The start as a date, from the boot time; none when that is unknown.
  std::optional<Date> started;

  bool operator==(const ProcessEntry&) const = default;

  // None when the process is gone or its files do not read.
  static std::optional<ProcessEntry> read(const platform::ReadingRoots& roots, std::int32_t pid,
                                          std::optional<Date> boot);
};

// The start of a process that started the given ticks after boot.
std::optional<Date> startDate(std::optional<Date> boot, std::uint64_t startTicks);
// The machine's start, from /proc/stat's "btime"; none when it does not read.
std::optional<Date> bootTime(const platform::ReadingRoots& roots);
std::optional<Date> parseBootTime(std::string_view procStat);
// The effective user id of /proc/<pid>/status.
std::optional<std::uint32_t> parseEffectiveUser(std::string_view status);

// Its program's file name, else the kernel's name, else "Process <pid>".
std::string processName(std::int32_t pid, const std::optional<std::string>& path, std::string_view kernelName);
std::string parentName(const platform::ReadingRoots& roots, std::int32_t pid);
// A background row keeps its app only when an app row of that name is among
// its 12 nearest ancestors.
void attributeApps(std::vector<ProcessRow>& rows);
// One sentence on what a process is.
std::string aboutText(const ProcessRow& row, const std::optional<std::string>& maker);
// The application's own name, as refusals name it.
std::string appDisplayName();
// The login name of a user id, else the id in digits.
std::string userNameOf(std::uint32_t uid);

// The person's own rows that are not part of the system.
std::vector<ProcessRow> ownRows(const std::vector<ProcessRow>& rows);
std::map<std::int32_t, std::int32_t> parentMap(const std::vector<ProcessRow>& rows);
// Whether the pid is `me` or a descendant of it.
bool descendsFromApp(std::int32_t pid, std::int32_t me, const std::map<std::int32_t, std::int32_t>& parents);
// Removes the rows of processes this application started, except those
// whose chain below it passes a pid of `keep`.
void dropAppDescendants(std::vector<ProcessRow>& rows, std::int32_t me, const std::set<std::int32_t>& keep,
                        const std::map<std::int32_t, std::int32_t>& parents);

}  // namespace ostrin::vitals
