#include "OstrinSpec/Tools/ScopePlaces.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/SealedPlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "Platform/Files/DatalessFiles.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <sys/stat.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

namespace ostrin {
namespace {

using Kind = ToolFailure::Kind;

std::string joinedWith(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += separator;
    out += pieces[i];
  }
  return out;
}

// "a", "a and b", "a, b and c".
std::string inWords(const std::vector<std::string>& pieces) {
  if (pieces.size() < 2) return pieces.empty() ? std::string() : pieces.front();
  return joinedWith(std::vector<std::string>(pieces.begin(), pieces.end() - 1), ", ") + " and " + pieces.back();
}

icu::UnicodeString unicodeOf(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

// The form in which a typed name is compared with a folder's entries: width,
// accents and letter case folded away, white space runs made single spaces.
std::string looseForm(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* decomposed = icu::Normalizer2::getNFDInstance(status);
  const icu::Normalizer2* compatibility = icu::Normalizer2::getNFKDInstance(status);
  if (U_FAILURE(status)) return lowercased(text);
  const icu::UnicodeString unicode = unicodeOf(text);
  icu::UnicodeString widthFolded;
  for (std::int32_t at = 0; at < unicode.length();) {
    const UChar32 c = unicode.char32At(at);
    at += U16_LENGTH(c);
    const auto type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
    if (type == U_DT_WIDE || type == U_DT_NARROW) {
      widthFolded += compatibility->normalize(icu::UnicodeString(c), status);
    } else {
      widthFolded += c;
    }
  }
  const icu::UnicodeString split = decomposed->normalize(widthFolded, status);
  if (U_FAILURE(status)) return lowercased(text);
  icu::UnicodeString folded;
  bool pendingSpace = false;
  for (std::int32_t at = 0; at < split.length();) {
    const UChar32 c = split.char32At(at);
    at += U16_LENGTH(c);
    if (u_charType(c) == U_NON_SPACING_MARK) continue;
    if (u_isUWhiteSpace(c)) {
      pendingSpace = !folded.isEmpty();
      continue;
    }
    if (pendingSpace) folded += UChar32{0x20};
    pendingSpace = false;
    folded += c;
  }
  folded.foldCase(U_FOLD_CASE_DEFAULT);
  std::string out;
  folded.toUTF8String(out);
  return out;
}

// Names in the order the file manager shows them: by the person's locale,
// letter case second, numbers by value ("file 2" before "file 10"). Under the
// bare C locale, whose order puts every capital first, the root order is used.
void sortAsShown(std::vector<std::string>& names) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::getDefault();
  if (std::string_view(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
  if (U_FAILURE(status) || !collator) {
    std::sort(names.begin(), names.end());
    return;
  }
  collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
  std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    UErrorCode compareStatus = U_ZERO_ERROR;
    const auto order = collator->compareUTF8(a, b, compareStatus);
    if (order != UCOL_EQUAL) return order == UCOL_LESS;
    return a < b;
  });
}

std::string withoutPrefixUpToFolder(std::string_view path, std::string_view folder) {
  if (folder == "/") return std::string(path.substr(1));
  return std::string(path.substr(folder.size() + 1));
}

// Why a path may not be used, as the end of a sentence that starts with the
// named path; none when it may be used.
std::optional<std::string> refusalOf(const ScopePlaces& places, const std::string& path) {
  if (ScopePlaces::isWithin(path, places.holding)) {
    return " is in the place where Ostrin keeps deleted items for undo. It is managed by undo and cannot be used "
           "directly.";
  }
  if (ScopePlaces::isWithin(path, places.home)) {
    const auto components = path == places.home ? std::vector<std::string>()
                                                : ScopePlaces::componentsOf(withoutPrefixUpToFolder(path, places.home));
    if (SealedPlaces::wildcardMatch(components) && !(SealedPlaces::openedMatch(components) && places.contains(path))) {
      return " is in a private place no tool may touch.";
    }
  }
  if (places.contains(path)) return std::nullopt;
  return " is outside the allowed folders. Ostrin works inside " + places.describe() + " only.";
}

ToolFailure failure(Kind kind, std::string message) {
  return ToolFailure(kind, std::move(message));
}

// Reads a "file:" address: a local file URL without query or fragment gives
// its percent-decoded path; anything else gives none.
std::optional<std::string> fileURLPath(std::string_view text) {
  std::string_view rest = text.substr(5);
  if (rest.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const auto slash = std::min(rest.find('/'), rest.size());
    const std::string host = lowercased(rest.substr(0, slash));
    if (!host.empty() && host != "localhost") return std::nullopt;
    rest.remove_prefix(slash);
  }
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    if (i + 2 >= rest.size()) return std::nullopt;
    const auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const int high = hex(rest[i + 1]);
    const int low = hex(rest[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  const icu::UnicodeString check = unicodeOf(path);
  std::string roundTrip;
  check.toUTF8String(roundTrip);
  if (roundTrip != path) return std::nullopt;
  return path;
}

}  // namespace

bool containsNul(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

ScopePlaces::ScopePlaces(const Scope& scope) : home(standardized(scope.home)), holding(standardized(scope.holding)) {
  roots.reserve(scope.roots.size());
  for (const auto& root : scope.roots) roots.push_back(standardized(root));
}

std::string ScopePlaces::normalized(std::string_view path) {
  std::vector<std::string> taken;
  for (auto& piece : componentsOf(path)) {
    if (piece == ".") continue;
    if (piece == "..") {
      if (!taken.empty()) taken.pop_back();
      continue;
    }
    taken.push_back(std::move(piece));
  }
  return "/" + joinedWith(taken, "/");
}

std::optional<std::string> ScopePlaces::resolvedPath(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

std::string ScopePlaces::standardized(std::string_view path) {
  const std::string normal = normalized(path);
  if (normal == "/") return normal;
  std::vector<std::string> components = componentsOf(normal);
  std::vector<std::string> remembered;
  while (!components.empty()) {
    if (auto resolved = resolvedPath("/" + joinedWith(components, "/"))) {
      std::string out = *resolved;
      for (auto it = remembered.rbegin(); it != remembered.rend(); ++it) out = joined(out, *it);
      return out;
    }
    remembered.push_back(components.back());
    components.pop_back();
  }
  return normal;
}

std::vector<std::string> ScopePlaces::componentsOf(std::string_view path) {
  std::vector<std::string> components;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) components.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return components;
}

std::string ScopePlaces::parentOf(std::string_view path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos || slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string ScopePlaces::lastComponentOf(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path == "/") return std::string(path);
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool ScopePlaces::isWithin(std::string_view path, std::string_view folder) {
  if (folder == "/") return path.starts_with('/');
  return path == folder || (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

bool ScopePlaces::isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ScopePlaces::isCloudOnly(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && platform::isDataless(path);
}

std::string ScopePlaces::joined(std::string_view folder, std::string_view name) {
  if (folder == "/") return "/" + std::string(name);
  return std::string(folder) + "/" + std::string(name);
}

bool ScopePlaces::contains(std::string_view path) const {
  if (isWithin(path, holding)) return false;
  return std::any_of(roots.begin(), roots.end(), [&](const std::string& root) { return isWithin(path, root); });
}

void ScopePlaces::checkAllowed(const std::string& path, const std::string& named) const {
  if (auto refusal = refusalOf(*this, path)) throw failure(Kind::refused, shownPath(named) + *refusal);
}

std::string ScopePlaces::shownPath(std::string_view path) const {
  if (path == home) return "the home folder";
  if (isWithin(path, home)) return withoutPrefixUpToFolder(path, home);
  return std::string(path);
}

std::string ScopePlaces::describe() const {
  if (roots.empty()) return "no folder";
  std::vector<std::string> shown;
  shown.reserve(roots.size());
  for (const auto& root : roots) shown.push_back(shownPath(root));
  return inWords(shown);
}

std::string ScopePlaces::examplePath() const {
  if (roots.empty()) return "Documents/report.pdf";
  return shownPath(joined(roots.front(), "report.pdf"));
}

std::string ScopePlaces::listing(const std::string& folder) const {
  const auto resolved = resolvedPath(folder);
  // A private place is not listed even inside an allowed folder: its names
  // are as private as its contents.
  if (!resolved || refusalOf(*this, *resolved) || !isFolder(*resolved)) return {};
  auto entries = platform::folderEntries(*resolved);
  if (!entries) return {};
  std::vector<std::string> names;
  for (auto& name : *entries) {
    if (!name.starts_with('.')) names.push_back(std::move(name));
  }
  const std::string shown = shownPath(*resolved);
  if (names.empty()) return shown + " is empty.";
  sortAsShown(names);
  constexpr std::size_t named = 12;
  std::string sentence = shown + " holds: ";
  sentence += joinedWith(std::vector<std::string>(names.begin(), names.begin() + std::min(named, names.size())), ", ");
  if (names.size() > named) sentence += " and " + std::to_string(names.size() - named) + " more";
  return sentence + ".";
}

std::string ScopePlaces::plainPath(std::string_view written) const {
  std::string text(trimmingSpacesAndLineBreaks(written));
  for (const char quote : {'"', '\'', '`'}) {
    if (text.size() >= 2 && text.front() == quote && text.back() == quote) text = text.substr(1, text.size() - 2);
  }
  if (lowercased(text.substr(0, 5)) == "file:") {
    const auto path = fileURLPath(text);
    if (!path) {
      throw failure(Kind::invalid,
                    "\"" + text + "\" is not a plain path. Give the path itself, e.g. " + examplePath() + ".");
    }
    text = *path;
  }
  if (text.empty() || containsNul(text)) {
    throw failure(Kind::invalid, "No path was given. Give a path such as " + examplePath() + ".");
  }
  if (text == "~" || text.starts_with("~/")) return normalized(home + "/" + text.substr(1));
  if (text.starts_with('/')) {
    const std::string path = normalized(text);
    const std::string standard = standardized(path);
    if (isWithin(standard, home) || contains(standard)) return path;
    const auto components = componentsOf(path);
    if (components.empty()) return path;
    // A path written from the root that names a folder of the home folder
    // ("/Documents/report.pdf") means that folder.
    const std::string first = lowercased(components.front());
    const auto entries = platform::folderEntries(home).value_or(std::vector<std::string>());
    const bool named = std::any_of(entries.begin(), entries.end(),
                                   [&](const std::string& entry) { return lowercased(entry) == first; });
    return named ? normalized(home + path) : path;
  }
  return normalized(home + "/" + text);
}

ScopePlaces::ExistingPrefix ScopePlaces::existingPrefix(const std::string& path) const {
  const auto components = componentsOf(path);
  std::string current = "/";
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string candidate = joined(current, components[i]);
    struct stat info {};
    if (::lstat(candidate.c_str(), &info) == 0) {
      current = candidate;
      continue;
    }
    const int error = errno;
    if (error == EACCES || error == EPERM) {
      throw failure(Kind::permission, "This Mac did not let Ostrin look inside " + shownPath(standardized(current)) +
                                          ". Access to that folder is granted in System Settings, under Privacy & "
                                          "Security, Files and Folders.");
    }
    std::optional<std::string> match;
    if (isWithin(standardized(current), home)) {
      const std::string wanted = looseForm(components[i]);
      int found = 0;
      for (const auto& entry : platform::folderEntries(current).value_or(std::vector<std::string>())) {
        if (looseForm(entry) == wanted) {
          ++found;
          match = entry;
        }
      }
      if (found != 1) match.reset();
    }
    if (!match)
      return {current, std::vector<std::string>(components.begin() + static_cast<std::ptrdiff_t>(i), components.end())};
    current = joined(current, *match);
  }
  return {current, {}};
}

std::string ScopePlaces::existingPath(std::string_view text) const {
  const std::string plain = plainPath(text);
  const auto [existing, missing] = existingPrefix(plain);
  if (!missing.empty()) {
    const std::string standard = standardized(existing);
    if (contains(standard) && isFolder(existing)) {
      throw failure(Kind::notFound, "There is nothing named \"" + joinedWith(missing, "/") + "\" in " +
                                        shownPath(standard) + ". " + listing(existing));
    }
    throw failure(Kind::notFound, "Nothing named \"" + std::string(text) + "\" was found in " + describe() +
                                      ". Give a path that starts with one of those folders, e.g. " + examplePath() +
                                      ".");
  }
  const auto real = resolvedPath(existing);
  if (!real) throw failure(Kind::notFound, std::string(text) + " leads nowhere.");
  checkAllowed(*real, existing);
  if (*real != existing) {
    // A link is judged by where it lies as well as by where it leads.
    checkAllowed(joined(standardized(parentOf(existing)), lastComponentOf(existing)), existing);
  }
  return *real;
}

std::string ScopePlaces::existingFile(std::string_view text, std::int64_t maximumBytes) const {
  const std::string path = existingPath(text);
  const std::string shown = shownPath(path);
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) throw failure(Kind::notFound, shown + " is no longer there.");
  if (S_ISDIR(info.st_mode)) {
    throw failure(Kind::invalid,
                  shown + " is a folder, not a file. Give the path of a file in it, ending in the file's name.");
  }
  if (!S_ISREG(info.st_mode)) throw failure(Kind::refused, shown + " is not an ordinary file, so it is not read.");
  if (platform::isDataless(path)) {
    throw failure(Kind::precondition,
                  shown +
                      " is in iCloud and not on this Mac. Reading it would make the Mac download it, and Ostrin never "
                      "downloads anything without it showing in the network ledger, so nothing was done. Tell the "
                      "user to download it first in Finder (Download Now), then ask again.");
  }
  if (info.st_size > maximumBytes) {
    throw failure(Kind::refused, shown + " is " + std::to_string(info.st_size / 1'000'000) + " MB, more than the " +
                                     std::to_string(maximumBytes / 1'000'000) + " MB this tool reads.");
  }
  return path;
}

std::string ScopePlaces::existingFolder(std::string_view text) const {
  const std::string path = existingPath(text);
  if (isFolder(path)) return path;
  throw failure(Kind::invalid,
                shownPath(path) + " is a file, not a folder. Its folder is " + shownPath(parentOf(path)) + ".");
}

}  // namespace ostrin
