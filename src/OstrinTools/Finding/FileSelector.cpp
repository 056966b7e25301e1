#include "OstrinTools/Finding/FileSelector.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/Markdown.hpp"
#include "OstrinSpec/Language/NameWords.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinSpec/Language/WordForms.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/AsciiText.hpp"
#include "OstrinTools/Finding/DocumentReader.hpp"
#include "OstrinTools/Finding/FileKind.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Finding/FolderWalk.hpp"
#include "OstrinTools/Finding/ListFolderTool.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "Platform/Files/FileOpening.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <openssl/evp.h>
#include <sys/stat.h>
#include <unicode/coll.h>
#include <unicode/gregocal.h>
#include <unicode/regex.h>
#include <unicode/timezone.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <set>
#include <unordered_set>

namespace ostrin::tools {
namespace {

using platform::ContentType;
using SelectionKind = FileSelection::Kind;
using Clock = std::chrono::steady_clock;

// Folded, then upper-cased, then lower-cased: names that differ only in case
// or composition compare equal, "ß" and "SS" included.
std::string nameKey(std::string_view name) {
  const std::string folded = Arguments::foldedName(name);
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(folded.data(), static_cast<std::int32_t>(folded.size())));
  unicode.toUpper(icu::Locale::getRoot()).toLower(icu::Locale::getRoot());
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

std::set<std::string> familySet(const std::vector<std::string>& extensions) {
  std::set<std::string> family;
  for (const auto& extension : extensions) {
    for (auto& member : FileSelector::extensionFamily(extension)) family.insert(std::move(member));
  }
  return family;
}

Date newestKey(const FileFacts& item) {
  return item.changed.value_or(item.added.value_or(Date::min()));
}

std::vector<FileFacts> newestFirst(std::vector<FileFacts> items) {
  std::stable_sort(items.begin(), items.end(), [](const FileFacts& a, const FileFacts& b) {
    const Date da = newestKey(a);
    const Date db = newestKey(b);
    if (da != db) return da > db;
    return a.path < b.path;
  });
  return items;
}

std::vector<FileFacts> largestFirst(std::vector<FileFacts> items) {
  std::stable_sort(items.begin(), items.end(), [](const FileFacts& a, const FileFacts& b) {
    if (a.size != b.size) return a.size > b.size;
    return a.path < b.path;
  });
  return items;
}

std::string parentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

// The order the file manager shows: by folder, then by name, each compared
// as the person's locale sorts text, numbers by their value.
std::vector<FileFacts> folderOrder(std::vector<FileFacts> items) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getDefault(), status));
  if (U_FAILURE(status) || !collator) {
    std::stable_sort(items.begin(), items.end(), [](const FileFacts& a, const FileFacts& b) {
      return std::pair(parentOf(a.path), a.name) < std::pair(parentOf(b.path), b.name);
    });
    return items;
  }
  collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
  const auto compare = [&](const std::string& a, const std::string& b) {
    UErrorCode compareStatus = U_ZERO_ERROR;
    return collator->compareUTF8(a, b, compareStatus);
  };
  std::stable_sort(items.begin(), items.end(), [&](const FileFacts& a, const FileFacts& b) {
    const auto byFolder = compare(parentOf(a.path), parentOf(b.path));
    if (byFolder != UCOL_EQUAL) return byFolder == UCOL_LESS;
    return compare(a.name, b.name) == UCOL_LESS;
  });
  return items;
}

std::string wordForm(std::string_view text) {
  std::string form = " ";
  for (const auto& word : letterWords(text)) form += word + " ";
  return form;
}

// The text's lines, split at every line break character, a CR LF pair
// counting as one break; empty lines are dropped.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t at = 0;
  const auto finish = [&](std::size_t end, std::size_t next) {
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = next;
    at = next;
  };
  while (at < text.size()) {
    const char c = text[at];
    if (c == '\r') {
      finish(at, at + 1 < text.size() && text[at + 1] == '\n' ? at + 2 : at + 1);
    } else if (c == '\n' || c == '\v' || c == '\f') {
      finish(at, at + 1);
    } else if (text.substr(at, 2) == "\xC2\x85") {
      finish(at, at + 2);
    } else if (text.substr(at, 3) == "\xE2\x80\xA8" || text.substr(at, 3) == "\xE2\x80\xA9") {
      finish(at, at + 3);
    } else {
      ++at;
    }
  }
  finish(text.size(), text.size());
  return lines;
}

}  // namespace

FileSelector FileSelector::standard() {
  FileSelector selector;
  selector.limit = 20000;
  selector.textTimeLimit = 8.0;
  selector.largestCompared = 1'000'000'000;
  selector.cloud = CloudFiles::standard();
  selector.zone = currentTimeZone;
  return selector;
}

std::vector<std::string> FileSelector::extensionFamily(std::string_view extension) {
  std::vector<std::string> family{lowercased(extension)};
  if (const auto type = ContentType::forFilenameExtension(family.front());
      type && !type->isDynamic() && type->conforms(ContentType::data())) {
    for (const auto& member : type->filenameExtensions()) family.push_back(lowercased(member));
  }
  return family;
}

bool FileSelector::kindMatches(SelectionKind kind, const FileFacts& item) {
  if (kind == SelectionKind::folder) return item.isFolder;
  if (item.isFolder || !item.type) return false;
  const ContentType& type = *item.type;
  switch (kind) {
    case SelectionKind::photo: return type.conforms(ContentType::image()) && !FileKind::screenshot().matches(item);
    case SelectionKind::image: return type.conforms(ContentType::image());
    case SelectionKind::screenshot: return FileKind::screenshot().matches(item);
    case SelectionKind::pdf: return type.conforms(ContentType::pdf());
    case SelectionKind::document: return FileKind::fromWord("document").matches(item);
    case SelectionKind::note: {
      const bool isText = Markdown::isTextLike(type, ContentType::plainText()) ||
                          Markdown::isTextLike(type, ContentType::rtf()) ||
                          Markdown::isTextLike(type, ContentType::rtfd());
      std::vector<ContentType> notNotes{ContentType::sourceCode(), ContentType::json(), ContentType::xml(),
                                        ContentType::html()};
      if (auto delimited = ContentType::withIdentifier("public.delimited-values-text")) notNotes.push_back(*delimited);
      return isText && std::none_of(notNotes.begin(), notNotes.end(), [&](const ContentType& other) {
               return Markdown::isTextLike(type, other);
             });
    }
    case SelectionKind::spreadsheet: return FileKind::fromWord("spreadsheet").matches(item);
    case SelectionKind::presentation: return type.conforms(ContentType::presentation());
    case SelectionKind::installer: return FileKind::installer().matches(item);
    case SelectionKind::archive: return FileKind::fromWord("archive").matches(item);
    case SelectionKind::video: return type.conforms(ContentType::movie());
    case SelectionKind::audio: return type.conforms(ContentType::audio());
    case SelectionKind::folder: return item.isFolder;
  }
  return false;
}

std::optional<Date> FileSelector::screenshotDate(std::string_view name, const TimeZone& zone) {
  static const auto pattern = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(
            "(\\d{4})-(\\d{2})-(\\d{2})(?:\\s+at\\s+(\\d{1,2})[.:](\\d{2})[.:](\\d{2})(?:\\s*([AaPp])[Mm])?)?"),
        0, status));
    if (U_FAILURE(status)) compiled.reset();
    return std::shared_ptr<icu::RegexPattern>(std::move(compiled));
  }();
  if (!pattern) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<std::int32_t>(name.size())));
  const std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
  if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status)) return std::nullopt;
  const auto group = [&](int index) -> std::optional<int> {
    UErrorCode groupStatus = U_ZERO_ERROR;
    if (matcher->start(index, groupStatus) < 0 || U_FAILURE(groupStatus)) return std::nullopt;
    std::string digits;
    matcher->group(index, groupStatus).toUTF8String(digits);
    if (U_FAILURE(groupStatus) || digits.empty()) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  const auto year = group(1);
  const auto month = group(2);
  const auto day = group(3);
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
  int hour = group(4).value_or(12);
  std::string half;
  {
    UErrorCode groupStatus = U_ZERO_ERROR;
    if (matcher->start(7, groupStatus) >= 0 && U_SUCCESS(groupStatus)) {
      matcher->group(7, groupStatus).toUTF8String(half);
    }
  }
  half = lowercasedASCII(half);
  if (half == "p" && hour < 12) hour += 12;
  if (half == "a" && hour == 12) hour = 0;
  icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier)), status);
  if (U_FAILURE(status)) return std::nullopt;
  calendar.setLenient(false);
  calendar.clear();
  calendar.set(*year, *month - 1, *day, hour, 0);
  if (const auto minute = group(5)) calendar.set(UCAL_MINUTE, *minute);
  if (const auto second = group(6)) calendar.set(UCAL_SECOND, *second);
  const UDate made = calendar.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return Date(std::chrono::duration_cast<Date::duration>(std::chrono::duration<double, std::milli>(made)));
}

std::optional<Date> FileSelector::dateOf(const FileFacts& item, FileSelection::DateField field) const {
  using Field = FileSelection::DateField;
  if (field != Field::opened && item.isScreenshot) {
    if (auto date = screenshotDate(item.name, zone())) return date;
  }
  switch (field) {
    case Field::changed: return item.changed;
    case Field::opened: return item.opened;
    case Field::touched: return item.lastTouched();
    case Field::arrived: {
      if (item.added && item.changed) return std::max(*item.added, *item.changed);
      return item.added ? item.added : item.changed;
    }
  }
  return std::nullopt;
}

bool FileSelector::matches(const FileFacts& item, const FileSelection& selection) const {
  const std::string itemKey = selection.exactNames.empty() ? std::string() : nameKey(item.name);
  const bool exactName = std::any_of(selection.exactNames.begin(), selection.exactNames.end(),
                                     [&](const std::string& name) { return nameKey(name) == itemKey; });
  if (item.isFolder) {
    const bool wantsFolders = std::find(selection.kinds.begin(), selection.kinds.end(), SelectionKind::folder) !=
                              selection.kinds.end();
    if (!wantsFolders && !exactName && !selection.withFolders) return false;
  }
  if (!selection.exactNames.empty() && !exactName) return false;

  if (!selection.kinds.empty() || !selection.extensions.empty()) {
    const bool ofKind = std::any_of(selection.kinds.begin(), selection.kinds.end(),
                                    [&](SelectionKind kind) { return kindMatches(kind, item); });
    if (!ofKind) {
      if (item.isFolder) return false;
      if (!familySet(selection.extensions).contains(lowercased(platform::filenameExtension(item.name)))) return false;
    }
  }

  if (!selection.names.empty()) {
    const bool named = std::any_of(selection.names.begin(), selection.names.end(), [&](const std::string& phrase) {
      return nameWordMatches(phrase, item.name, item.isFolder) || isNamePhrase(phrase, item.name, item.isFolder);
    });
    if (!named) return false;
  }

  if (selection.date) {
    const auto& limit = *selection.date;
    if (item.isFolder) return false;
    const bool screenshotNamed = item.isScreenshot && screenshotDate(item.name, zone()).has_value();
    if (limit.since && limit.before && limit.field == FileSelection::DateField::arrived && !screenshotNamed) {
      const auto within = [&](const std::optional<Date>& date) {
        return date && *date >= *limit.since && *date < *limit.before;
      };
      if (!within(item.added) && !within(item.changed)) return false;
    } else {
      const auto date = dateOf(item, limit.field);
      if (!date) return false;
      if (limit.since && *date < *limit.since) return false;
      if (limit.before && *date >= *limit.before) return false;
    }
  }

  const auto& leave = selection.leave;
  if (!leave.isEmpty()) {
    if (std::any_of(leave.kinds.begin(), leave.kinds.end(),
                    [&](SelectionKind kind) { return kindMatches(kind, item); }))
      return false;
    if (!item.isFolder && familySet(leave.extensions).contains(lowercased(platform::filenameExtension(item.name))))
      return false;
    if (std::any_of(leave.names.begin(), leave.names.end(),
                    [&](const std::string& phrase) { return nameWordMatches(phrase, item.name, item.isFolder); }))
      return false;
    if (!leave.paths.empty()) {
      const std::string standard = PathDoor::standardized(item.path);
      const auto real = ScopePlaces::resolvedPath(item.path);
      for (const auto& path : leave.paths) {
        const auto leaveReal = ScopePlaces::resolvedPath(path);
        for (const std::optional<std::string>& leavePath : {std::optional<std::string>(path), leaveReal}) {
          if (!leavePath) continue;
          if (standard == *leavePath || (real && *real == *leavePath)) return false;
        }
      }
    }
  }
  return true;
}

std::vector<FileFacts> FileSelector::collapseFolders(std::vector<FileFacts> items) {
  std::unordered_set<std::string> folders;
  for (const auto& item : items) {
    if (item.isFolder) folders.insert(item.path);
  }
  if (folders.empty()) return items;
  std::erase_if(items, [&](const FileFacts& item) {
    std::string path = item.path;
    while (path.size() > 1) {
      path = parentOf(path);
      if (path.size() > 1 && folders.contains(path)) return true;
    }
    return false;
  });
  return items;
}

std::vector<FileFacts> FileSelector::applyPick(const FileSelection::Pick& pick, std::vector<FileFacts> items) {
  using Pick = FileSelection::Pick;
  const auto countOf = [&](std::int64_t count) {
    return static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(items.size())));
  };
  if (const auto* newest = pick.as<Pick::Newest>()) {
    items.resize(countOf(newest->count));
    return items;
  }
  if (const auto* oldest = pick.as<Pick::Oldest>()) {
    std::vector<FileFacts> out(items.end() - static_cast<std::ptrdiff_t>(countOf(oldest->count)), items.end());
    std::reverse(out.begin(), out.end());
    return out;
  }
  if (const auto* largest = pick.as<Pick::Largest>()) {
    const std::size_t count = countOf(largest->count);
    auto sorted = largestFirst(std::move(items));
    sorted.resize(count);
    return sorted;
  }
  if (const auto* smallest = pick.as<Pick::Smallest>()) {
    const std::size_t count = countOf(smallest->count);
    auto sorted = largestFirst(std::move(items));
    std::vector<FileFacts> out(sorted.end() - static_cast<std::ptrdiff_t>(count), sorted.end());
    std::reverse(out.begin(), out.end());
    return out;
  }
  if (const auto* allButNewest = pick.as<Pick::AllButNewest>()) {
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(countOf(allButNewest->count)));
    return folderOrder(std::move(items));
  }
  if (const auto* allButOldest = pick.as<Pick::AllButOldest>()) {
    items.resize(items.size() - countOf(allButOldest->count));
    return folderOrder(std::move(items));
  }
  return folderOrder(std::move(items));
}

std::string FileSelector::kindWord(const FileFacts& item) {
  if (item.isFolder) return "folder";
  if (item.type) {
    if (auto description = item.type->localizedDescription()) return *description;
  }
  const std::string_view extension = platform::filenameExtension(item.name);
  if (!extension.empty()) {
    std::string upper(extension);
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper + " file";
  }
  return "file";
}

std::optional<std::string> FileSelector::contentsKey(const FileFacts& item, std::int64_t largestCompared,
                                                     const IsPlaceholder& isPlaceholder) {
  if (item.isFolder || item.isPackage || item.isLink) return std::nullopt;
  if (item.size > largestCompared) return std::nullopt;
  if (isPlaceholder && isPlaceholder(item.path)) return std::nullopt;
  const platform::Opened opened = platform::openRegularFileToRead(item.path);
  if (opened.error != 0) return std::nullopt;
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!digest || EVP_DigestInit_ex(digest.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  std::vector<unsigned char> buffer(1 << 20);
  while (true) {
    const ssize_t length = ::read(opened.descriptor.get(), buffer.data(), buffer.size());
    if (length < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (length == 0) break;
    if (EVP_DigestUpdate(digest.get(), buffer.data(), static_cast<std::size_t>(length)) != 1) return std::nullopt;
  }
  std::array<unsigned char, EVP_MAX_MD_SIZE> value{};
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(digest.get(), value.data(), &size) != 1) return std::nullopt;
  static constexpr char hex[] = "0123456789abcdef";
  std::string key = std::to_string(item.size) + "-";
  for (unsigned int i = 0; i < size; ++i) {
    key += hex[value[i] >> 4];
    key += hex[value[i] & 0xF];
  }
  return key;
}

std::vector<FileFacts> FileSelector::copies(std::string_view name, const std::vector<FileFacts>& candidates,
                                            const std::vector<FileFacts>& gathered, std::int64_t largestCompared,
                                            const IsPlaceholder& isPlaceholder) {
  const std::string target = nameKey(name);
  std::set<std::int64_t> sizes;
  std::set<std::string> keys;
  for (const auto& item : gathered) {
    if (item.isFolder || nameKey(item.name) != target) continue;
    sizes.insert(item.size);
    if (auto key = contentsKey(item, largestCompared, isPlaceholder)) keys.insert(std::move(*key));
  }
  if (keys.empty()) return {};
  std::vector<FileFacts> found;
  for (const auto& candidate : candidates) {
    if (candidate.isFolder || !sizes.contains(candidate.size)) continue;
    const auto key = contentsKey(candidate, largestCompared, isPlaceholder);
    if (key && keys.contains(*key)) found.push_back(candidate);
  }
  return found;
}

FileSelector::Mentioned FileSelector::searchMentions(const std::vector<std::string>& mentions,
                                                     const std::vector<FileFacts>& candidates, bool isComplete,
                                                     const IsPlaceholder& isPlaceholder, double textTimeLimit,
                                                     const std::vector<std::string>& anchors) {
  std::vector<std::string> phrases;
  for (const auto& mention : mentions) {
    std::string folded = Arguments::foldedName(mention);
    if (!folded.empty()) phrases.push_back(std::move(folded));
  }
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(textTimeLimit));
  Mentioned result;
  result.isComplete = isComplete;
  const ContentType text = ContentType::text();
  for (const auto& candidate : candidates) {
    if (candidate.isFolder || candidate.isPackage) continue;
    if (Clock::now() >= deadline) {
      result.isComplete = false;
      break;
    }
    if (isPlaceholder && isPlaceholder(candidate.path)) {
      ++result.unread;
      continue;
    }
    if (!candidate.type) continue;
    const auto body = DocumentReader::quickText(candidate.path, candidate.type, candidate.size, anchors);
    if (!body) {
      if (Markdown::isTextLike(*candidate.type, text) || candidate.type->conforms(ContentType::pdf()) ||
          candidate.type->conforms(ContentType::compositeContent()))
        ++result.unread;
      continue;
    }
    const std::string form = wordForm(Arguments::foldedName(*body));
    bool all = true;
    for (const auto& phrase : phrases) {
      const std::string phraseForm = wordForm(phrase);
      if (phraseForm == " ") continue;
      if (form.find(phraseForm) == std::string::npos) {
        all = false;
        break;
      }
    }
    if (!all) continue;
    result.kept.push_back(candidate);
    if (phrases.empty()) continue;
    const std::string first = wordForm(phrases.front());
    if (first == " ") continue;
    for (const auto line : linesOf(*body)) {
      if (wordForm(Arguments::foldedName(line)).find(first) == std::string::npos) continue;
      const std::string trimmed(trimmedSpacesAndTabs(line));
      const CharacterText characters(trimmed);
      result.excerpts[candidate.path] =
          characters.count() > 200 ? std::string(characters.prefix(197)) + "\u2026" : trimmed;
      break;
    }
  }
  return result;
}

FilesSelected FileSelector::select(const FileSelection& selection, const Scope& scope, bool withContents,
                                   std::stop_token stop) const {
  return offload(stop, [&] {
    const PathDoor door(scope);
    std::vector<FileFacts> gathered;
    std::unordered_set<std::string> seen;
    bool isComplete = true;
    // The holding folder is undo's; private places are no tool's.
    const auto isHeld = [&](const std::string& path) {
      return PathDoor::isInside(path, door.holding) || door.isPrivatePlace(path);
    };

    if (!selection.among.empty()) {
      for (const auto& path : selection.among) {
        try {
          const PathDoor::Item item = door.existingItem(path, PathDoor::Want::item);
          if (auto facts = FileFacts::read(item.path)) gathered.push_back(std::move(*facts));
        } catch (const ToolFailure&) {
        }
      }
    } else {
      std::vector<std::string> starts;
      if (selection.places.empty()) {
        starts = door.roots;
      } else {
        for (const auto& place : selection.places) {
          const std::string normal = PathDoor::normalize(place);
          if (door.isInsideRoots(normal)) starts.push_back(normal);
        }
      }
      std::vector<std::string> folders;
      for (const auto& start : starts) {
        struct stat info {};
        if (::stat(start.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
          folders.push_back(ScopePlaces::resolvedPath(start).value_or(start));
        }
      }
      if (selection.deep) {
        const FolderWalk walk{limit, FolderWalk::Clock::time_point::max(), door.holding};
        isComplete = walk.walk(folders, [&](const platform::FolderItem& entry) {
          if (isHeld(entry.path)) return true;
          if (!seen.insert(entry.path).second) return true;
          if (entry.facts) gathered.push_back(FileFacts::from(*entry.facts));
          return static_cast<std::int64_t>(gathered.size()) < limit;
        });
      } else {
        for (const auto& folder : folders) {
          auto entries = platform::folderItems(folder).value_or(std::vector<platform::FolderItem>());
          std::sort(entries.begin(), entries.end(),
                    [](const platform::FolderItem& a, const platform::FolderItem& b) { return a.path < b.path; });
          bool full = false;
          for (const auto& entry : entries) {
            if (isHeld(entry.path) || !seen.insert(entry.path).second || !entry.facts) continue;
            gathered.push_back(FileFacts::from(*entry.facts));
            if (static_cast<std::int64_t>(gathered.size()) >= limit) {
              isComplete = false;
              full = true;
              break;
            }
          }
          if (full) break;
        }
      }
    }

    std::vector<FileFacts> kept;
    for (const auto& item : gathered) {
      if (matches(item, selection)) kept.push_back(item);
    }
    if (selection.withFolders && selection.deep) kept = collapseFolders(std::move(kept));
    if (selection.copiesOf) kept = copies(*selection.copiesOf, kept, gathered, largestCompared, cloud.isPlaceholder);
    std::int64_t unread = 0;
    std::map<std::string, std::string> excerpts;
    if (!selection.mentions.empty()) {
      Mentioned mentioned =
          searchMentions(selection.mentions, kept, isComplete, cloud.isPlaceholder, textTimeLimit, door.roots);
      kept = std::move(mentioned.kept);
      unread = mentioned.unread;
      isComplete = mentioned.isComplete;
      excerpts = std::move(mentioned.excerpts);
    }
    const auto matched = static_cast<std::int64_t>(kept.size());
    const std::vector<FileFacts> picked = applyPick(selection.pick, newestFirst(std::move(kept)));
    FilesSelected selected;
    for (const auto& item : picked) {
      SelectedFile file;
      file.path = item.path;
      file.name = item.name;
      file.isFolder = item.isFolder;
      file.bytes = static_cast<std::uint64_t>(std::max<std::int64_t>(item.size, 0));
      file.changed = item.changed;
      file.added = item.added;
      file.opened = item.opened;
      file.kind = kindWord(item);
      if (const auto excerpt = excerpts.find(item.path); excerpt != excerpts.end()) file.excerpt = excerpt->second;
      if (withContents && !item.isFolder) file.contents = contentsKey(item, largestCompared, cloud.isPlaceholder);
      selected.files.push_back(std::move(file));
    }
    selected.matched = matched;
    selected.isComplete = isComplete;
    selected.unread = unread;
    return selected;
  });
}

}  // namespace ostrin::tools
