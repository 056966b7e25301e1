#include "OstrinTools/Finding/HandOver.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

namespace ostrin::tools::HandOver {
namespace {

using platform::ContentType;

std::string_view lastComponentView(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The declared type of an ending that is data; none for an ending no
// declared type claims (the platform would make up a dynamic type for it).
std::optional<ContentType> declaredDataType(std::string_view extension) {
  const auto type = ContentType::forFilenameExtension(lowercased(extension));
  if (!type || type->isDynamic() || !type->conforms(ContentType::data())) return std::nullopt;
  return type;
}

bool mayBeRun(const struct stat& info) {
  return S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

bool isRiskyItem(const std::string& path) {
  if (riskByName(lastComponentView(path))) return true;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && mayBeRun(info)) return true;
  std::optional<ContentType> type;
  if (const auto item = platform::itemFacts(path)) type = item->contentType;
  if (!type) {
    const std::string_view extension = platform::filenameExtension(lastComponentView(path));
    if (!extension.empty()) type = declaredDataType(extension);
  }
  return type && riskOfType(*type);
}

}  // namespace

const std::set<std::string, std::less<>>& codeExtensions() {
  static const std::set<std::string, std::less<>> extensions{
      "app", "command", "tool", "terminal", "sh", "bash", "zsh", "csh", "ksh", "fish", "py", "rb", "pl", "php",
      "js", "mjs", "jar", "scpt", "scptd", "applescript", "workflow", "action", "shortcut", "pkg", "mpkg",
      "mobileconfig", "prefpane", "osax", "kext", "plugin", "appex", "qlgenerator", "saver", "service", "dylib",
      "exe", "bat", "cmd",
      // What runs code when opened on a Linux desktop: launchers, self-running
      // programs and installers, and packages.
      "desktop", "appimage", "run", "bin", "deb", "rpm", "flatpakref", "flatpakrepo", "snap", "so"};
  return extensions;
}

const std::set<std::string, std::less<>>& webExtensions() {
  static const std::set<std::string, std::less<>> extensions{
      "html", "htm", "xhtml", "xht", "shtml", "mhtml", "mht", "webarchive", "svg", "webloc", "url", "inetloc",
      "fileloc", "afploc", "ftploc", "mailloc", "weblink"};
  return extensions;
}

std::optional<Risk> riskOfType(const ContentType& type) {
  for (const auto& code : {ContentType::executable(), ContentType::script(), ContentType::application()}) {
    if (type.conforms(code)) return Risk::runsCode;
  }
  for (const auto& web : {ContentType::html(), ContentType::internetLocation(), ContentType::webArchive(),
                          ContentType::svg(), ContentType::aliasFile()}) {
    if (type.conforms(web)) return Risk::loadsWeb;
  }
  return std::nullopt;
}

std::optional<Risk> riskByName(std::string_view name) {
  const std::string extension = lowercased(platform::filenameExtension(lastComponentView(name)));
  if (extension.empty()) return std::nullopt;
  if (codeExtensions().contains(extension)) return Risk::runsCode;
  if (webExtensions().contains(extension)) return Risk::loadsWeb;
  const auto type = declaredDataType(extension);
  if (!type) return std::nullopt;
  return riskOfType(*type);
}

bool isRiskyToOpen(const std::string& path) {
  if (isRiskyItem(path)) return true;
  // Opening a link opens what it leads to, under whatever name the link has.
  const std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr), &std::free);
  return target && std::string_view(target.get()) != path && isRiskyItem(target.get());
}

bool sameKind(std::string_view first, std::string_view second) {
  if (lowercased(first) == lowercased(second)) return true;
  const auto a = declaredDataType(first);
  const auto b = declaredDataType(second);
  return a && b && *a == *b;
}

bool isUnknownExtension(std::string_view extension) {
  const std::string lower = lowercased(extension);
  if (lower == "md" || lower == "markdown") return false;
  return !declaredDataType(lower).has_value();
}

}  // namespace ostrin::tools::HandOver
