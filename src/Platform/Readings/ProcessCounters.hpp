#pragma once
// Every process's cumulative counters from /proc: processor ticks, resident
// memory, start time, owner, and (for the person's own processes, the only
// ones the kernel shows) bytes read from and written to disk; and the app a
// process belongs to, from the systemd scope a desktop launches each app in.
// A process that exits while it is read drops out; a figure that cannot be
// read stays absent. Energy and wake-ups are not kept by Linux.

#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Readings/ReadingText.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// What /proc/<pid>/stat says.
struct ProcessStat {
  std::int32_t pid = 0;
  // The kernel's short name (comm), at most 15 bytes.
  std::string name;
  std::int32_t parent = 0;
  // The process group: a process that leads its group was started on its own.
  std::int32_t group = 0;
  // Processor ticks in user and kernel mode.
  std::uint64_t ticks = 0;
  // Ticks after start-up at which the process started: with the pid, what
  // tells this process from a later one that reuses the pid.
  std::uint64_t started = 0;
  std::uint64_t residentPages = 0;
  std::int64_t threads = 0;

  bool operator==(const ProcessStat&) const = default;
};

// None when the text is not a stat line; a name holding ")" or blanks is kept
// whole.
std::optional<ProcessStat> parseProcessStat(std::string_view text);

struct ProcessIO {
  std::uint64_t read = 0;
  std::uint64_t written = 0;

  bool operator==(const ProcessIO&) const = default;
};

// The storage bytes of /proc/<pid>/io ("read_bytes", "write_bytes"); none
// when either is missing.
std::optional<ProcessIO> parseProcessIO(std::string_view text);

// The desktop-file ids (without ".desktop") that the systemd unit of
// /proc/<pid>/cgroup may name, the likelier first: desktops start an app in
// "app-<id>-<random>.scope" or "app-<launcher>-<id>-<random>.scope" (or a
// ".service" with "@<random>"), with "-" inside the id escaped as "\x2d".
// Empty for a process outside such a unit.
std::vector<std::string> appUnitIds(std::string_view cgroup);

struct ProcessCounters {
  std::int32_t pid = 0;
  std::string name;
  std::uint64_t started = 0;
  std::uint64_t ticks = 0;
  std::uint64_t residentBytes = 0;
  std::uint32_t user = 0;
  std::optional<ProcessIO> io;
  std::int32_t parent = 0;
  std::int32_t group = 0;
  std::int64_t threads = 0;

  bool operator==(const ProcessCounters&) const = default;
};

// The processes of the folder whose owner (the owner of their /proc files,
// the user they run as) is wanted, by pid. None when the folder cannot be
// read. One open, stat and read a process, so a sweep of a thousand stays
// cheap. Storage bytes, when asked, are read only for a process the earlier
// reading holds (same start) that has run since: one that has not run cannot
// have read or written, so it keeps that reading's bytes; and a process new
// since then gives no rate yet and may be in the middle of starting its
// program, when reading its io file waits on the kernel's exec lock (a
// wait that spins and costs the reader processor time), so it has none.
std::optional<std::vector<ProcessCounters>> readProcessCounters(const ReadingRoots& roots,
                                                                const std::function<bool(std::uint32_t)>& wanted,
                                                                bool withIO,
                                                                const std::map<std::int32_t, ProcessCounters>& earlier = {});

// Sweeps of /proc that keep each process's stat file open from one sweep to
// the next: a known process then costs one read instead of a path walk, an
// open, an owner look-up and a close, which with a thousand processes is
// most of a sweep's cost. A process's owner is looked up again only when its
// processor time has moved (only a running process changes its user), and a
// known process of an owner not wanted costs nothing. A kept file that no longer reads
// belonged to a process that ended (its pid may be in use again), so it is
// opened anew by path; a new process in the pid of an unwanted one shows once
// a sweep wants that owner again. A process of one thread has its run time
// read first, which costs a third of its stat: while that has not moved the
// process has not run, and its last stat stands; every fifteenth sweep reads
// it whole anyway, so that memory the kernel took from it while it slept
// shows. At most a quarter of the open-file limit is kept; the rest are
// opened each sweep. Listing /proc is the other large cost, and a new
// process needs a new pid: while the last sweep kept every process and the
// kernel has handed out few pids since (loadavg names the last), the kept
// processes and those pids are looked at instead, and /proc is listed only
// every fifteenth sweep.
class ProcessSweep {
 public:
  explicit ProcessSweep(ReadingRoots roots);
  ProcessSweep(ReadingRoots roots, std::size_t keptLimit);
  ~ProcessSweep();
  ProcessSweep(ProcessSweep&&) noexcept;
  ProcessSweep& operator=(ProcessSweep&&) noexcept;

  // The processes whose owner is wanted, by pid, as readProcessCounters
  // reads them; storage bytes only for those whose owner `withIO` accepts.
  std::optional<std::vector<ProcessCounters>> read(const std::function<bool(std::uint32_t)>& wanted,
                                                   const std::function<bool(std::uint32_t)>& withIO,
                                                   const std::map<std::int32_t, ProcessCounters>& earlier = {});

  std::size_t keptFiles() const { return kept_.size(); }

 private:
  struct Kept {
    FileDescriptor stat;
    std::uint32_t user = 0;
    std::uint64_t ticks = 0;
    // Only for a process of one thread: its schedstat file, the run time
    // read just before its last stat, and that stat.
    FileDescriptor runtime;
    std::uint64_t ran = 0;
    std::optional<ProcessStat> last;
  };

  ReadingRoots roots_;
  std::size_t keptLimit_;
  std::map<std::int32_t, Kept> kept_;
  std::uint64_t sweeps_ = 0;
  // The last pid handed out before the last sweep, whether that sweep kept
  // every process it met, and the pids it found no process in that may
  // still be starting.
  std::optional<std::int64_t> handedOut_;
  bool complete_ = false;
  std::vector<std::int32_t> unseen_;
};

// The path of a process's program; none when it cannot be read (another
// user's process, a kernel thread, a process that exited).
std::optional<std::string> processProgram(const ReadingRoots& roots, std::int32_t pid);
std::optional<std::string> processCgroup(const ReadingRoots& roots, std::int32_t pid);

// The kernel's clock ticks a second and page size, for turning counters into
// seconds and bytes.
std::uint64_t ticksPerSecond();
std::uint64_t pageBytes();

}  // namespace ostrin::platform
