#pragma once
// The check-up of this computer for the check-up page: readings in twelve
// areas, findings with their actions and a score out of 100, with the slow
// readings taken once and kept, and a history of scores kept for 90 days in
// a file. On Linux the readings come from /proc, /sys and the system's own
// files; what this computer cannot tell is shown as "Not readable", never as
// a finding.

#include "OstrinSpec/Health/CheckupProviding.hpp"
#include "Platform/Readings/ReadingText.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::vitals {

class CheckupReader final : public CheckupProviding {
 public:
  // One diagnostic report: an app that crashed, and when.
  struct Report {
    enum class Kind { crash, hang, panic, outOfMemory, heavyUse };
    std::string app;
    Kind kind = Kind::crash;
    Date date;
    std::string path;
    std::optional<bool> isMacOS;
    bool operator==(const Report&) const = default;
  };

  // One drive and what it reports of its health; none when it reports
  // nothing this program may read.
  struct Drive {
    std::string name;
    std::optional<std::string> smart;
    std::optional<std::uint64_t> bytes;
    bool operator==(const Drive&) const = default;
  };

  // The readings that cost more than a glance, taken once.
  struct Slow {
    // The start-up disk is encrypted.
    std::optional<bool> fileVault;
    std::optional<bool> firewall;
    std::optional<bool> integrity;
    std::optional<bool> gatekeeper;
    std::vector<Drive> drives;
    // The reports of the last 30 days; none when no report folder could be
    // listed, which is not "no crashes".
    std::optional<std::vector<Report>> reports;
    bool operator==(const Slow&) const = default;
  };

  // What the check-up reads of the machine at the moment of building.
  struct Facts {
    std::optional<std::array<double, 3>> loadAverages;
    std::optional<std::string> chip;
    std::int64_t processors = 0;
    std::uint64_t installedMemory = 0;
    // Seconds since start-up, used without a snapshot.
    double uptime = 0;
    bool operator==(const Facts&) const = default;
  };

  struct Sources {
    platform::ReadingRoots roots;
    // The folders of crash reports.
    std::vector<std::string> reportFolders{"/var/crash"};
    std::function<Date()> now;
    std::function<Facts()> facts;
  };

  static Sources liveSources();

  CheckupReader(std::string home, std::string historyFile, bool standIn, Sources sources = liveSources());
  ~CheckupReader() override;

  MacCheckup runCheckup(const std::optional<VitalsSnapshot>& snapshot) override;
  MacCheckup quickCheckup(const std::optional<VitalsSnapshot>& snapshot) override;
  std::vector<CheckupPoint> scoreHistory() override;
  void forgetSlowReadings() override;

  // The check-up of these inputs; pure.
  static MacCheckup makeCheckup(const std::optional<VitalsSnapshot>& snapshot, const Slow& slow, const Facts& facts,
                                Date now);
  // The same check-up with what is still being read marked so.
  static MacCheckup provisional(MacCheckup checkup, bool pending);
  static CheckupPoint scorePoint(const MacCheckup& checkup);

  // The slow readings of this machine; the quick form reads only files.
  Slow slowReadings(Date now) const;
  Slow quickSlow(Date now) const;

  // Whether the start-up disk's device (major:minor) is an encrypted
  // device-mapper target, or lies on one; none when that cannot be told.
  static std::optional<bool> encryptedRoot(const platform::ReadingRoots& roots);
  // The crash reports of the folders newer than the cut-off; none when no
  // folder could be listed.
  static std::optional<std::vector<Report>> readReports(const std::vector<std::string>& folders, Date cutOff);
  static std::vector<Drive> readDrives(const platform::ReadingRoots& roots);

 private:
  void appendPoint(const MacCheckup& checkup);

  std::string home_;
  std::string historyFile_;
  bool standIn_;
  Sources sources_;
  std::mutex mutex_;
  std::optional<Slow> lastSlow_;
};

// A length of time as the check-up words it: whole days, else whole hours,
// else minutes ("1 minute" at least).
std::string uptimeWords(double seconds);

}  // namespace ostrin::vitals
