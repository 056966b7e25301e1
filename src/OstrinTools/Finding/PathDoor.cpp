#include "OstrinTools/Finding/PathDoor.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Tools/ItemNames.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/SealedPlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "Platform/Files/FolderEntries.hpp"
#include "Platform/Documents/TextDecoding.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <set>

namespace ostrin::tools {
namespace {

using Kind = ToolFailure::Kind;

// A folder's entry names that are text; an unreadable folder has none. A
// name that is not valid UTF-8 is never offered, so that no written name can
// stand for it.
std::vector<std::string> textEntries(const std::string& folder) {
  std::vector<std::string> names = platform::folderEntries(folder).value_or(std::vector<std::string>());
  std::erase_if(names, [](const std::string& name) { return !platform::isValidUTF8(name); });
  return names;
}

std::string quotedText(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Reads a file: address into its path; none when it is not a plain local one.
std::optional<std::string> fileURLPath(std::string_view text) {
  if (text.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(5);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const auto slash = std::min(rest.find('/'), rest.size());
    const std::string host = lowercased(rest.substr(0, slash));
    if (!host.empty() && host != "localhost") return std::nullopt;
    rest.remove_prefix(slash);
  }
  if (rest.empty()) return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    const auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if (i + 2 >= rest.size()) return std::nullopt;
    const int high = hex(rest[i + 1]);
    const int low = hex(rest[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  if (!platform::isValidUTF8(path)) return std::nullopt;
  return path;
}

}  // namespace

PathDoor::PathDoor(const Scope& scope)
    : home(normalize(scope.home)),
      holding(normalize(scope.holding)),
      trash(scope.trash),
      search(FileSearch::standard(holding, 200, 1.5, 1.5)) {
  for (const auto& root : scope.roots) {
    const std::string normal = normalize(root);
    roots.push_back(normal);
    const std::string standard = standardized(root);
    std::optional<std::string> link;
    if (standard != "/") {
      std::string form = joined(normalize(ScopePlaces::parentOf(standard)), {ScopePlaces::lastComponentOf(standard)});
      if (form != normal) link = std::move(form);
    }
    rootLinks.push_back(std::move(link));
  }
  for (const auto& place : scope.protectedPlaces) protectedPlaces.push_back(normalize(place));
  search.isPrivate = [home = home, roots = roots](std::string_view path) {
    return isPrivatePlaceIn(path, home, roots);
  };
  search.mayHoldPrivate = [home = home](std::string_view folder) { return mayHoldPrivatePlacesIn(folder, home); };
}

bool PathDoor::isInside(std::string_view path, std::string_view folder) {
  return ScopePlaces::isWithin(path, folder);
}

std::string PathDoor::joined(std::string_view folder, const std::vector<std::string>& names) {
  std::string path(folder);
  for (const auto& name : names) {
    if (path != "/") path += "/";
    path += name;
  }
  return path;
}

std::string PathDoor::standardized(std::string_view path) {
  std::vector<std::string> taken;
  for (auto& part : ScopePlaces::componentsOf(path)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!taken.empty()) taken.pop_back();
      continue;
    }
    taken.push_back(std::move(part));
  }
  return joined("/", taken);
}

std::string PathDoor::normalize(std::string_view path) {
  std::string s = standardized(path);
  std::vector<std::string> setAside;
  while (s != "/") {
    if (auto real = ScopePlaces::resolvedPath(s)) {
      return joined(*real, std::vector<std::string>(setAside.rbegin(), setAside.rend()));
    }
    setAside.push_back(ScopePlaces::lastComponentOf(s));
    s = ScopePlaces::parentOf(s);
  }
  return joined("/", std::vector<std::string>(setAside.rbegin(), setAside.rend()));
}

std::string PathDoor::resolvedPath(std::string_view written) {
  const std::string path(written);
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    if (auto real = ScopePlaces::resolvedPath(path)) return *real;
  }
  const std::string parent = normalize(ScopePlaces::parentOf(standardized(path)));
  std::string name = ScopePlaces::lastComponentOf(standardized(path));
  const auto entries = textEntries(parent);
  if (std::find(entries.begin(), entries.end(), name) == entries.end()) {
    const std::string folded = Arguments::foldedName(name);
    for (const auto& entry : entries) {
      if (Arguments::foldedName(entry) == folded) {
        name = entry;
        break;
      }
    }
  }
  return joined(parent, {name});
}

bool PathDoor::isInsideRoots(std::string_view path) const {
  return std::any_of(roots.begin(), roots.end(), [&](const std::string& root) { return isInside(path, root); });
}

bool PathDoor::isPrivatePlace(std::string_view path) const {
  return isPrivatePlaceIn(path, home, roots);
}

bool PathDoor::isPrivatePlaceIn(std::string_view path, const std::string& home, const std::vector<std::string>& roots) {
  if (path == home || !isInside(path, home)) return false;
  std::vector<std::string> components = ScopePlaces::componentsOf(home == "/" ? path : path.substr(home.size()));
  const bool insideRoots =
      std::any_of(roots.begin(), roots.end(), [&](const std::string& root) { return isInside(path, root); });
  if (SealedPlaces::openedMatch(components) && insideRoots) return false;
  // A component no name can be, so that a path that merely holds a private
  // place (the home folder's Library, say) does not count as one.
  components.emplace_back("/");
  return SealedPlaces::wildcardMatch(components);
}

bool PathDoor::mayHoldPrivatePlacesIn(std::string_view folder, const std::string& home) {
  // The home folder itself or a folder above it holds every private place.
  if (isInside(home, folder)) return true;
  if (!isInside(folder, home)) return false;
  // A private place is a path that begins with one of the sealed places, so
  // nothing below a folder that no sealed place begins like can be one.
  return SealedPlaces::wildcardMatch(ScopePlaces::componentsOf(home == "/" ? folder : folder.substr(home.size())));
}

std::string PathDoor::shownPath(std::string_view written) const {
  std::string path(written);
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (rootLinks[i] && isInside(path, roots[i])) {
      path = *rootLinks[i] + path.substr(roots[i] == "/" ? 0 : roots[i].size());
      break;
    }
  }
  if (path == home) return "the home folder";
  if (isInside(path, home)) return path.substr(home == "/" ? 1 : home.size() + 1);
  return path;
}

std::string PathDoor::describeRoots() const {
  if (roots.empty()) return "no folder (none has been allowed yet)";
  std::vector<std::string> shown;
  for (const auto& root : roots) shown.push_back(shownPath(root));
  return namesWithMore(shown, 12);
}

std::string PathDoor::examplePath() const {
  if (roots.empty()) return "Documents/notes.txt";
  return shownPath(joined(roots.front(), {"notes.txt"}));
}

std::string PathDoor::folderHint(const std::string& folder) const {
  const auto real = ScopePlaces::resolvedPath(folder);
  if (!real || !isInsideRoots(*real) || isPrivatePlace(*real) || !ScopePlaces::isFolder(*real)) return {};
  const auto entries = platform::folderEntries(folder);
  if (!entries) return {};
  std::vector<std::pair<std::string, std::string>> names;
  for (const auto& name : *entries) {
    if (name.starts_with('.') || !platform::isValidUTF8(name)) continue;
    const std::string path = folder + "/" + name;
    if (path == holding) continue;
    names.emplace_back(Arguments::foldedName(name), ScopePlaces::isFolder(path) ? name + "/" : name);
  }
  if (names.empty()) return shownPath(folder) + " is empty.";
  std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> shown;
  for (auto& [folded, name] : names) shown.push_back(std::move(name));
  return shownPath(folder) + " holds: " + namesWithMore(shown, 12) + ".";
}

PathDoor::Reading PathDoor::readPath(std::string_view written) const {
  std::string text(trimmingSpacesAndLineBreaks(written));
  for (const char quote : {'"', '\'', '`'}) {
    if (text.size() > 1 && text.front() == quote && text.back() == quote) text = text.substr(1, text.size() - 2);
  }
  if (lowercased(std::string_view(text).substr(0, 5)) == "file:") {
    const auto path = fileURLPath(text);
    if (!path) {
      throw ToolFailure(Kind::invalid,
                        quotedText(text) + " is not a plain path. Give the path itself, such as " + examplePath() + ".");
    }
    text = *path;
  }
  if (text.empty() || text.find('\0') != std::string::npos) {
    throw ToolFailure(Kind::invalid, "No path was given. Give a path such as " + examplePath() + ".");
  }
  if (text == "~" || text.starts_with("~/")) return {standardized(home + "/" + text.substr(1)), true, text};
  if (text.starts_with('/')) {
    const std::string s = standardized(text);
    const std::string n = normalize(s);
    if (isInside(n, home) || isInsideRoots(n)) return {s, true, text};
    const auto components = ScopePlaces::componentsOf(s);
    if (!components.empty()) {
      const std::string first = Arguments::foldedName(components.front());
      for (const auto& entry : textEntries(home)) {
        if (Arguments::foldedName(entry) == first) return {standardized(home + s), true, text};
      }
    }
    return {s, true, text};
  }
  return {standardized(home + "/" + text), false, text};
}

PathDoor::Walked PathDoor::walk(const std::string& path) const {
  const auto names = ScopePlaces::componentsOf(path);
  std::string current = "/";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string next = joined(current, {names[i]});
    struct stat info {};
    if (::lstat(next.c_str(), &info) == 0) {
      current = next;
      continue;
    }
    const int error = errno;
    if (error == EACCES || error == EPERM) {
      throw ToolFailure(Kind::permission, "This Mac did not let Ostrin look inside " + shownPath(normalize(current)) +
                                              ". Tell the user: access to that folder is granted in System Settings, "
                                              "under Privacy & Security, Files and Folders.");
    }
    const std::string normal = normalize(current);
    std::optional<std::string> match;
    if (isInside(normal, home) || isInsideRoots(normal)) {
      const std::string wanted = Arguments::foldedName(names[i]);
      int found = 0;
      for (const auto& entry : textEntries(current)) {
        if (Arguments::foldedName(entry) == wanted) {
          ++found;
          match = entry;
        }
      }
      if (found != 1) match.reset();
    }
    if (!match) return {current, std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(i), names.end())};
    current = joined(current, {*match});
  }
  return {current, {}};
}

PathDoor::Item PathDoor::checkExisting(const std::string& path, Want want) const {
  std::string c = resolvedPath(path);
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (rootLinks[i] && c == *rootLinks[i]) {
      c = roots[i];
      break;
    }
  }
  const std::string t = ScopePlaces::resolvedPath(c).value_or(c);
  const std::string holdingRefusal =
      " is in the place where Ostrin keeps deleted items for undo. It is managed by undo and cannot be used directly.";
  if (isInside(c, holding)) throw ToolFailure(Kind::refused, shownPath(c) + holdingRefusal);
  if (isInside(t, holding)) throw ToolFailure(Kind::refused, shownPath(t) + holdingRefusal);
  if (!isInsideRoots(c)) {
    throw ToolFailure(Kind::refused, shownPath(c) + " is outside the allowed folders. Ostrin works inside " +
                                         describeRoots() + " only. Use a path inside one of them.");
  }
  if (!isInsideRoots(t)) {
    throw ToolFailure(Kind::refused, shownPath(c) + " is a link to a place outside the allowed folders (" +
                                         describeRoots() + "), so it is left alone.");
  }
  if (isPrivatePlace(c) || isPrivatePlace(t)) {
    throw ToolFailure(Kind::refused, shownPath(c) + " is in a private place no tool may touch.");
  }
  const bool isFolder = ScopePlaces::isFolder(t);
  if (want == Want::file && isFolder) {
    const std::string hint = folderHint(c);
    throw ToolFailure(Kind::invalid, shownPath(c) + " is a folder, not a file. " + (hint.empty() ? "" : hint + " ") +
                                         "Give the path of a file, ending in its file name.");
  }
  if ((want == Want::folder || want == Want::destination) && !isFolder) {
    throw ToolFailure(Kind::invalid, shownPath(c) + " is a file, not a folder. Its folder is " +
                                         shownPath(ScopePlaces::parentOf(c)) + ".");
  }
  return {c, isFolder, t != c};
}

std::optional<std::string> PathDoor::linkLeadingOutside(const std::string& path) const {
  const auto names = ScopePlaces::componentsOf(path);
  for (std::size_t count = 1; count <= names.size(); ++count) {
    const std::string prefix = joined("/", std::vector<std::string>(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(count)));
    const std::string p = joined(normalize(ScopePlaces::parentOf(prefix)), {names[count - 1]});
    if (!isInsideRoots(p)) continue;
    if (const auto real = ScopePlaces::resolvedPath(prefix); real && !isInsideRoots(*real)) return p;
  }
  return std::nullopt;
}

ToolFailure PathDoor::notFound(const std::string& base, const std::vector<std::string>& missing, Want want,
                               bool isComplete) const {
  const std::string noun = want == Want::file ? "file" : want == Want::item ? "file or folder" : "folder";
  if (const auto link = linkLeadingOutside(base)) {
    return ToolFailure(Kind::refused, shownPath(*link) + " is a link to a place outside the allowed folders (" +
                                          describeRoots() + "), so nothing inside it is looked at.");
  }
  const std::string normal = normalize(base);
  if (isInsideRoots(normal) && ScopePlaces::isFolder(base)) {
    const std::string hint = folderHint(base);
    const std::string start = "There is no " + noun + " named " + quotedText(missing.front()) + " in " +
                              shownPath(normal) + ". " + (hint.empty() ? "" : hint + " ");
    if (want == Want::destination) {
      return ToolFailure(Kind::precondition,
                         start + "Create the folder first with make_folder, or use a folder that exists.");
    }
    return ToolFailure(Kind::notFound, start + "Use one of those, or search with find_files.");
  }
  std::string joinedNames;
  for (const auto& name : missing) joinedNames += (joinedNames.empty() ? "" : "/") + name;
  return ToolFailure(Kind::notFound, "No " + noun + " named " + quotedText(joinedNames) + " was found in " +
                                         describeRoots() + "." +
                                         (isComplete ? "" : " The folders are large and were not searched to the end.") +
                                         " Give a path that starts with one of those folders, or search with find_files.");
}

std::pair<std::vector<std::string>, bool> PathDoor::searchByName(std::string_view given, Want want) const {
  std::vector<std::string> names;
  for (const auto& name : ScopePlaces::componentsOf(given)) {
    std::string folded = Arguments::foldedName(name);
    if (folded == ".") continue;
    if (folded == "..") return {{}, true};
    names.push_back(std::move(folded));
  }
  if (names.empty()) return {{}, true};
  FileQuery query;
  query.name = names.back();
  const FileSearch::Found found = search.run(query, roots, false);
  std::set<std::string> candidates;
  for (const auto& hit : found.hits) {
    const auto components = ScopePlaces::componentsOf(hit.facts.path);
    if (components.size() < names.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < names.size() && same; ++i) {
      same = Arguments::foldedName(components[components.size() - names.size() + i]) == names[i];
    }
    if (!same) continue;
    const bool isFolder = ScopePlaces::isFolder(hit.facts.path);
    if (want == Want::file && isFolder) continue;
    if ((want == Want::folder || want == Want::destination) && !isFolder) continue;
    candidates.insert(hit.facts.path);
  }
  return {std::vector<std::string>(candidates.begin(), candidates.end()), found.isComplete};
}

PathDoor::Item PathDoor::existingItem(std::string_view text, Want want) const {
  const Reading reading = readPath(text);
  const Walked walked = walk(reading.path);
  if (walked.missing.empty()) return checkExisting(walked.base, want);
  if (!reading.isAnchored && walked.base == home) {
    const auto [candidates, complete] = searchByName(reading.given, want);
    if (candidates.size() == 1 && complete) return checkExisting(candidates.front(), want);
    if (candidates.size() == 1) {
      throw ToolFailure(Kind::invalid, quotedText(reading.given) + " may mean " + shownPath(candidates.front()) +
                                           ", but the search could not rule out others. Give the full path of the "
                                           "one you mean.");
    }
    if (candidates.size() > 1) {
      std::vector<std::string> shown;
      for (const auto& candidate : candidates) shown.push_back(shownPath(candidate));
      throw ToolFailure(Kind::invalid, quotedText(reading.given) + " matches several items: " + namesWithMore(shown, 6) +
                                           ". Give the full path of the one you mean.");
    }
    throw notFound(walked.base, walked.missing, want, complete);
  }
  throw notFound(walked.base, walked.missing, want, true);
}

PathDoor::Place PathDoor::newItemPath(std::string_view text) const {
  const Reading reading = readPath(text);
  const Walked walked = walk(reading.path);
  if (walked.missing.empty()) return {Place::Existing{checkExisting(walked.base, Want::item)}};
  const std::string folder = ScopePlaces::resolvedPath(walked.base).value_or(walked.base);
  if (isInside(folder, holding)) {
    throw ToolFailure(Kind::refused,
                      shownPath(folder) + " is where Ostrin keeps deleted items for undo. Nothing new can be put there.");
  }
  const std::string target = joined(folder, walked.missing);
  if (!isInsideRoots(folder)) {
    const std::string example =
        roots.empty() ? "a path inside an allowed folder" : shownPath(joined(roots.front(), {walked.missing.back()}));
    throw ToolFailure(Kind::refused, shownPath(target) + " is outside the allowed folders. New items must go inside " +
                                         describeRoots() + ", for example " + example + ".");
  }
  if (isPrivatePlace(target)) {
    throw ToolFailure(Kind::refused, shownPath(target) + " is in a private place no tool may touch.");
  }
  if (!ScopePlaces::isFolder(folder)) {
    throw ToolFailure(Kind::invalid, shownPath(folder) +
                                         " is a file, so nothing can be created inside it. Its folder is " +
                                         shownPath(ScopePlaces::parentOf(folder)) + ".");
  }
  for (const auto& name : walked.missing) checkName(name);
  return {Place::Missing{folder, walked.missing}};
}

void PathDoor::refuseProtected(const Item& item, std::string_view verb) const {
  std::vector<std::string> guarded = protectedPlaces;
  guarded.insert(guarded.end(), roots.begin(), roots.end());
  guarded.push_back(home);
  guarded.push_back(holding);
  const bool isGuarded = std::any_of(guarded.begin(), guarded.end(),
                                     [&](const std::string& place) { return isInside(place, item.path); });
  if (!isGuarded) return;
  std::string message = shownPath(item.path) + " is a protected folder. It cannot be " + std::string(verb) + ".";
  if (isInsideRoots(item.path)) {
    if (const std::string hint = folderHint(item.path); !hint.empty()) message += " " + hint;
  }
  throw ToolFailure(Kind::refused, message + " Name the item inside it instead, as a path ending in the item's own name.");
}

void PathDoor::checkName(std::string_view name) {
  std::string reason;
  if (name.empty() || name == "." || name == "..") {
    reason = "is not a name";
  } else if (name.find_first_of("/:") != std::string_view::npos) {
    reason = "contains / or :, which a name cannot hold";
  } else if (name.starts_with('.')) {
    reason = "starts with a dot, which would hide the item";
  } else if (name.size() >= 256) {
    reason = "is too long";
  } else if (hasControlCharacters(name)) {
    reason = "contains characters that cannot be shown";
  } else {
    return;
  }
  throw ToolFailure(Kind::invalid, quotedText(name) + " " + reason + ". Give a plain name such as Invoices or meeting-notes.txt.");
}

}  // namespace ostrin::tools

std::size_t std::hash<ostrin::tools::PathDoorItem>::operator()(
    const ostrin::tools::PathDoorItem& value) const noexcept {
  return ostrin::hashFields(value.path, value.isFolder, value.isLink);
}
