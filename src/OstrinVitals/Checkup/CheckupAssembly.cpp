#include "OstrinVitals/Checkup/CheckupBuild.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace ostrin::vitals {
namespace {

using Status = CheckupStatus;
using Area = CheckupArea;

constexpr double daySeconds = 86'400;

void performanceArea(CheckupBuild& build, const std::optional<VitalsSnapshot>& snapshot,
                     const CheckupReader::Facts& facts) {
  std::vector<CheckupReading> readings;
  std::int64_t lost = 0;
  const std::string processors = std::to_string(facts.processors);
  const bool busy = snapshot && snapshot->cpu.total > 0.8;
  if (snapshot) {
    readings.push_back(checkupReading("cpu", "Processor in use", checkupPercent(snapshot->cpu.total),
                                      "How much of the processor is working right now, across all its cores.",
                                      "Above about 80% for long, apps wait for their turn and the Mac feels slow.",
                                      busy ? Status::note : Status::good, "/proc/stat",
                                      CheckupAction{CheckupAction::ShowActivity{ActivityTab::cpu}}));
    const auto& perCore = snapshot->cpu.perCore;
    if (!perCore.empty()) {
      std::string split;
      if (snapshot->cpu.performanceCores >= 1 && snapshot->cpu.efficiencyCores >= 1) {
        split = " (" + std::to_string(snapshot->cpu.performanceCores) + " performance, " +
                std::to_string(snapshot->cpu.efficiencyCores) + " efficiency)";
      }
      readings.push_back(checkupReading(
          "cores", "Busiest core", checkupPercent(*std::max_element(perCore.begin(), perCore.end())),
          "The busiest of this Mac's " + std::to_string(perCore.size()) + " cores" + split + " right now.",
          "One core near 100% while the rest are idle is one app working flat out: that app is slow even when the "
          "Mac is not.",
          Status::good, "/proc/stat"));
    }
  } else {
    readings.push_back(checkupReading("cpu", "Processor in use", "Couldn't read the processor",
                                      "How much of the processor is working right now, across all its cores.",
                                      std::nullopt, Status::unknown, "/proc/stat"));
  }
  if (facts.loadAverages) {
    const auto& load = *facts.loadAverages;
    char text[96];
    std::snprintf(text, sizeof text, "%.2f · %.2f · %.2f", load[0], load[1], load[2]);
    readings.push_back(checkupReading(
        "load", "Load average", text,
        "Tasks running or waiting for the processor, on average over the last 1, 5 and 15 minutes.",
        "Well above the number of cores (" + processors +
            ") for long, work queues for the processor and the Mac feels slow.",
        load[1] > 1.5 * static_cast<double>(facts.processors) ? Status::note : Status::good, "/proc/loadavg"));
  } else {
    readings.push_back(checkupReading("load", "Load average", "Couldn't read the load",
                                      "Tasks running or waiting for the processor.", std::nullopt, Status::unknown,
                                      "/proc/loadavg"));
  }
  const auto thermal = snapshot ? snapshot->thermal : VitalsSnapshot::Thermal::nominal;
  std::string heat = "Normal";
  Status heatStatus = Status::good;
  switch (thermal) {
    case VitalsSnapshot::Thermal::nominal:
      break;
    case VitalsSnapshot::Thermal::fair:
      heat = "Warm";
      break;
    case VitalsSnapshot::Thermal::serious:
      heat = "Hot";
      heatStatus = Status::note;
      break;
    case VitalsSnapshot::Thermal::critical:
      heat = "Very hot";
      heatStatus = Status::attention;
      break;
  }
  readings.push_back(
      checkupReading("heat", "Heat", heat, "macOS's own reading of how warm the Mac is running.",
                     "When it is hot, macOS slows the processor to cool it down, and everything takes longer.",
                     heatStatus, "/sys/class/thermal"));
  const double uptime = snapshot ? snapshot->uptimeSeconds : facts.uptime;
  const bool longUp = uptime >= 14 * daySeconds;
  if (uptime > 0) {
    readings.push_back(checkupReading("uptime", "Since restart", uptimeWords(uptime),
                                      "How long the Mac has run since it last restarted.",
                                      "A restart now and then clears memory that apps did not give back and finishes "
                                      "installing updates.",
                                      longUp ? Status::note : Status::good, "/proc/uptime",
                                      longUp ? std::optional(CheckupAction{CheckupAction::Restart{}}) : std::nullopt));
  } else {
    readings.push_back(checkupReading("uptime", "Since restart", "Couldn't read the uptime",
                                      "How long the Mac has run since it last restarted.", std::nullopt,
                                      Status::unknown, "/proc/uptime"));
  }
  if (facts.chip) {
    readings.push_back(checkupReading("chip", "Chip", *facts.chip,
                                      "This Mac's processor, with " + processors + " cores.", std::nullopt,
                                      Status::good, "/proc/cpuinfo"));
  }
  if (busy) lost += 6;
  if (thermal == VitalsSnapshot::Thermal::critical) {
    lost += 14;
  } else if (thermal == VitalsSnapshot::Thermal::serious) {
    lost += 8;
  }
  if (longUp) {
    lost += 2;
    build.finding("uptime", Area::performance, Status::note, "Restart when it suits you",
                  "This Mac has been on for " + uptimeWords(uptime) + " without a restart.",
                  "A restart clears memory apps did not give back and finishes installing updates.",
                  CheckupAction{CheckupAction::Restart{}});
  }
  std::string verdict = "The processor and heat are fine.";
  if (thermal == VitalsSnapshot::Thermal::critical) {
    verdict = "The Mac is very hot, so macOS is slowing it down.";
  } else if (thermal == VitalsSnapshot::Thermal::serious) {
    verdict = "The Mac is hot, so macOS is slowing it down.";
  } else if (!snapshot) {
    verdict = "Couldn't read the processor.";
  } else if (busy) {
    verdict = "The processor is busy.";
  }
  build.section(Area::performance, verdict, std::move(readings), Status::unknown);
  build.part(Area::performance, lost, 20);
}

void memoryArea(CheckupBuild& build, const std::optional<VitalsSnapshot>& snapshot, const CheckupReader::Facts& facts) {
  if (!snapshot || snapshot->memory.totalBytes == 0) {
    std::vector<CheckupReading> readings{
        checkupReading("used", "Memory used", "Couldn't read the memory", "Memory apps and macOS hold now.",
                       std::nullopt, Status::unknown, "/proc/meminfo"),
        checkupReading("ram", "Memory", checkupMemoryBytes(facts.installedMemory), "Memory built into this Mac.",
                       std::nullopt, Status::good, "sysconf(_SC_PHYS_PAGES)")};
    build.sections.push_back(CheckupSection{Area::memory, "Couldn't read the memory.", Status::unknown,
                                            std::move(readings), std::nullopt, {}});
    return;
  }
  const auto& memory = snapshot->memory;
  std::string value = "Normal";
  Status status = Status::good;
  std::int64_t lost = 0;
  switch (memory.pressure) {
    case VitalsSnapshot::Pressure::normal:
      break;
    case VitalsSnapshot::Pressure::warning:
      value = "High";
      status = Status::note;
      lost = 8;
      break;
    case VitalsSnapshot::Pressure::critical:
      value = "Very high";
      status = Status::attention;
      lost = 15;
      break;
  }
  const bool swapHeavy = static_cast<double>(memory.swapUsedBytes) / static_cast<double>(memory.totalBytes) > 0.5;
  if (swapHeavy) lost += 3;
  std::vector<CheckupReading> readings{
      checkupReading("pressure", "Memory pressure", value,
                     "How hard macOS is working to fit everything open into memory.",
                     "When it is high, macOS squeezes and swaps memory, and apps slow down.", status,
                     "/proc/pressure/memory", CheckupAction{CheckupAction::ShowActivity{ActivityTab::memory}}),
      checkupReading(
          "used", "Memory used", checkupMemoryBytes(memory.usedBytes) + " of " + checkupMemoryBytes(memory.totalBytes),
          "Memory apps and macOS hold now. macOS keeps memory busy on purpose: free memory is wasted memory.",
          std::nullopt, Status::good, "/proc/meminfo"),
      checkupReading("compressed", "Compressed", checkupMemoryBytes(memory.compressedBytes),
                     "Memory macOS squeezed to make room, instead of writing it to disk.",
                     "A lot of it means memory is tight; reading it back costs a little processor time.", Status::good,
                     "/sys/block/zram*/mm_stat"),
      checkupReading("swap", "Swap used", checkupMemoryBytes(memory.swapUsedBytes),
                     "Memory written out to the disk because it did not fit.",
                     "The disk is much slower than memory, so a lot of swap slows the Mac down.",
                     swapHeavy ? Status::note : Status::good, "/proc/meminfo")};
  const bool tight = memory.pressure != VitalsSnapshot::Pressure::normal;
  if (tight) {
    std::string lower = value;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    build.finding("memory", Area::memory, status, "Memory is tight",
                  "Memory pressure is " + lower + ". The Memory list shows which apps hold the most.",
                  "When memory runs short, macOS swaps to disk and everything slows down.",
                  CheckupAction{CheckupAction::ShowActivity{ActivityTab::memory}});
  }
  build.section(Area::memory,
                tight ? "Memory is tight: closing apps you are not using would help." : "There is room for what you have open.",
                std::move(readings), Status::good);
  build.part(Area::memory, lost, 15);
}

void storageArea(CheckupBuild& build, const std::optional<VitalsSnapshot>& snapshot, const CheckupReader::Slow& slow) {
  std::vector<CheckupReading> readings;
  std::int64_t lost = 0;
  std::string verdict;
  if (snapshot && snapshot->disk.totalBytes != 0) {
    const auto& disk = snapshot->disk;
    const double f = static_cast<double>(disk.availableBytes) / static_cast<double>(disk.totalBytes);
    const Status status = f < 0.1 ? Status::attention : f < 0.2 ? Status::note : Status::good;
    const auto cleanUp = f < 0.2 ? std::optional(CheckupAction{CheckupAction::CleanUp{}}) : std::nullopt;
    readings.push_back(checkupReading(
        "free", "Free space", checkupFileBytes(disk.availableBytes) + " of " + checkupFileBytes(disk.totalBytes),
        "Space you can use now, counting what macOS frees by itself when it needs it, as "
        "Finder counts it.",
        "Below about 10% free, macOS has no room for updates, swap and caches, and slows down.", status, "statvfs",
        cleanUp));
    lost = f < 0.05 ? 20 : f < 0.1 ? 12 : f < 0.2 ? 5 : 0;
    if (f < 0.2) {
      build.finding("disk", Area::storage, status, "Free up space",
                    checkupFileBytes(disk.availableBytes) + " is free (" + checkupPercent(f) +
                        "). Clean Up shows what is safe to remove, and asks before anything goes.",
                    "With little free space macOS cannot install updates or swap memory, and slows down.", cleanUp);
      verdict = "The disk is getting full.";
    } else {
      verdict = "There is room on the disk.";
    }
  } else {
    readings.push_back(checkupReading("free", "Free space", "Couldn't read the free space", "Space you can use now.",
                                      std::nullopt, Status::unknown, "statvfs"));
    verdict = "Couldn't read the free space.";
  }
  for (const auto& drive : slow.drives) {
    const std::string meaning =
        "The internal drive's own self-test (S.M.A.R.T.): \"Verified\" means it reports no problems.";
    // A drive whose health this program may not read reports nothing: that
    // is no problem of the drive's, and costs nothing.
    if (!drive.smart) {
      readings.push_back(checkupReading("smart-" + drive.name, "Drive health", checkupNotReadable, meaning,
                                        std::nullopt, Status::unknown, "/sys/block"));
      continue;
    }
    std::string lower = *drive.smart;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool verified = lower == "verified";
    readings.push_back(checkupReading("smart-" + drive.name, "Drive health", *drive.smart, meaning,
                                      "A drive that reports failing can lose data: back up at once.",
                                      verified ? Status::good : Status::attention, "/sys/block"));
    if (verified) continue;
    lost += 20;
    verdict = "The drive reports a problem.";
    build.finding("smart", Area::storage, Status::attention, "Back up now: the drive reports a problem",
                  drive.name + " says \"" + *drive.smart + "\".", "A failing drive can stop without warning.",
                  settingsAction("x-apple.systempreferences:com.apple.Time-Machine-Settings.extension", "Time Machine"));
  }
  if (slow.wear) {
    const auto& wear = *slow.wear;
    const Status wearStatus = wear.percentageUsed >= 90 || wear.criticalWarning != 0 ? Status::attention
                              : wear.percentageUsed >= 70                            ? Status::note
                                                                                     : Status::good;
    readings.push_back(
        checkupReading("wear", "Drive wear", std::to_string(wear.percentageUsed) + "% of its rated life",
                       "How much of the writing the drive is rated for it has done, as the drive itself reports it.",
                       "Drives last years past 100%, but past it the maker no longer promises they will.", wearStatus,
                       "NVMe SMART log: Percentage Used"));
    // A count the drive made up cannot be shown as bytes: it is held within
    // what a whole number of bytes can be.
    double written = std::isfinite(wear.bytesWritten) && wear.bytesWritten > 0 ? wear.bytesWritten : 0;
    written = std::min(written, 18'446'744'073'709'551'615.0);
    const auto writtenBytes = written >= 18'446'744'073'709'551'615.0 ? std::numeric_limits<std::uint64_t>::max()
                                                                      : static_cast<std::uint64_t>(written);
    readings.push_back(checkupReading("written", "Written over its life", checkupFileBytes(writtenBytes),
                                      "Everything ever written to the drive.", std::nullopt, Status::good,
                                      "NVMe SMART log: Data Units Written"));
    readings.push_back(checkupReading("spare", "Spare blocks", std::to_string(wear.availableSpare) + "%",
                                      "Reserve space the drive uses to replace worn parts. The drive warns below " +
                                          std::to_string(wear.spareThreshold) + "%.",
                                      std::nullopt,
                                      wear.spareThreshold < wear.availableSpare ? Status::good : Status::attention,
                                      "NVMe SMART log: Available Spare"));
    if (wear.unsafeShutdowns != 0) {
      readings.push_back(checkupReading("unsafe", "Sudden power losses", std::to_string(wear.unsafeShutdowns),
                                        "Times the drive lost power without shutting down properly, over its life.",
                                        std::nullopt, Status::good, "NVMe SMART log: Unsafe Shutdowns"));
    }
    if (wear.percentageUsed >= 80) lost += 5;
  }
  build.section(Area::storage, verdict, std::move(readings), Status::unknown);
  build.part(Area::storage, lost, 20);
}

CheckupReading pendingForm(CheckupReading reading) {
  reading.value = "Reading…";
  reading.action.reset();
  reading.pending = true;
  return reading;
}

CheckupReading pendingReading(std::string id, std::string title, std::string meaning) {
  return CheckupReading{std::move(id), std::move(title), "Reading…", std::move(meaning), std::nullopt,
                        Status::unknown, "", std::nullopt, true};
}

std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

std::string uptimeWords(double seconds) {
  const auto days = static_cast<std::int64_t>(seconds / 86'400);
  if (days >= 1) return days == 1 ? "1 day" : std::to_string(days) + " days";
  const auto hours = static_cast<std::int64_t>(seconds / 3'600);
  if (hours >= 1) return hours == 1 ? "1 hour" : std::to_string(hours) + " hours";
  const auto minutes = std::max<std::int64_t>(static_cast<std::int64_t>(seconds / 60), 1);
  return minutes == 1 ? "1 minute" : std::to_string(minutes) + " minutes";
}

MacCheckup CheckupReader::makeCheckup(const std::optional<VitalsSnapshot>& snapshot, const Slow& slow,
                                      const Facts& facts, Date now) {
  CheckupBuild build;
  performanceArea(build, snapshot, facts);
  memoryArea(build, snapshot, facts);
  storageArea(build, snapshot, slow);
  batteryArea(build, snapshot, facts);
  energyArea(build, snapshot, slow, now);
  stabilityArea(build, slow, facts, now);
  startupArea(build, slow);
  securityArea(build, slow);
  updatesArea(build, slow, facts, now);
  backupsArea(build);
  networkArea(build, snapshot, facts);
  systemArea(build, facts);
  std::stable_sort(build.findings.begin(), build.findings.end(), [](const auto& a, const auto& b) {
    if (a.status != b.status) return a.status > b.status;
    return toString(a.area) < toString(b.area);
  });
  return MacCheckup{now, std::move(build.sections), std::move(build.findings), CheckupScore::of(std::move(build.parts))};
}

MacCheckup CheckupReader::provisional(MacCheckup checkup, bool pending) {
  // Nothing is being read when nothing is pending: a value that could not be
  // read stays as it is.
  if (!pending) return checkup;
  for (auto& section : checkup.sections) {
    for (auto& r : section.readings) {
      if (r.value.starts_with("Couldn't read")) r = pendingForm(std::move(r));
    }
    if (section.verdict.starts_with("Couldn't read")) {
      section.verdict = replacedAll(replacedAll(section.verdict, "Couldn't read", "Reading"), ".", "…");
    }
    switch (section.area) {
      case Area::storage:
        section.readings.push_back(
            pendingReading("drive", "Drive health", "What the drive reports about its own health."));
        break;
      case Area::startup:
        section.readings = {pendingReading("agents", "Background items",
                                           "Programs that start by themselves, at login or when they are needed.")};
        section.listTitle.reset();
        section.items.clear();
        section.verdict = "Reading the background items…";
        section.status = Status::unknown;
        break;
      case Area::security:
        for (auto& r : section.readings) {
          if (r.value == checkupNotReadable) r = pendingForm(std::move(r));
        }
        section.verdict = "Checking FileVault, the firewall and Gatekeeper…";
        section.status = Status::unknown;
        break;
      case Area::performance:
      case Area::memory:
      case Area::battery:
      case Area::energy:
      case Area::stability:
      case Area::updates:
      case Area::backups:
      case Area::network:
      case Area::system:
        break;
    }
  }
  return checkup;
}

CheckupPoint CheckupReader::scorePoint(const MacCheckup& checkup) {
  CheckupPoint point{checkup.read, checkup.score.value, {}};
  for (const auto& part : checkup.score.parts) point.parts[std::string(toString(part.area))] = part.points;
  return point;
}

}  // namespace ostrin::vitals
