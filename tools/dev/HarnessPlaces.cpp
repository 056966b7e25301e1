#include "HarnessPlaces.hpp"

#include "MadeUpApps.hpp"

#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "Platform/Files/FileText.hpp"
#include "OstrinTools/Workspace/SystemWorkspace.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace ostrin::dev {

std::string absolutePath(std::string_view path) {
  if (path.empty()) return {};
  std::string absolute = std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
  while (absolute.size() > 1 && absolute.ends_with('/')) absolute.pop_back();
  return absolute;
}

std::optional<std::string> homeProblem(const std::string& home) {
  if (home.empty()) return "give the home folder with --home DIR";
  struct stat facts {};
  if (::stat(home.c_str(), &facts) != 0) {
    return "--home " + home + " names no folder: " +
           (errno == ENOENT ? std::string("it does not exist") : std::string(std::strerror(errno)));
  }
  if (!S_ISDIR(facts.st_mode)) return "--home " + home + " names no folder: it is a file";
  return std::nullopt;
}

std::optional<Scope::Trash> trashOption(std::string_view value) {
  if (value == "system") return Scope::Trash{Scope::Trash::Mac{}};
  return std::nullopt;
}

std::vector<std::string> listOf(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) items.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::shared_ptr<tools::MacWorkspace> harnessWorkspace(const std::string& home, const std::optional<std::string>& apps) {
  if (apps) return MadeUpApps::read(*apps);
  return std::make_shared<tools::SystemWorkspace>(home);
}

namespace {

// The text under key, none when it is left out; anything but text is refused.
std::optional<std::string> webSettingText(const JSONValue& object, std::string_view key, const std::string& path) {
  const JSONValue* value = object.member(key);
  if (!value) return std::nullopt;
  if (const std::string* text = value->stringValue()) return *text;
  throw std::runtime_error("--web " + path + ": \"" + std::string(key) + "\" must be a text.");
}

}  // namespace

WebSettings WebSettings::read(const std::string& path) {
  const auto text = platform::fileText(path);
  if (!text) throw std::runtime_error("--web " + path + " cannot be read.");
  JSONValue parsed;
  try {
    parsed = JSONValue::parse(*text);
  } catch (const std::exception& error) {
    throw std::runtime_error("--web " + path + " is not JSON: " + error.what());
  }
  if (!parsed.objectValue()) throw std::runtime_error("--web " + path + " must hold a JSON object of settings.");
  WebSettings settings;
  settings.site = webSettingText(parsed, "site", path);
  settings.searchRelay = webSettingText(parsed, "searchRelay", path);
  if (const JSONValue* encyclopedia = parsed.member("encyclopedia")) {
    const JSONValue* hostList = encyclopedia->member("pictureHosts");
    const JSONValue::Array* hosts = hostList ? hostList->arrayValue() : nullptr;
    const auto wikipedia = webSettingText(*encyclopedia, "wikipedia", path);
    const auto wikidata = webSettingText(*encyclopedia, "wikidata", path);
    const auto entityPages = webSettingText(*encyclopedia, "entityPages", path);
    if (!encyclopedia->objectValue() || !wikipedia || !wikidata || !entityPages || !hosts) {
      throw std::runtime_error("--web " + path +
                               ": \"encyclopedia\" must be an object with \"wikipedia\", \"wikidata\", "
                               "\"entityPages\" and a list of \"pictureHosts\".");
    }
    live::EncyclopediaSites sites{*wikipedia, *wikidata, *entityPages, {}};
    for (const JSONValue& host : *hosts) {
      const std::string* name = host.stringValue();
      if (!name) throw std::runtime_error("--web " + path + ": every picture host is a text.");
      sites.pictureHosts.push_back(*name);
    }
    settings.encyclopedia = std::move(sites);
  }
  return settings;
}

void WebSettings::applyTo(live::Options& options) const {
  options.offline = false;
  options.site = site;
  options.searchRelay = searchRelay;
  options.encyclopedia = encyclopedia;
}

live::OstrinLive harnessLive(const std::string& home, const std::optional<std::vector<std::string>>& roots,
                             const std::optional<Scope::Trash>& trash, std::shared_ptr<ModelClient> client,
                             std::shared_ptr<tools::MacWorkspace> workspace, const std::optional<WebSettings>& web,
                             std::shared_ptr<ProcessControl> processes, bool readsFileRequests) {
  auto options = live::Options::window(home, std::nullopt, false, true, false, nullptr);
  // The harness acts on the apps it is given, routes without a decision
  // model, and reads this machine's vitals.
  options.handsOff = false;
  options.decisions = live::Decisions::none;
  options.realHealthOnSandbox = true;
  options.readsFileRequests = readsFileRequests;
  if (web) web->applyTo(options);
  live::PlaceChoice places;
  places.trash = trash ? *trash : Scope::Trash{Scope::Trash::StandIn{home + "/.ostrin/Holding/Trash"}};
  if (roots) {
    places.roots.emplace();
    for (const auto& root : *roots) places.roots->push_back(root.starts_with('/') ? root : home + "/" + root);
  }
  return live::OstrinLive::make(options, std::move(client), std::move(workspace), live::RealHomes::onThisMac(),
                                places, nullptr, std::move(processes));
}

}  // namespace ostrin::dev
