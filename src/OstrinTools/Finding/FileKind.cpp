#include "OstrinTools/Finding/FileKind.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Language/Markdown.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/AsciiText.hpp"
#include "OstrinTools/Finding/FileFacts.hpp"
#include "OstrinTools/Finding/Spotlight.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <algorithm>

namespace ostrin::tools {
namespace {

using platform::ContentType;

struct Row {
  std::vector<std::string> words;
  FileKind kind;
};

// The types made from identifiers at first use; one the table does not
// declare is left out of the list it was meant for.
std::vector<ContentType> named(std::initializer_list<std::string_view> identifiers) {
  std::vector<ContentType> types;
  for (const auto identifier : identifiers) {
    if (auto type = ContentType::withIdentifier(identifier); type && !type->isDynamic()) types.push_back(*type);
  }
  return types;
}

std::vector<ContentType> joinedTypes(std::vector<ContentType> first, const std::vector<ContentType>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

FileKind typeKind(std::string label, std::vector<ContentType> includes, std::vector<ContentType> excludes = {}) {
  FileKind kind;
  kind.label = std::move(label);
  kind.includes = std::move(includes);
  kind.excludes = std::move(excludes);
  return kind;
}

const std::vector<Row>& table() {
  static const std::vector<Row> rows = [] {
    const auto delimited = named({"public.delimited-values-text"});
    const auto installers = joinedTypes({ContentType::diskImage()}, named({"com.apple.installer-package-archive"}));
    FileKind screenshot;
    screenshot.label = "screenshot";
    screenshot.isScreenshot = true;
    FileKind folder;
    folder.label = "folder";
    folder.isFolder = true;
    return std::vector<Row>{
        {{"pdf"}, typeKind("PDF", {ContentType::pdf()})},
        {{"image", "photo", "picture"}, typeKind("image", {ContentType::image()})},
        {{"video", "movie"}, typeKind("video", {ContentType::movie()})},
        {{"audio", "music", "song"}, typeKind("audio", {ContentType::audio()})},
        {{"document", "doc"},
         typeKind("document",
                  joinedTypes({ContentType::compositeContent(), ContentType::text()},
                              named({"org.oasis-open.opendocument.text"})),
                  joinedTypes({ContentType::sourceCode(), ContentType::spreadsheet(), ContentType::presentation(),
                               ContentType::json(), ContentType::xml(), ContentType::image()},
                              delimited))},
        {{"spreadsheet"}, typeKind("spreadsheet", joinedTypes({ContentType::spreadsheet()}, delimited))},
        {{"presentation", "slide"}, typeKind("presentation", {ContentType::presentation()})},
        {{"text"}, typeKind("text", {ContentType::plainText()}, joinedTypes({ContentType::sourceCode()}, delimited))},
        {{"archive"}, typeKind("archive", {ContentType::archive()}, installers)},
        {{"installer", "disk image"}, typeKind("installer", installers)},
        {{"screenshot", "screen shot", "screen capture"}, screenshot},
        {{"app", "application"}, typeKind("app", {ContentType::applicationBundle()})},
        {{"folder", "directory"}, folder},
    };
  }();
  return rows;
}

const FileKind& rowNamed(std::string_view word) {
  for (const auto& row : table()) {
    if (std::find(row.words.begin(), row.words.end(), word) != row.words.end()) return row.kind;
  }
  throw std::logic_error("no such kind row");
}

bool isASCIILetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

FileKind FileKind::fromWord(std::string_view word) {
  std::string w(trimmedSpacesAndTabs(Arguments::foldedName(word)));
  if (w.ends_with(" files")) {
    w.resize(w.size() - 6);
  } else if (w.ends_with(" file")) {
    w.resize(w.size() - 5);
  }
  const std::string singular = w.size() > 3 && w.ends_with('s') ? w.substr(0, w.size() - 1) : w;
  for (const auto& row : table()) {
    for (const auto& rowWord : row.words) {
      if (rowWord == w || rowWord == singular) return row.kind;
    }
  }
  std::string_view e = w;
  if (e.starts_with('.') || e.starts_with("*.")) {
    while (!e.empty() && (e.front() == '*' || e.front() == '.')) e.remove_prefix(1);
  }
  const bool isExtension =
      !e.empty() && e.size() <= 12 && std::all_of(e.begin(), e.end(), [](char c) { return isASCIILetterOrDigit(c); });
  if (!isExtension) {
    throw ToolFailure(ToolFailure::Kind::invalid,
                      "\"" + std::string(word) +
                          "\" is not a kind find_files knows. Use one of: pdf, image, video, audio, document, "
                          "spreadsheet, presentation, text, archive, installer, screenshot, app, folder; or a file "
                          "extension such as csv.");
  }
  std::vector<std::string> candidates{std::string(e)};
  if (e.size() > 3 && e.ends_with('s')) candidates.emplace_back(e.substr(0, e.size() - 1));
  for (const auto& candidate : candidates) {
    const auto type = ContentType::forFilenameExtension(candidate);
    if (type && !type->isDynamic() && type->conforms(ContentType::data())) {
      return typeKind("." + candidate, {*type});
    }
  }
  FileKind kind;
  kind.label = "." + std::string(e);
  kind.fileExtension = std::string(e);
  return kind;
}

const FileKind& FileKind::installer() {
  return rowNamed("installer");
}

const FileKind& FileKind::screenshot() {
  return rowNamed("screenshot");
}

const std::vector<std::string>& FileKind::screenshotPrefixes() {
  static const std::vector<std::string> prefixes{"screenshot ", "screen shot ", "screen recording "};
  return prefixes;
}

bool FileKind::isNamedAsScreenshot(const FileFacts& item) {
  // The name first: it rules out nearly every item without asking the
  // type registry.
  const std::string folded = Arguments::foldedName(item.name);
  const auto& prefixes = screenshotPrefixes();
  if (std::none_of(prefixes.begin(), prefixes.end(), [&](const std::string& prefix) { return folded.starts_with(prefix); }))
    return false;
  return item.type && (item.type->conforms(ContentType::image()) || item.type->conforms(ContentType::movie()));
}

bool FileKind::matches(const FileFacts& item) const {
  if (isFolder) return item.isFolder;
  if (isScreenshot) return item.isScreenshot || isNamedAsScreenshot(item);
  if (fileExtension) {
    if (item.isFolder) return false;
    return lowercasedASCII(platform::filenameExtension(item.name)) == *fileExtension;
  }
  if (!item.type || item.isFolder || includes.empty()) return false;
  const bool included = std::any_of(includes.begin(), includes.end(), [&](const ContentType& include) {
    return Markdown::isTextLike(*item.type, include);
  });
  if (!included) return false;
  return std::none_of(excludes.begin(), excludes.end(),
                      [&](const ContentType& exclude) { return item.type->conforms(exclude); });
}

std::string FileKind::spotlightClause() const {
  if (isFolder) return "kMDItemContentType == \"public.folder\"";
  if (isScreenshot) {
    std::string clause = "(kMDItemIsScreenCapture == 1";
    for (const auto& prefix : screenshotPrefixes()) clause += " || kMDItemFSName == \"" + prefix + "*\"c";
    return clause + ")";
  }
  if (fileExtension) return "kMDItemFSName == \"*." + Spotlight::escape(*fileExtension) + "\"c";
  std::string clause = "(";
  for (std::size_t i = 0; i < includes.size(); ++i) {
    if (i > 0) clause += " || ";
    clause += "kMDItemContentTypeTree == \"" + Spotlight::escape(includes[i].identifier()) + "\"";
  }
  clause += ")";
  for (const auto& exclude : excludes) {
    clause += " && kMDItemContentTypeTree != \"" + Spotlight::escape(exclude.identifier()) + "\"";
  }
  return clause;
}

}  // namespace ostrin::tools

std::size_t std::hash<ostrin::tools::FileKind>::operator()(const ostrin::tools::FileKind& value) const noexcept {
  std::vector<std::string> includes;
  std::vector<std::string> excludes;
  for (const auto& type : value.includes) includes.push_back(type.identifier());
  for (const auto& type : value.excludes) excludes.push_back(type.identifier());
  return ostrin::hashFields(value.label, includes, excludes, value.fileExtension, value.isFolder, value.isScreenshot);
}
