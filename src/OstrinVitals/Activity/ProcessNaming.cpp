#include "OstrinVitals/Activity/ProcessNaming.hpp"

#include "Platform/Files/FileText.hpp"
#include "Platform/Readings/ProcessCounters.hpp"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace ostrin::vitals {

std::optional<Date> startDate(std::optional<Date> boot, std::uint64_t startTicks) {
  if (!boot) return std::nullopt;
  const auto ticks = platform::ticksPerSecond();
  const auto whole = std::chrono::seconds(startTicks / ticks);
  const auto part = std::chrono::microseconds((startTicks % ticks) * 1'000'000 / ticks);
  return *boot + whole + part;
}

std::optional<Date> parseBootTime(std::string_view procStat) {
  for (const auto line : platform::textLines(procStat)) {
    if (!line.starts_with("btime ")) continue;
    const auto seconds = platform::unsignedNumber(platform::trimText(line.substr(6)));
    if (!seconds || *seconds == 0) return std::nullopt;
    return Date(std::chrono::seconds(*seconds));
  }
  return std::nullopt;
}

std::optional<Date> bootTime(const platform::ReadingRoots& roots) {
  const auto text = platform::fileText(roots.proc + "/stat");
  return text ? parseBootTime(*text) : std::nullopt;
}

std::optional<std::uint32_t> parseEffectiveUser(std::string_view status) {
  for (const auto line : platform::textLines(status)) {
    if (!line.starts_with("Uid:")) continue;
    // Real, effective, saved and file-system ids.
    const auto fields = platform::textFields(line.substr(4));
    if (fields.size() < 2) return std::nullopt;
    const auto uid = platform::unsignedNumber(fields[1]);
    if (!uid || *uid > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(*uid);
  }
  return std::nullopt;
}

std::optional<ProcessEntry> ProcessEntry::read(const platform::ReadingRoots& roots, std::int32_t pid,
                                               std::optional<Date> boot) {
  if (pid <= 0) return std::nullopt;
  const std::string base = roots.proc + "/" + std::to_string(pid);
  const auto statText = platform::fileText(base + "/stat");
  const auto stat = statText ? platform::parseProcessStat(*statText) : std::nullopt;
  if (!stat || stat->pid != pid) return std::nullopt;
  const auto status = platform::fileText(base + "/status");
  const auto uid = status ? parseEffectiveUser(*status) : std::nullopt;
  if (!uid) return std::nullopt;
  // Read after the status: a pid reused in between shows as a new start.
  const auto again = platform::fileText(base + "/stat");
  const auto still = again ? platform::parseProcessStat(*again) : std::nullopt;
  if (!still || still->started != stat->started) return std::nullopt;
  return ProcessEntry{pid, stat->parent, *uid, stat->name, stat->started, startDate(boot, stat->started)};
}

std::string processName(std::int32_t pid, const std::optional<std::string>& path, std::string_view kernelName) {
  if (path) {
    const auto slash = path->rfind('/');
    const std::string base = slash == std::string::npos ? *path : path->substr(slash + 1);
    if (!base.empty()) return base;
  }
  if (!kernelName.empty()) return std::string(kernelName);
  return "Process " + std::to_string(pid);
}

std::string parentName(const platform::ReadingRoots& roots, std::int32_t pid) {
  const auto entry = ProcessEntry::read(roots, pid, std::nullopt);
  return processName(pid, platform::processProgram(roots, pid), entry ? std::string_view(entry->name) : "");
}

void attributeApps(std::vector<ProcessRow>& rows) {
  std::map<std::int32_t, std::size_t> byPid;
  for (std::size_t i = 0; i < rows.size(); ++i) byPid.emplace(rows[i].pid, i);
  for (auto& row : rows) {
    if (!row.app || row.kind == ProcessKind::app) continue;
    bool held = false;
    auto parent = row.parent;
    for (int step = 0; step < 12 && parent && *parent > 1; ++step) {
      const auto found = byPid.find(*parent);
      if (found == byPid.end()) break;
      const auto& ancestor = rows[found->second];
      if (ancestor.kind == ProcessKind::app && ancestor.name == *row.app) {
        held = true;
        break;
      }
      parent = ancestor.parent;
    }
    // App bundles hold no programs here, so a program keeps its own name.
    if (!held) row.app.reset();
  }
}

std::string aboutText(const ProcessRow& row, const std::optional<std::string>& maker) {
  switch (row.kind) {
    case ProcessKind::app:
      return maker ? row.name + ", an app by " + *maker + "." : row.name + ", an app.";
    case ProcessKind::background:
      if (row.app && *row.app != row.name) return "Part of " + *row.app + ": it works in the background for it.";
      if (maker) return "A background program by " + *maker + ".";
      return "A background program. Its code signature names no maker.";
    case ProcessKind::system:
      return row.isOwn ? "Part of macOS, running for you." : "Part of macOS, running as " + row.user + ".";
  }
  return "";
}

std::string appDisplayName() { return "Ostrin"; }

std::string userNameOf(std::uint32_t uid) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr) {
    return found->pw_name;
  }
  return std::to_string(uid);
}

std::vector<ProcessRow> ownRows(const std::vector<ProcessRow>& rows) {
  std::vector<ProcessRow> own;
  for (const auto& row : rows) {
    if (row.isOwn && row.kind != ProcessKind::system) own.push_back(row);
  }
  return own;
}

std::map<std::int32_t, std::int32_t> parentMap(const std::vector<ProcessRow>& rows) {
  std::map<std::int32_t, std::int32_t> parents;
  for (const auto& row : rows) parents.emplace(row.pid, row.parent.value_or(0));
  return parents;
}

bool descendsFromApp(std::int32_t pid, std::int32_t me, const std::map<std::int32_t, std::int32_t>& parents) {
  if (pid == me) return true;
  for (int step = 0; step < 63; ++step) {
    const auto found = parents.find(pid);
    if (found == parents.end() || found->second < 2) return false;
    if (found->second == me) return true;
    pid = found->second;
  }
  return false;
}

void dropAppDescendants(std::vector<ProcessRow>& rows, std::int32_t me, const std::set<std::int32_t>& keep,
                        const std::map<std::int32_t, std::int32_t>& parents) {
  const auto startedByApp = [&](std::int32_t pid) {
    for (int step = 0; step < 64; ++step) {
      if (keep.contains(pid)) return false;
      const auto found = parents.find(pid);
      if (found == parents.end() || found->second < 2) return false;
      if (found->second == me) return true;
      pid = found->second;
    }
    return false;
  };
  std::erase_if(rows, [&](const ProcessRow& row) { return row.pid != me && startedByApp(row.pid); });
}

}  // namespace ostrin::vitals
