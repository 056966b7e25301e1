#include "Ostrin_Kivo/Launch/LaunchOptions.hpp"

#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"

#include <QDir>

#include <algorithm>
#include <filesystem>

namespace ostrin::kivo {

namespace {

// The argument after the first one equal to the name, or none when the name
// is absent or last.
std::optional<std::string> launchValueAfter(const std::vector<std::string>& arguments, const std::string& name) {
  const auto found = std::find(arguments.begin(), arguments.end(), name);
  if (found == arguments.end() || found + 1 == arguments.end()) return std::nullopt;
  return *(found + 1);
}

}  // namespace

LaunchOptions::Problem::Problem(Kind kind, std::string sentence) : kind(kind), sentence(std::move(sentence)) {}

const char* LaunchOptions::Problem::what() const noexcept { return sentence.c_str(); }

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& arguments, const std::string& currentDirectory) {
  return parse(arguments, currentDirectory, QDir::homePath().toStdString(), live::RealHomes::onThisMac());
}

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& arguments, const std::string& currentDirectory,
                                   const std::string& userHome, const std::vector<std::string>& homes) {
  LaunchOptions options;
  if (std::find(arguments.begin(), arguments.end(), "-sandbox") != arguments.end()) {
    const auto value = launchValueAfter(arguments, "-sandbox");
    if (!value || value->starts_with("-")) {
      throw Problem(Problem::Kind::missingFolder,
                    "-sandbox needs a folder after it, such as -sandbox /tmp/ostrin-sandbox.");
    }
    std::string folder = folderURL(*value, currentDirectory, userHome);
    if (auto refusal = live::Sandboxes::problem(folder, homes)) {
      throw Problem(Problem::Kind::notASandbox, std::move(*refusal));
    }
    options.sandbox = std::move(folder);
  }
  if (const auto value = launchValueAfter(arguments, "-OstrinOpenedForRoutines")) {
    options.openedForRoutines = *value == "YES";
  }
  if (const auto value = launchValueAfter(arguments, "-OstrinAfterUpdate")) {
    options.afterUpdate = true;
    options.quietAfterUpdate = *value == "quiet";
  }
  return options;
}

std::string LaunchOptions::folderURL(const std::string& path, const std::string& currentDirectory,
                                     const std::string& userHome) {
  std::string expanded = path;
  if (expanded == "~" || expanded.starts_with("~/")) expanded = userHome + expanded.substr(1);
  std::filesystem::path folder(expanded);
  if (!expanded.starts_with("/")) folder = std::filesystem::path(currentDirectory) / folder;
  std::string standard = folder.lexically_normal().string();
  while (standard.size() > 1 && standard.back() == '/') standard.pop_back();
  return standard;
}

}  // namespace ostrin::kivo
