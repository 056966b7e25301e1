#include "OstrinTools/Finding/FileFacts.hpp"

#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Finding/FileKind.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "Platform/Files/ItemFacts.hpp"
#include "Platform/Language/TimeZoneSetting.hpp"

#include <algorithm>
#include <vector>

namespace ostrin::tools {

TimeZone currentTimeZone() {
  return TimeZone{platform::currentTimeZoneIdentifier()};
}

std::optional<FileFacts> FileFacts::read(const std::string& path) {
  const auto item = platform::itemFacts(path);
  if (!item) return std::nullopt;
  return from(*item);
}

FileFacts FileFacts::from(const platform::ItemFacts& item) {
  FileFacts facts;
  facts.path = item.path;
  facts.name = item.name;
  facts.isFolder = item.isDirectory && !item.isPackage;
  facts.isPackage = item.isPackage;
  facts.isLink = item.isSymbolicLink;
  facts.size = item.size;
  facts.changed = item.changed;
  facts.added = item.added;
  facts.opened = item.opened;
  facts.type = item.contentType;
  // Nothing on Linux marks screen captures, so the names screenshot tools
  // give their pictures and films count as the mark.
  facts.isScreenshot = item.hasScreenCaptureMark || FileKind::isNamedAsScreenshot(facts);
  return facts;
}

std::optional<Date> FileFacts::lastTouched() const {
  std::optional<Date> latest;
  for (const auto& date : {changed, added, opened}) {
    if (date && (!latest || *date > *latest)) latest = date;
  }
  return latest;
}

std::string FileFacts::line(std::string_view shownName, const TimeZone& zone) const {
  std::vector<std::string> parts;
  if (isFolder) {
    parts.emplace_back("folder");
  } else if (isPackage) {
    parts.emplace_back("package");
  } else if (isLink) {
    parts.emplace_back("link");
  } else {
    parts.push_back(byteCount(size));
  }
  if (changed) parts.push_back("changed " + isoDay(*changed, zone));
  std::string text(shownName);
  if (isFolder) text += "/";
  text += " \u2014 ";
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
  return text;
}

}  // namespace ostrin::tools
