#include "OstrinLiteLive/StandIns/StandInApps.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/PrettyJSON.hpp"
#include "OstrinTools/Apps/AppLookup.hpp"
#include "Platform/Files/FileReplacing.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace ostrin::live {
namespace {

// The installed name of Zoom's meeting app.
constexpr const char* zoomName = "zoom.us";

std::vector<tools::MacApp> makeCatalogue() {
  struct Entry {
    const char* name;
    std::string identifier;
    const char* folder;
  };
  const char* a = "/Applications";
  const char* s = "/System/Applications";
  const char* u = "/System/Applications/Utilities";
  const std::vector<Entry> entries{
      {"Ostrin", std::string(tools::ownAppIdentifier), a},
      {"Cursor", "com.todesktop.230313mzl4w4u92", a},
      {"Discord", "com.hnc.Discord", a},
      {"Figma", "com.figma.Desktop", a},
      {"Google Chrome", "com.google.Chrome", a},
      {"Keynote", "com.apple.iWork.Keynote", a},
      {"Microsoft Excel", "com.microsoft.Excel", a},
      {"Microsoft PowerPoint", "com.microsoft.Powerpoint", a},
      {"Microsoft Word", "com.microsoft.Word", a},
      {"Notion", "notion.id", a},
      {"Numbers", "com.apple.iWork.Numbers", a},
      {"Pages", "com.apple.iWork.Pages", a},
      {"Safari", "com.apple.Safari", a},
      {"Slack", "com.tinyspeck.slackmacgap", a},
      {"Spotify", "com.spotify.client", a},
      {"Visual Studio Code", "com.microsoft.VSCode", a},
      {"WhatsApp", "net.whatsapp.WhatsApp", a},
      {"Xcode", "com.apple.dt.Xcode", a},
      {zoomName, "us.zoom.xos", a},
      {"App Store", "com.apple.AppStore", s},
      {"Books", "com.apple.iBooksX", s},
      {"Calculator", "com.apple.calculator", s},
      {"Calendar", "com.apple.iCal", s},
      {"Contacts", "com.apple.AddressBook", s},
      {"FaceTime", "com.apple.FaceTime", s},
      {"Mail", "com.apple.mail", s},
      {"Maps", "com.apple.Maps", s},
      {"Messages", "com.apple.MobileSMS", s},
      {"Music", "com.apple.Music", s},
      {"Notes", "com.apple.Notes", s},
      {"Photo Booth", "com.apple.PhotoBooth", s},
      {"Photos", "com.apple.Photos", s},
      {"Podcasts", "com.apple.podcasts", s},
      {"Preview", "com.apple.Preview", s},
      {"QuickTime Player", "com.apple.QuickTimePlayerX", s},
      {"Reminders", "com.apple.reminders", s},
      {"System Settings", "com.apple.systempreferences", s},
      {"TextEdit", "com.apple.TextEdit", s},
      {"Activity Monitor", "com.apple.ActivityMonitor", u},
      {"Disk Utility", "com.apple.DiskUtility", u},
      {"Terminal", "com.apple.Terminal", u},
      {"Finder", "com.apple.finder", "/System/Library/CoreServices"},
  };
  std::vector<tools::MacApp> apps;
  for (const auto& entry : entries) {
    tools::MacApp app;
    app.name = entry.name;
    app.bundleIdentifier = entry.identifier;
    app.location = std::string(entry.folder) + "/" + entry.name + ".app";
    app.isSystem = app.location.starts_with("/System/");
    apps.push_back(std::move(app));
  }
  return apps;
}

// The apps running when the made-up Mac starts, in catalogue order.
std::vector<tools::MacApp> startingApps() {
  const std::vector<std::pair<std::string_view, std::int32_t>> pids{
      {"Ostrin", static_cast<std::int32_t>(::getpid())}, {"Safari", 501}, {"Slack", 503}, {"Spotify", 504},
      {"Mail", 502}, {"Finder", 320}};
  std::vector<tools::MacApp> running;
  for (const auto& app : StandInApps::catalogue()) {
    const auto found = std::find_if(pids.begin(), pids.end(), [&](const auto& pid) { return pid.first == app.name; });
    if (found == pids.end()) continue;
    tools::MacApp started = app;
    started.processIdentifier = found->second;
    started.isFrontmost = app.name == "Ostrin";
    started.isHidden = false;
    running.push_back(std::move(started));
  }
  return running;
}

// The name an app location shows: its last component without the ending.
std::string appNameAt(const std::string& location) {
  return std::filesystem::path(location).stem().string();
}

std::string lowercasedEnding(const std::string& file) {
  std::string ending = std::filesystem::path(file).extension().string();
  if (!ending.empty()) ending.erase(0, 1);
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ending;
}

std::optional<std::string_view> usualAppName(const std::string& ending) {
  struct Usual {
    std::vector<std::string_view> endings;
    std::string_view app;
  };
  static const std::vector<Usual> table{
      {{"pdf", "png", "jpg", "jpeg", "heic", "gif", "tiff"}, "Preview"},
      {{"txt", "md", "rtf"}, "TextEdit"},
      {{"docx", "doc"}, "Microsoft Word"},
      {{"xlsx", "xls", "csv"}, "Microsoft Excel"},
      {{"pages"}, "Pages"},
      {{"numbers"}, "Numbers"},
      {{"key"}, "Keynote"},
      {{"swift", "m", "h", "c", "cpp", "playground", "xcodeproj", "xcworkspace"}, "Xcode"},
  };
  for (const auto& usual : table) {
    if (std::find(usual.endings.begin(), usual.endings.end(), ending) != usual.endings.end()) return usual.app;
  }
  return std::nullopt;
}

}  // namespace

const std::vector<tools::MacApp>& StandInApps::catalogue() {
  static const std::vector<tools::MacApp> apps = makeCatalogue();
  return apps;
}

StandInApps::StandInApps(std::optional<std::string> file) : running_(startingApps()), file_(std::move(file)) {}

StandInApps::~StandInApps() = default;

StandInApps::Record StandInApps::done() const {
  const std::lock_guard guard(lock_);
  return record_;
}

void StandInApps::save() const {
  if (!file_) return;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(*file_).parent_path(), ignored);
  try {
    // A record that cannot be written stays in memory as it is.
    platform::replaceFileWhole(*file_, prettyJSONText(encodedValue(record_)) + "\n");
  } catch (const std::exception&) {
  }
}

std::vector<tools::MacApp> StandInApps::runningApps() {
  const std::lock_guard guard(lock_);
  return running_;
}

std::vector<tools::MacApp> StandInApps::installedApps() {
  return catalogue();
}

void StandInApps::openApp(const std::string& location) {
  const std::lock_guard guard(lock_);
  const auto at = [&](const tools::MacApp& app) { return app.location == location; };
  std::optional<tools::MacApp> app;
  if (const auto installed = std::find_if(catalogue().begin(), catalogue().end(), at); installed != catalogue().end()) {
    app = *installed;
  } else if (const auto running = std::find_if(running_.begin(), running_.end(), at); running != running_.end()) {
    app = *running;
  }
  if (!app) return;
  record_.opened.push_back(app->name);
  for (auto& running : running_) running.isFrontmost = false;
  if (const auto running = std::find_if(running_.begin(), running_.end(), at); running != running_.end()) {
    running->isFrontmost = true;
  } else {
    app->processIdentifier = 600 + static_cast<std::int32_t>(running_.size());
    app->isFrontmost = true;
    app->isHidden = false;
    running_.push_back(std::move(*app));
  }
  save();
}

void StandInApps::openFile(const std::string& file, const std::optional<std::string>& app) {
  const std::lock_guard guard(lock_);
  std::string name = "its usual app";
  if (app) {
    name = appNameAt(*app);
  } else if (const auto usual = defaultAppForFile(file)) {
    name = appNameAt(*usual);
  }
  record_.openedFiles.push_back(file + " in " + name);
  save();
}

std::optional<std::string> StandInApps::defaultAppForFile(const std::string& file) {
  const auto name = usualAppName(lowercasedEnding(file));
  if (!name) return std::nullopt;
  for (const auto& app : catalogue()) {
    if (app.name == *name) return app.location;
  }
  return std::nullopt;
}

std::vector<std::string> StandInApps::appsForFile(const std::string& file) {
  if (auto app = defaultAppForFile(file)) return {std::move(*app)};
  return {};
}

bool StandInApps::reveal(const std::vector<Location>& items) {
  const std::lock_guard guard(lock_);
  for (const auto& item : items) record_.revealed.push_back(item.path);
  save();
  return true;
}

bool StandInApps::quitApp(const tools::MacApp& app) {
  const std::lock_guard guard(lock_);
  std::erase_if(running_, [&](const tools::MacApp& running) { return running.location == app.location; });
  record_.quit.push_back(app.name);
  save();
  return true;
}

std::optional<std::string> StandInApps::defaultAppForLink(const std::string& link) {
  const auto colon = link.find(':');
  std::string scheme = link.substr(0, colon == std::string::npos ? 0 : colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "x-apple.systempreferences") return std::nullopt;
  for (const auto& app : catalogue()) {
    if (app.name == "System Settings") return app.location;
  }
  return std::nullopt;
}

void StandInApps::recordLink(const std::string& link) {
  const std::lock_guard guard(lock_);
  record_.links.push_back(link);
  save();
}

void StandInApps::openSettingsLink(const std::string& link) {
  recordLink(link);
}

std::optional<std::set<std::string>> StandInApps::settingsPaneIdentifiers() {
  return std::nullopt;
}

void StandInApps::openMapsLink(const std::string& link) {
  recordLink(link);
}

void StandInApps::openWebPage(const std::string& link) {
  recordLink(link);
}

void StandInApps::openWebSearch(const std::string& link) {
  recordLink(link);
}

void StandInApps::openSupportMail(const std::string& link) {
  recordLink(link);
}

void encode(Encoder& encoder, const StandInApps::Record& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("opened", value.opened);
    o.field("quit", value.quit);
    o.field("openedFiles", value.openedFiles);
    o.field("revealed", value.revealed);
    o.field("links", value.links);
    o.field("shared", value.shared);
  });
}

void decode(const Decoder& decoder, StandInApps::Record& value) {
  const auto o = decoder.object();
  value.opened = o.get<std::vector<std::string>>("opened");
  value.quit = o.get<std::vector<std::string>>("quit");
  value.openedFiles = o.get<std::vector<std::string>>("openedFiles");
  value.revealed = o.get<std::vector<std::string>>("revealed");
  value.links = o.get<std::vector<std::string>>("links");
  value.shared = o.get<std::vector<std::string>>("shared");
}

}  // namespace ostrin::live
