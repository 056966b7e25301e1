#pragma once
// The check-up of this computer for the check-up page: readings in twelve
// areas, findings with their actions and a score out of 100, with the slow
// readings taken once and kept, and a history of scores kept for 90 days in
// a file. On Linux the readings come from /proc, /sys and the system's own
// files; what this computer cannot tell is shown as "Not readable", never as
// a finding.

#include "OstrinSpec/Health/CheckupProviding.hpp"
#include "OstrinVitals/Checkup/CheckupFileParsers.hpp"
#include "OstrinVitals/Checkup/DriveWear.hpp"
#include "OstrinVitals/Checkup/Signing.hpp"
#include "OstrinVitals/Checkup/WiFiReading.hpp"
#include "Platform/Readings/ReadingText.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostrin::vitals {

class CheckupReader final : public CheckupProviding {
 public:
  using Report = CheckupParsers::Report;

  // One drive and what it reports of its health; none when it reports
  // nothing this program may read.
  struct Drive {
    std::string name;
    std::optional<std::string> smart;
    std::optional<std::uint64_t> bytes;
    bool operator==(const Drive&) const = default;
  };

  // One startup item and where it was found.
  struct Agent {
    // The person's own folders, or everyone's (under /etc).
    enum class Place { mine, everyone };

    CheckupParsers::LaunchItem item;
    // The desktop entry's or unit's full path.
    std::string file;
    Place place = Place::mine;
    // Who signed the program; absent when it is not there or, as on Linux,
    // nothing can be read of it.
    std::optional<Signing::Signer> signer;
    // The item names a program and it is there.
    bool programExists = false;
    bool operator==(const Agent&) const = default;
  };

  // The readings that cost more than a glance, taken once.
  struct Slow {
    // The start-up disk is encrypted.
    std::optional<bool> fileVault;
    std::optional<bool> firewall;
    std::optional<bool> integrity;
    std::optional<bool> gatekeeper;
    std::vector<Drive> drives;
    std::optional<DriveWear::Reading> wear;
    // Why the computer last woke, in the kernel's words.
    std::optional<std::string> lastWake;
    // The reports of the last 30 days; none when no report folder could be
    // listed, which is not "no crashes".
    std::optional<std::vector<Report>> reports;
    // The kernel's crashes are written down here (kdump), so that none
    // found means none happened.
    bool panicsRecorded = false;
    std::vector<Agent> agents;
    CheckupParsers::Updates updates;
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
    // The maker's name of the model.
    std::optional<std::string> model;
    // The operating system's name and version.
    std::optional<std::string> system;
    std::optional<double> batteryCelsius;
    // "mWh" or "mAh": what the battery's capacities count.
    std::optional<std::string> batteryCapacityUnit;
    // "Power adapter" or "Battery"; absent when neither can be told.
    std::optional<std::string> powerSource;
    std::optional<WiFiReading::Link> wifi;
    // Folders whose "<name>.desktop" makes <name> an app the person opens.
    std::vector<std::string> applicationFolders;
    bool operator==(const Facts&) const = default;
  };

  struct Sources {
    platform::ReadingRoots roots;
    // The folders of crash reports.
    std::vector<std::string> reportFolders{"/var/crash"};
    // The system's settings ("/etc") and state ("/var/lib").
    std::string settings = "/etc";
    std::string state = "/var/lib";
    // Where a program an item names without a path is looked for.
    std::vector<std::string> programFolders{"/usr/local/bin",  "/usr/bin",  "/bin",
                                            "/usr/local/sbin", "/usr/sbin", "/sbin"};
    std::function<Date()> now;
    std::function<Facts()> facts;
  };

  static Sources liveSources();
  // What the machine's files say at this moment (load, chip, model, system,
  // battery, power source, Wi-Fi), under the roots and the settings folder.
  static Facts readFacts(const platform::ReadingRoots& roots, const std::string& settings);

  CheckupReader(std::string home, std::string historyFile, bool standIn, Sources sources = liveSources());
  ~CheckupReader() override;

  MacCheckup runCheckup(const std::optional<VitalsSnapshot>& snapshot) override;
  MacCheckup quickCheckup(const std::optional<VitalsSnapshot>& snapshot) override;
  std::vector<CheckupPoint> scoreHistory() override;
  void forgetSlowReadings() override;

  // The check-up of these inputs; pure but for asking whether an app's
  // desktop entry exists.
  static MacCheckup makeCheckup(const std::optional<VitalsSnapshot>& snapshot, const Slow& slow, const Facts& facts,
                                Date now);
  // The same check-up with what is still being read marked so.
  static MacCheckup provisional(MacCheckup checkup, bool pending);
  static CheckupPoint scorePoint(const MacCheckup& checkup);

  // The slow readings of this machine; the quick form runs nothing and reads
  // only small files.
  Slow slowReadings(Date now) const;
  Slow quickSlow(Date now) const;
  // Made-up readings for the sandbox: only the sandbox's own autostart
  // folder is read.
  Slow sandboxSlow() const;

  // Whether the start-up disk's device (major:minor) is an encrypted
  // device-mapper target, or lies on one; none when that cannot be told.
  static std::optional<bool> encryptedRoot(const platform::ReadingRoots& roots);
  // The crash reports of the folders newer than the cut-off (a date equal
  // to it counts); none when no folder could be listed.
  static std::optional<std::vector<Report>> readReports(const std::vector<std::string>& folders, Date cutOff);
  static std::vector<Drive> readDrives(const platform::ReadingRoots& roots);
  // The person's autostart and systemd user folders under the home, then
  // everyone's under the settings folder.
  static std::vector<std::pair<std::string, Agent::Place>> agentPlaces(const std::string& home,
                                                                       const std::string& settings);
  // The startup items of the places in order, each folder's by file name; an
  // item of a later place that the person's own file of the same name
  // overrides is left out.
  static std::vector<Agent> readAgents(const std::vector<std::pair<std::string, Agent::Place>>& places,
                                       const std::vector<std::string>& programFolders);
  // The devices of the interrupt that last woke the computer.
  static std::optional<std::string> lastWakeReason(const platform::ReadingRoots& roots);
  static CheckupParsers::Updates readSoftwareUpdate(const std::string& settings, const std::string& state);

 private:
  void appendPoint(const MacCheckup& checkup);
  Facts facts() const;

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
