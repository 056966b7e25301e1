// The part of ScopePlaces that places, names and writes new files.

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ItemNames.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "Platform/Files/FileOpening.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ostrin {
namespace {

using Kind = ToolFailure::Kind;

// The text after the name's last dot; none when there is no dot, only a
// leading one (a hidden name), or nothing after it.
std::optional<std::string> extensionOf(std::string_view name) {
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::nullopt;
  return std::string(name.substr(dot + 1));
}

std::string systemText(int error) {
  return std::generic_category().message(error);
}

}  // namespace

std::string ScopePlaces::newFilePath(std::string_view text, const std::set<std::string>& kinds,
                                     const std::optional<std::string>& defaultExtension) const {
  std::string path = plainPath(text);
  if (text.ends_with('/')) {
    throw ToolFailure(Kind::invalid, std::string(text) +
                                         " names a folder. Give the path of the new file, ending in its name, e.g. " +
                                         std::string(text) + "Report.pdf.");
  }
  std::string folder = path == "/" ? "/" : path.substr(0, path.find_last_of('/'));
  if (folder.empty()) folder = "/";
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (!extensionOf(name) && defaultExtension) {
    name += "." + *defaultExtension;
    path = joined(folder, name);
  }
  checkName(name);
  const auto extension = extensionOf(name);
  if (!extension || !kinds.contains(lowercased(*extension))) {
    std::string listed;
    for (const auto& kind : kinds) listed += (listed.empty() ? "." : ", .") + kind;
    throw ToolFailure(Kind::invalid,
                      name + " does not end in one of " + listed + ", the kinds of file this tool writes.");
  }
  const auto [existing, missing] = existingPrefix(folder);
  if (!missing.empty()) {
    std::string wanted = existing;
    for (const auto& component : missing) wanted = joined(wanted, component);
    throw ToolFailure(Kind::precondition, "The folder " + shownPath(wanted) +
                                              " does not exist. Put the file in a folder that exists, e.g. " +
                                              examplePath() + ". " + listing(existing));
  }
  const auto real = resolvedPath(existing);
  if (!real || !isFolder(*real)) {
    throw ToolFailure(Kind::invalid, shownPath(existing) + " is not a folder, so nothing can be put in it.");
  }
  checkAllowed(*real, existing);
  const std::string target = joined(*real, name);
  const auto sameName = entryNamed(name, *real);
  if (!itemExists(target) && !sameName) return target;
  throw ToolFailure(Kind::precondition, shownPath(sameName ? joined(*real, *sameName) : target) +
                                            " already exists. Ostrin never replaces or changes an existing file. "
                                            "Choose another name, or tell the user.");
}

void ScopePlaces::checkName(std::string_view name) {
  const auto refuse = [&](std::string_view reason) {
    throw ToolFailure(Kind::invalid, "\"" + std::string(name) + "\" " + std::string(reason) + ".");
  };
  if (name.empty() || name == "." || name == "..") refuse("is not a name");
  if (name.find_first_of("/:") != std::string_view::npos) refuse("contains / or :, which a name cannot hold");
  if (name.starts_with('.')) refuse("starts with a dot, which would hide the item");
  if (name.size() > 255) refuse("is too long");
  if (hasControlCharacters(name)) refuse("contains characters that cannot be shown");
}

void ScopePlaces::writeNewFile(const std::string& path, std::span<const std::byte> bytes) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  platform::Opened opened = platform::createNewFile(path, 0644);
  switch (opened.error) {
    case 0: break;
    case EEXIST: throw ToolFailure(Kind::precondition, name + " already exists. Ostrin never replaces a file.");
    case EPERM:
    case EACCES:
      throw ToolFailure(Kind::permission, "Could not create " + name + ": " + systemText(opened.error) + ".");
    default: throw ToolFailure(Kind::transient, "Could not create " + name + ": " + systemText(opened.error) + ".");
  }
  int error = platform::writeAll(opened.descriptor, bytes);
  const int closeError = opened.descriptor.close();
  if (error == 0) error = closeError;
  if (error != 0) {
    // The file is ours: it was created above, so removing it loses nothing.
    ::unlink(path.c_str());
    throw ToolFailure(Kind::transient, "Could not write " + name + ": " + systemText(error));
  }
}

std::optional<std::string> ScopePlaces::entryNamed(std::string_view name, const std::string& folder) {
  const auto entries = platform::folderEntries(folder);
  if (!entries) return std::nullopt;
  const std::string wanted = lowercased(name);
  for (const auto& entry : *entries) {
    if (lowercased(entry) == wanted) return entry;
  }
  return std::nullopt;
}

}  // namespace ostrin
