#include "MadeUpApps.hpp"

#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Workspace/SystemWorkspace.hpp"
#include "Platform/Files/FileText.hpp"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace ostrin::dev {
namespace {

std::optional<bool> flag(const JSONValue::Object& object, std::string_view key, const std::string& path) {
  const auto found = object.find(key);
  if (found == object.end() || found->second.isNull()) return std::nullopt;
  if (const auto value = found->second.boolValue()) return *value;
  throw std::runtime_error("--apps " + path + ": \"" + std::string(key) + "\" must be true or false.");
}

}  // namespace

std::shared_ptr<MadeUpApps> MadeUpApps::read(const std::string& path) {
  const auto text = platform::fileText(path);
  if (!text) throw std::runtime_error("--apps " + path + " cannot be read.");
  JSONValue parsed;
  try {
    parsed = JSONValue::parse(*text);
  } catch (const std::exception& error) {
    throw std::runtime_error("--apps " + path + " is not JSON: " + error.what());
  }
  const auto* list = parsed.arrayValue();
  if (!list) throw std::runtime_error("--apps " + path + " must hold a JSON list of apps.");
  auto apps = std::make_shared<MadeUpApps>();
  std::int32_t nextProcess = 1000;
  for (const auto& item : *list) {
    const auto* object = item.objectValue();
    const auto name = object ? object->find("name") : JSONValue::Object::const_iterator();
    if (!object || name == object->end() || !name->second.stringValue() || name->second.stringValue()->empty()) {
      throw std::runtime_error("--apps " + path + ": every app is an object with a \"name\".");
    }
    tools::MacApp app;
    app.name = *name->second.stringValue();
    std::string file = app.name;
    std::replace(file.begin(), file.end(), ' ', '-');
    const auto id = object->find("id");
    app.bundleIdentifier = id != object->end() && id->second.stringValue() ? *id->second.stringValue()
                                                                           : "made.up." + file + ".desktop";
    app.isSystem = flag(*object, "system", path).value_or(false);
    app.location = (app.isSystem ? "/usr/share/applications/" : "/home/made-up/.local/share/applications/") +
                   *app.bundleIdentifier;
    apps->installed_.push_back(app);
    if (const auto opens = object->find("opens"); opens != object->end() && opens->second.arrayValue()) {
      for (const auto& ending : *opens->second.arrayValue()) {
        if (const auto* text = ending.stringValue()) apps->opens_.emplace(lowercased(*text), app.location);
      }
    }
    if (flag(*object, "running", path).value_or(false)) {
      app.processIdentifier = nextProcess++;
      app.isFrontmost = flag(*object, "front", path);
      app.isHidden = flag(*object, "hidden", path);
      apps->running_.push_back(app);
      if (flag(*object, "staysOpen", path).value_or(false)) apps->staysOpen_.insert(app.name);
    }
  }
  std::stable_sort(apps->installed_.begin(), apps->installed_.end(), [](const auto& a, const auto& b) {
    return tools::Arguments::foldedName(a.name) < tools::Arguments::foldedName(b.name);
  });
  return apps;
}

std::vector<tools::MacApp> MadeUpApps::runningApps() {
  return running_;
}

std::vector<tools::MacApp> MadeUpApps::installedApps() {
  return installed_;
}

void MadeUpApps::openApp(const std::string& location) {
  if (std::none_of(installed_.begin(), installed_.end(), [&](const auto& app) { return app.location == location; })) {
    throw std::system_error(ENOENT, std::generic_category(), location);
  }
}

void MadeUpApps::openFile(const std::string& file, const std::optional<std::string>& app) {
  if (!app && !defaultAppForFile(file)) throw std::system_error(ENOENT, std::generic_category(), file);
  if (app) openApp(*app);
}

std::optional<std::string> MadeUpApps::defaultAppForFile(const std::string& file) {
  const auto name = file.substr(file.rfind('/') + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  const auto found = opens_.find(lowercased(name.substr(dot + 1)));
  if (found == opens_.end()) return std::nullopt;
  return found->second;
}

bool MadeUpApps::reveal(const std::vector<Location>&) {
  return false;
}

bool MadeUpApps::quitApp(const tools::MacApp& app) {
  if (staysOpen_.contains(app.name)) return false;
  std::erase(running_, app);
  return true;
}

std::optional<std::string> MadeUpApps::defaultAppForLink(const std::string&) {
  return std::nullopt;
}

void MadeUpApps::openSettingsLink(const std::string&) {
  throw tools::WorkspaceRefusal(tools::WorkspaceRefusal::Code::unsupportedScheme, std::nullopt);
}

std::optional<std::set<std::string>> MadeUpApps::settingsPaneIdentifiers() {
  return std::nullopt;
}

std::vector<tools::MacApp> MadeUpApps::findApps(std::string_view words) {
  return tools::appsBeginningWith(installed_, words);
}

}  // namespace ostrin::dev
