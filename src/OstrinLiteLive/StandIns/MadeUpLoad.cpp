// The rows of the made-up Mac: one plausible machine with a video call, a web
// browser and its helpers, a developer tool, the mail, photo and file apps,
// the Dock, the window server, the search indexer, the photo analysis
// service and the application itself. The busy scene adds a video encode and
// two compiler processes and turns up the call and the browser, so that it
// reads as memory under pressure with two heavy apps to balance.

#include "OstrinLiteLive/StandIns/StandInProcesses.hpp"

#include "OstrinTools/Apps/AppLookup.hpp"

#include <algorithm>

namespace ostrin::live {
namespace {

constexpr std::uint64_t mebibyte = 1'048'576;

struct MadeUpRow {
  std::int32_t pid;
  std::uint64_t started;
  const char* name;
  const char* command;
  // Calm, then busy.
  double cpuPercent[2];
  std::uint64_t mebibytes;
  std::optional<double> energyWatts[2];
  bool isMine;
  const char* app;
  const char* path;
};

constexpr const char* chromeRenderer =
    "/Applications/Google Chrome.app/Contents/Frameworks/Google Chrome Framework.framework/Versions/Current/Helpers/"
    "Google Chrome Helper (Renderer).app/Contents/MacOS/Google Chrome Helper (Renderer)";
constexpr const char* swiftFrontend =
    "/Applications/Xcode.app/Contents/Developer/Toolchains/XcodeDefault.xctoolchain/usr/bin/swift-frontend";

// Rows 15 to 17 run only in the busy scene.
const MadeUpRow madeUpRows[] = {
    {520, 1050, "FaceTime", "FaceTime", {2, 38}, 1150, {0.1, 2.4}, true, "/System/Applications/FaceTime.app",
     "/System/Applications/FaceTime.app/Contents/MacOS/FaceTime"},
    {612, 1100, "Google Chrome", "Google Chrome", {4, 4}, 620, {0.2, 0.2}, true, "/Applications/Google Chrome.app",
     "/Applications/Google Chrome.app/Contents/MacOS/Google Chrome"},
    {6120, 1120, "Google Chrome", "Google Chrome Helper (Renderer)", {3, 58}, 980, {0.1, 2.1}, true,
     "/Applications/Google Chrome.app", chromeRenderer},
    {6131, 1131, "Google Chrome", "Google Chrome Helper (Renderer)", {1, 27}, 830, {0.05, 1.0}, true,
     "/Applications/Google Chrome.app", chromeRenderer},
    {6140, 1140, "Google Chrome", "Google Chrome Helper (GPU)", {1, 9}, 410, {0.4, 0.4}, true,
     "/Applications/Google Chrome.app",
     "/Applications/Google Chrome.app/Contents/Frameworks/Google Chrome Framework.framework/Versions/Current/Helpers/"
     "Google Chrome Helper (GPU).app/Contents/MacOS/Google Chrome Helper (GPU)"},
    {640, 1150, "Xcode", "Xcode", {3, 3}, 1900, {0.2, 0.2}, true, "/Applications/Xcode.app",
     "/Applications/Xcode.app/Contents/MacOS/Xcode"},
    {733, 1200, "Photos", "Photos", {0.4, 0.4}, 1430, {std::nullopt, std::nullopt}, true,
     "/System/Applications/Photos.app", "/System/Applications/Photos.app/Contents/MacOS/Photos"},
    {744, 1300, "Mail", "Mail", {0.6, 0.6}, 760, {std::nullopt, std::nullopt}, true, "/System/Applications/Mail.app",
     "/System/Applications/Mail.app/Contents/MacOS/Mail"},
    {410, 400, "Finder", "Finder", {0.5, 0.5}, 240, {std::nullopt, std::nullopt}, true,
     "/System/Library/CoreServices/Finder.app", "/System/Library/CoreServices/Finder.app/Contents/MacOS/Finder"},
    {880, 2000, "Ostrin", "Ostrin", {6, 6}, 380, {0.3, 0.3}, true, "/Applications/Ostrin.app",
     "/Applications/Ostrin.app/Contents/MacOS/Ostrin"},
    {405, 405, "Dock", "Dock", {2, 2}, 120, {0.05, 0.05}, true, "/System/Library/CoreServices/Dock.app",
     "/System/Library/CoreServices/Dock.app/Contents/MacOS/Dock"},
    {702, 700, "photoanalysisd", "photoanalysisd", {1, 8}, 300, {0.2, 0.2}, true, nullptr,
     "/System/Library/PrivateFrameworks/PhotoAnalysis.framework/Versions/A/Support/photoanalysisd"},
    {160, 160, "WindowServer", "WindowServer", {9, 22}, 1300, {std::nullopt, std::nullopt}, false, nullptr,
     "/System/Library/PrivateFrameworks/SkyLight.framework/Resources/WindowServer"},
    {330, 330, "mds_stores", "mds_stores", {2, 12}, 240, {std::nullopt, std::nullopt}, false, nullptr,
     "/System/Library/Frameworks/CoreServices.framework/Versions/A/Frameworks/Metadata.framework/Versions/A/Support/"
     "mds_stores"},
    {4211, 4000, "ffmpeg", "ffmpeg", {162, 162}, 410, {6.2, 6.2}, true, nullptr, "/opt/homebrew/bin/ffmpeg"},
    {4520, 4200, "swift-frontend", "swift-frontend", {92, 92}, 700, {3.4, 3.4}, true, "/Applications/Xcode.app",
     swiftFrontend},
    {4533, 4210, "swift-frontend", "swift-frontend", {74, 74}, 620, {2.8, 2.8}, true, "/Applications/Xcode.app",
     swiftFrontend},
};
constexpr std::size_t calmRowCount = 14;

LoadProcess madeUpProcess(const MadeUpRow& row, std::size_t scene) {
  const double cpu = row.cpuPercent[scene];
  LoadProcess process = LoadProcess::make(
      row.pid, row.started, row.name, row.command, row.path,
      row.app ? std::optional<std::string>(row.app) : std::nullopt, row.isMine, cpu, row.mebibytes * mebibyte,
      row.energyWatts[scene], false);
  process.parent = 400;
  // The processor seconds of a 600-second life at that load.
  process.cpuSeconds = cpu * 600 / 100;
  process.age = 600;
  return process;
}

}  // namespace

std::vector<LoadProcess> StandInProcesses::madeUpProcesses(Scene scene) {
  const bool busy = scene == Scene::busy;
  const std::size_t count = busy ? std::size(madeUpRows) : calmRowCount;
  std::vector<LoadProcess> processes;
  for (std::size_t i = 0; i < count; ++i) processes.push_back(madeUpProcess(madeUpRows[i], busy ? 1 : 0));
  std::sort(processes.begin(), processes.end(), [](const LoadProcess& a, const LoadProcess& b) {
    if (a.cpuPercent != b.cpuPercent) return a.cpuPercent > b.cpuPercent;
    return a.pid < b.pid;
  });
  return processes;
}

std::vector<LoadApp> StandInProcesses::madeUpApps(Scene scene) {
  const bool busy = scene == Scene::busy;
  const auto app = [](std::string name, std::int32_t pid, std::uint64_t started, std::string bundle,
                      std::string identifier, bool isFront, double unusedMinutes, bool keepsAwake) {
    LoadApp made;
    made.name = std::move(name);
    made.pid = pid;
    made.started = started;
    made.bundle = std::move(bundle);
    made.bundleIdentifier = std::move(identifier);
    made.isFront = isFront;
    made.unusedMinutes = unusedMinutes;
    made.keepsAwake = keepsAwake;
    return made;
  };
  return {
      app("FaceTime", 520, 1050, "/System/Applications/FaceTime.app", "com.apple.FaceTime", true, 0, busy),
      app("Google Chrome", 612, 1100, "/Applications/Google Chrome.app", "com.google.Chrome", false, busy ? 18 : 40,
          false),
      app("Xcode", 640, 1150, "/Applications/Xcode.app", "com.apple.dt.Xcode", false, busy ? 9 : 25, false),
      app("Photos", 733, 1200, "/System/Applications/Photos.app", "com.apple.Photos", false, 95, false),
      app("Mail", 744, 1300, "/System/Applications/Mail.app", "com.apple.mail", false, 52, false),
      app("Finder", 410, 400, "/System/Library/CoreServices/Finder.app", "com.apple.finder", false, 300, false),
      app("Ostrin", ownPid, 2000, "/Applications/Ostrin.app", std::string(tools::ownAppIdentifier), false, 0, false),
  };
}

}  // namespace ostrin::live
