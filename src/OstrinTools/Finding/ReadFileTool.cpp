#include "OstrinTools/Finding/ReadFileTool.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace ostrin::tools {
namespace {

ToolSpec readSpec() {
  return ToolSpec("read_file", "files", "Read the text inside one document: plain text, Markdown, RTF, Word or PDF.",
                  "Read a document",
                  {ToolParameter{"path",
                                 "The document to read, as a path ending in its file name, e.g. Documents/notes.txt",
                                 ParameterRole::existingFile, false, false, false, {}}},
                  {Effect::reads}, RiskTier::read, Provenance::untrusted, false);
}

ToolFailure movedAway(const std::string& shown) {
  return ToolFailure(ToolFailure::Kind::refused,
                     shown + " was not read: a link took the place of a folder on its way after it was checked.");
}

}  // namespace

ReadFileTool::ReadFileTool(std::int64_t maximumCharacters, CloudFiles cloud)
    : spec_(readSpec()), maximumCharacters_(std::max<std::int64_t>(maximumCharacters, 1)), cloud_(std::move(cloud)) {}

ReadFileTool::~ReadFileTool() = default;

ReadFileTool::Checked ReadFileTool::checked(const PathDoor& door, const ToolCall& call) const {
  const Arguments arguments(call, spec_);
  const auto text = arguments.text("path");
  if (!text) {
    throw ToolFailure(ToolFailure::Kind::invalid, spec_.name + " needs path. " + arguments.describeParameter("path"));
  }
  PathDoor::Item item = door.existingItem(*text, PathDoor::Want::file);
  std::string real = ScopePlaces::resolvedPath(item.path).value_or(item.path);
  // The door judged the path a moment ago; a folder on the way swapped for
  // a link since then shows here as a real path it would not have passed.
  if (!door.isInsideRoots(real) || PathDoor::isInside(real, door.holding) || door.isPrivatePlace(real)) {
    throw movedAway(door.shownPath(item.path));
  }
  if (cloud_.isPlaceholder(real)) {
    throw ToolFailure(ToolFailure::Kind::precondition,
                      door.shownPath(item.path) +
                          " is in iCloud and not on this Mac. Reading it would make the Mac download it, and Ostrin "
                          "never downloads anything without it showing in the network ledger, so nothing was done. "
                          "Tell the user to download it first in Finder (Download Now), then ask again.");
  }
  return {std::move(item), std::move(real)};
}

PathDoor::Item ReadFileTool::file(const ToolCall& call, const ToolContext& context) const {
  return checked(PathDoor(context.scope), call).item;
}

std::vector<Change> ReadFileTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  offload(stop, [&] { return file(call, context); });
  return {};
}

ToolResult ReadFileTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] { return read(call, context); });
}

ToolResult ReadFileTool::read(const ToolCall& call, const ToolContext& context) const {
  const PathDoor door(context.scope);
  const auto [item, real] = checked(door, call);
  // Opened from the allowed folder that holds it, following no link on the
  // way, so a folder swapped for a link since the check leads nowhere.
  const DocumentReader::Document document = DocumentReader::readWithin(door.roots, real, maximumCharacters_);
  return answer(document, item.path, door.shownPath(item.path));
}

ToolResult ReadFileTool::answer(const DocumentReader::Document& document, const std::string& path,
                                const std::string& shown) {
  std::vector<std::string> parts{document.kind};
  if (document.pages) parts.push_back(counted(*document.pages, "page"));
  const std::string countPhrase =
      (document.isCountExact ? "" : "more than ") + counted(document.characters, "character");
  const auto shownCharacters = static_cast<std::int64_t>(characterCount(document.text));
  const bool cut = shownCharacters < document.characters || !document.isCountExact;
  JSONValue::Object data{{"path", path},
                         {"shown", shown},
                         {"kind", document.kind},
                         {"characters", document.characters},
                         {"charactersExact", document.isCountExact},
                         {"charactersShown", shownCharacters},
                         {"cut", cut}};
  if (document.pages) data.emplace("pages", *document.pages);
  const auto joinedParts = [&] {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
    return text;
  };
  ToolResult result;
  result.data.emplace(std::move(data));
  if (!document.text.empty()) {
    parts.push_back(countPhrase);
    std::string digest = "Read " + shown + ": " + joinedParts() + ".";
    if (cut) {
      digest += " Only the first " + counted(shownCharacters, "character") + " are given";
      if (document.pages && document.pagesShown && *document.pagesShown < *document.pages) {
        digest += *document.pagesShown == 1 ? " (page 1)" : " (pages 1 to " + std::to_string(*document.pagesShown) + ")";
      }
      digest += "; the rest was not read.";
    }
    result.digest = digest;
    result.detail = document.text;
    return result;
  }
  result.digest = shown + ": " + joinedParts() + ". No text could be read: " +
                  (document.pages ? "it has no text layer, so it is probably a scan" : "it is empty") + ".";
  return result;
}

}  // namespace ostrin::tools
