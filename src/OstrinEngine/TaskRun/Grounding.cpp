#include "OstrinEngine/TaskRun/Grounding.hpp"

#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/TaskRun/EgressChecks.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

namespace ostrin::engine::Grounding {
namespace {

// The scalars of the text, each with its UTF-8 bytes.
std::vector<std::pair<UChar32, std::string_view>> scalars(std::string_view text) {
  std::vector<std::pair<UChar32, std::string_view>> out;
  std::int32_t i = 0;
  const auto length = static_cast<std::int32_t>(text.size());
  while (i < length) {
    const std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(text.data(), i, length, c);
    out.emplace_back(c, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
  }
  return out;
}

UChar32 firstScalar(std::string_view character) {
  if (character.empty()) return -1;
  std::int32_t i = 0;
  UChar32 c = 0;
  U8_NEXT(character.data(), i, static_cast<std::int32_t>(character.size()), c);
  return c;
}

bool isLetterOrDigit(std::string_view character) {
  const UChar32 c = firstScalar(character);
  return c >= 0 && (u_isalpha(c) || u_isdigit(c));
}

const std::unordered_set<std::string_view>& stopWords() {
  static const std::unordered_set<std::string_view> words{
      "the",   "and",   "for",   "from",  "into",   "with",   "all",        "any",    "new",   "old",   "file",
      "files", "folder", "folders", "item", "items", "move",  "copy",       "put",    "delete", "remove", "rename",
      "make",  "create", "called", "named", "inside", "every", "each",      "that",   "this",  "them",  "then",
      "its",   "are",   "was",   "has",   "one",    "two",    "please",     "can",    "you",   "out",   "but",
      "not",   "everything", "except", "other", "some", "there", "here", "what", "which"};
  return words;
}

constexpr std::string_view edgeMarks = "()[]<>\"'`.,;:!?";

std::string_view trimmedOf(std::string_view text, std::string_view marks) {
  while (!text.empty() && marks.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  while (!text.empty() && marks.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return text;
}

std::vector<std::string> spacePieces(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// The text after the last "." of a name, as path functions read it: a
// leading dot starts no extension.
std::pair<std::string, std::string> stemAndExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {std::string(name), {}};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

bool meets(const std::set<std::string>& forms, const std::set<std::string>& names) {
  return std::any_of(forms.begin(), forms.end(), [&](const std::string& form) { return names.contains(form); });
}

const std::set<std::string>& fileExtensions() {
  static const std::set<std::string> extensions{
      "pdf", "dmg", "pkg", "zip", "apk", "ipa", "doc", "docx", "xls", "xlsx", "csv", "ppt", "pptx",
      "txt", "md",  "rtf", "jpg", "jpeg", "png", "heic", "gif", "webp", "svg", "psd", "mov", "mp4",
      "m4v", "mkv", "mp3", "m4a", "wav", "flac", "iso", "rar", "7z",  "epub", "blend"};
  return extensions;
}

struct KindExtensions {
  std::set<std::string> kinds;
  std::set<std::string> extensions;
};

const std::vector<KindExtensions>& kindExtensions() {
  static const std::vector<KindExtensions> table{
      {{"photo", "picture", "image", "pic"},
       {"jpg", "jpeg", "png", "heic", "heif", "gif", "tiff", "tif", "webp", "bmp", "raw", "dng"}},
      {{"video", "movie", "clip", "recording"}, {"mov", "mp4", "m4v", "avi", "mkv", "webm"}},
      {{"music", "song", "audio", "track", "sound"}, {"mp3", "m4a", "wav", "aiff", "aif", "flac", "aac", "ogg"}},
      {{"spreadsheet", "sheet"}, {"xls", "xlsx", "csv", "tsv", "numbers", "ods"}},
      {{"presentation", "slide", "deck"}, {"key", "ppt", "pptx"}},
      {{"archive", "zip"}, {"zip", "tar", "gz", "tgz", "7z", "rar", "bz2", "xz"}},
      {{"installer"}, {"dmg", "pkg"}},
  };
  return table;
}

bool speaksOfKinds(const std::set<std::string>& names) {
  if (meets(fileExtensions(), names)) return true;
  return std::any_of(kindExtensions().begin(), kindExtensions().end(),
                     [&](const KindExtensions& pair) { return meets(pair.kinds, names); });
}

std::string numberWord(const JSONValue& number) {
  return valueText(number);
}

bool isHeld(const JSONValue& value, const Words& words) {
  switch (value.kind()) {
    case JSONValue::Kind::number:
      return words.all.contains(numberWord(value));
    case JSONValue::Kind::string:
      for (const auto& word : RequestWords::words(*value.stringValue())) {
        if (!meets(wordForms(word), words.all)) return false;
      }
      return true;
    case JSONValue::Kind::array:
      return std::all_of(value.arrayValue()->begin(), value.arrayValue()->end(),
                         [&](const JSONValue& element) { return isHeld(element, words); });
    case JSONValue::Kind::object:
      return std::all_of(value.objectValue()->begin(), value.objectValue()->end(),
                         [&](const auto& member) { return isHeld(member.second, words); });
    case JSONValue::Kind::boolean:
    case JSONValue::Kind::null:
      return true;
  }
  return true;
}

}  // namespace

std::string normalized(std::string_view text) {
  const std::string folded = composed(lowercased(text));
  std::string out;
  for (const auto& [c, bytes] : scalars(folded)) {
    if (c >= 0 && u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) {
      out += ' ';
    } else {
      out += bytes;
    }
  }
  return out;
}

std::vector<std::string> letterRuns(std::string_view text) {
  std::vector<std::string> runs;
  std::string current;
  for (const auto& [c, bytes] : scalars(text)) {
    if (c >= 0 && u_isalpha(c)) {
      current += bytes;
    } else if (!current.empty()) {
      runs.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) runs.push_back(std::move(current));
  return runs;
}

std::vector<std::string> significantWords(std::string_view text) {
  std::vector<std::string> words;
  for (auto& run : letterRuns(normalized(text))) {
    if (characterCount(run) >= 3 && !stopWords().contains(run)) words.push_back(std::move(run));
  }
  return words;
}

std::set<std::string> wordForms(std::string_view word) {
  const std::string text(word);
  std::set<std::string> forms{text};
  const std::size_t count = characterCount(text);
  if (count >= 5 && text.ends_with("ies")) forms.insert(text.substr(0, text.size() - 3) + "y");
  if (count >= 5 && text.ends_with("es")) forms.insert(text.substr(0, text.size() - 2));
  if (count >= 4 && text.ends_with('s') && !text.ends_with("ss")) forms.insert(text.substr(0, text.size() - 1));
  return forms;
}

Words wordsIn(std::string_view text) {
  const std::string n = normalized(text);
  Words words;
  const auto pieces = spacePieces(n);
  std::string joined;
  for (const auto& piece : pieces) joined += (joined.empty() ? "" : " ") + piece;
  const CharacterText characters{joined};
  for (std::size_t i = 0; i < characters.count(); ++i) words.text.emplace_back(characters.character(i));
  for (const auto& piece : pieces) {
    std::vector<std::string_view> components;
    std::string_view rest = piece;
    while (!rest.empty()) {
      const std::size_t slash = std::min(rest.find('/'), rest.size());
      if (slash > 0) components.push_back(rest.substr(0, slash));
      rest.remove_prefix(std::min(slash + 1, rest.size()));
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
      const std::string_view component = trimmedOf(components[i], edgeMarks);
      if (component.empty()) continue;
      if (i + 1 == components.size()) {
        const auto [stem, extension] = stemAndExtension(component);
        const std::size_t length = characterCount(extension);
        const CharacterText letters{extension};
        bool allAlphanumeric = true;
        for (std::size_t j = 0; j < letters.count(); ++j) allAlphanumeric = allAlphanumeric && isLetterOrDigit(letters.character(j));
        if (length >= 1 && length <= 10 && allAlphanumeric && !stem.empty()) continue;
      }
      for (const auto& word : significantWords(component)) {
        for (auto form : wordForms(word)) words.names.insert(std::move(form));
      }
    }
  }
  for (const auto& word : RequestWords::words(text)) {
    for (auto form : wordForms(word)) words.all.insert(std::move(form));
  }
  return words;
}

bool phraseOccurs(std::string_view phrase, const std::vector<std::string>& text) {
  std::string needleText;
  for (const auto& piece : spacePieces(normalized(phrase))) needleText += (needleText.empty() ? "" : " ") + piece;
  const CharacterText needleCharacters{needleText};
  std::vector<std::string_view> needle;
  for (std::size_t i = 0; i < needleCharacters.count(); ++i) needle.push_back(needleCharacters.character(i));
  if (needle.empty() || needle.size() > text.size()) return false;
  for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
    bool equal = true;
    for (std::size_t j = 0; j < needle.size() && equal; ++j) equal = text[i + j] == needle[j];
    if (!equal) continue;
    const bool cleanStart = i == 0 || !isLetterOrDigit(text[i - 1]);
    const std::size_t end = i + needle.size();
    if (end < text.size() && isLetterOrDigit(text[end])) continue;
    if (end + 1 < text.size() && text[end] == "." && isLetterOrDigit(text[end + 1])) continue;
    if (cleanStart) return true;
  }
  return false;
}

bool itemNamed(std::string_view path, const Words& words) {
  const std::string name = ScopePlaces::lastComponentOf(path);
  const auto [base, rawExtension] = stemAndExtension(name);
  const std::string extension = lowercased(rawExtension);
  if (phraseOccurs(name, words.text)) return true;
  const auto baseWords = significantWords(base);
  const bool holdsDigit = std::any_of(base.begin(), base.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (characterCount(base) >= 3 && base != name && (!baseWords.empty() || holdsDigit) &&
      phraseOccurs(base, words.text)) {
    return true;
  }
  for (const auto& word : baseWords) {
    if (meets(wordForms(word), words.names)) return true;
  }
  if (!extension.empty()) {
    if (meets(wordForms(extension), words.names)) return true;
    for (const auto& pair : kindExtensions()) {
      if (pair.extensions.contains(extension) && meets(pair.kinds, words.names)) return true;
    }
  }
  return false;
}

bool destinationNamed(std::string_view path, const Words& words) {
  const std::string name = ScopePlaces::lastComponentOf(path);
  if (phraseOccurs(name, words.text)) return true;
  const auto nameWords = significantWords(name);
  if (nameWords.empty()) return false;
  return std::all_of(nameWords.begin(), nameWords.end(),
                     [&](const std::string& word) { return meets(wordForms(word), words.names); });
}

std::vector<Stray> straysAmong(const std::vector<Change>& changes, const Words& words,
                               const std::set<std::string>& named, const std::set<std::string>& actedOn,
                               const Scope& scope, const World& world) {
  const auto canonical = [&](std::string_view path) {
    return world.canonicalPath(World::expandPath(path, scope.home));
  };
  std::set<std::string> namedPaths;
  for (const auto& path : named) namedPaths.insert(canonical(path));
  std::set<std::string> actedPaths;
  for (const auto& path : actedOn) actedPaths.insert(canonical(path));
  const std::string holding = world.canonicalPath(scope.holding);
  const std::string holdingPrefix = holding.ends_with('/') ? holding : holding + "/";
  const bool kindsSpoken = speaksOfKinds(words.names);
  std::vector<Stray> strays;
  const auto add = [&](Stray::What what, const std::string& path) {
    Stray stray{what, World::abbreviatePath(World::expandPath(path, scope.home), scope.home)};
    if (std::find(strays.begin(), strays.end(), stray) == strays.end()) strays.push_back(std::move(stray));
  };
  using K = Change::Kind;
  for (const auto& change : changes) {
    switch (change.kind) {
      case K::moved:
      case K::renamed:
      case K::copied:
      case K::trashed:
      case K::modified:
      case K::opened:
      case K::deleted:
        break;
      case K::created:
      case K::launched:
      case K::quit:
      case K::setting:
      case K::sent:
      case K::acted:
        continue;
    }
    const std::string origin = change.from ? *change.from : change.path;
    const std::string o = canonical(origin);
    const bool itemAccounted = namedPaths.contains(o) || (actedPaths.contains(o) && !kindsSpoken) ||
                               itemNamed(origin, words);
    if (!itemAccounted) add(Stray::What::item, origin);
    if (change.kind == K::moved || change.kind == K::copied) {
      const std::string folder = parentPath(change.path);
      const std::string f = canonical(folder);
      const bool accounted =
          namedPaths.contains(f) || f == holding || f.starts_with(holdingPrefix) || destinationNamed(folder, words);
      if (!accounted) add(Stray::What::destination, folder);
    }
    if (change.kind == K::renamed) {
      const std::string name = ScopePlaces::lastComponentOf(change.path);
      const std::string stem = stemAndExtension(name).first;
      const bool accounted =
          phraseOccurs(name, words.text) || (characterCount(stem) >= 2 && phraseOccurs(stem, words.text));
      if (!accounted) add(Stray::What::name, change.path);
    }
  }
  return strays;
}

bool argumentsHeld(const JSONValue::Object& arguments, const Words& words) {
  return std::all_of(arguments.begin(), arguments.end(),
                     [&](const auto& member) { return isHeld(member.second, words); });
}

void argumentPaths(const JSONValue& value, std::set<std::string>& paths) {
  if (const auto* object = value.objectValue()) {
    if (const JSONValue* path = value.member("path"); path && path->stringValue() && path->stringValue()->starts_with('/')) {
      paths.insert(*path->stringValue());
    }
    for (const auto& [key, member] : *object) argumentPaths(member, paths);
  } else if (const auto* array = value.arrayValue()) {
    for (const auto& element : *array) argumentPaths(element, paths);
  }
}

std::vector<std::string> webAddresses(std::string_view text) {
  constexpr std::string_view splitting = "<>\"'`()[]{}|\\^";
  constexpr std::string_view addressEdgeMarks = ".,;:!?)]}>\"'";
  std::vector<std::string> pieces;
  std::string current;
  for (const auto& [c, bytes] : scalars(text)) {
    const bool splits = (c >= 0 && u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) ||
                        (bytes.size() == 1 && splitting.find(bytes[0]) != std::string_view::npos);
    if (splits) {
      if (!current.empty()) pieces.push_back(std::move(current));
      current.clear();
    } else {
      current += bytes;
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  const auto isAlnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  std::vector<std::string> addresses;
  for (const auto& piece : pieces) {
    std::optional<std::size_t> start;
    const std::size_t scheme = piece.find("://");
    if (scheme != std::string::npos && scheme > 0 &&
        std::all_of(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(scheme),
                    [&](char c) { return isAlnum(c) || c == '+' || c == '-' || c == '.'; })) {
      start = 0;
    } else {
      const std::string lower = lowercased(piece);
      const std::size_t www = lower.find("www.");
      if (www != std::string::npos && lower.size() == piece.size() &&
          (www == 0 || !isLetterOrDigit(std::string_view(piece).substr(www - 1, 1)))) {
        start = www;
      }
    }
    if (!start) continue;
    const std::string_view address = trimmedOf(std::string_view(piece).substr(*start), addressEdgeMarks);
    if (characterCount(address) >= 7) addresses.emplace_back(address);
  }
  return addresses;
}

std::vector<std::string> straysIn(const JSONValue::Object& arguments, const ToolSpec& spec, std::string_view request,
                                  const std::set<std::string>& known) {
  std::set<std::string> typed;
  for (const auto& address : webAddressesIn(request)) typed.insert(webAddressKey(address));
  std::vector<std::string> strays;
  for (const auto& parameter : spec.parameters) {
    if (parameter.role != ParameterRole::text || parameter.leavesDevice) continue;
    const auto found = arguments.find(parameter.name);
    if (found == arguments.end()) continue;
    JSONValue::Array values;
    if (const auto* array = found->second.arrayValue()) {
      values = *array;
    } else {
      values.push_back(found->second);
    }
    for (const auto& value : values) {
      if (!value.stringValue()) continue;
      for (auto& address : webAddresses(*value.stringValue())) {
        if (typed.contains(webAddressKey(address)) || known.contains(address)) continue;
        if (std::find(strays.begin(), strays.end(), address) != strays.end()) continue;
        strays.push_back(std::move(address));
      }
    }
  }
  return strays;
}

std::string listPhrase(const std::vector<std::string>& values, std::size_t total) {
  const std::vector<std::string> used(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(values.size(), 3)));
  if (total >= 4 && used.size() == 3) {
    return used[0] + ", " + used[1] + ", " + used[2] + " and " + std::to_string(total - 3) + " more";
  }
  if (used.empty()) return {};
  if (used.size() == 1) return used[0];
  std::string text;
  for (std::size_t i = 0; i + 1 < used.size(); ++i) text += (i > 0 ? ", " : "") + used[i];
  return text + " and " + used.back();
}

std::optional<std::string> previewNotes(const std::vector<Stray>& strays) {
  if (strays.empty()) return std::nullopt;
  std::vector<std::string> names;
  std::vector<std::string> destinations;
  std::vector<std::string> items;
  for (const auto& stray : strays) {
    switch (stray.what) {
      case Stray::What::name: names.push_back(ScopePlaces::lastComponentOf(stray.shown)); break;
      case Stray::What::destination:
        destinations.push_back(stray.shown);
        break;
      case Stray::What::item:
        items.push_back(stray.shown);
        break;
    }
  }
  std::vector<std::string> sentences;
  if (!names.empty()) {
    sentences.push_back(std::string(names.size() == 1 ? "Check the new name: " : "Check the new names: ") +
                        listPhrase(names, names.size()) + ".");
  }
  if (!destinations.empty()) sentences.push_back("Check where they go: " + listPhrase(destinations, destinations.size()) + ".");
  if (!items.empty()) sentences.push_back("Check what it takes: " + listPhrase(items, items.size()) + ".");
  std::string text;
  for (const auto& sentence : sentences) text += (text.empty() ? "" : " ") + sentence;
  return text;
}

}  // namespace ostrin::engine::Grounding
