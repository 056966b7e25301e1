#include "OstrinTools/Changes/WriteTextFileTool.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/AsciiText.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Changes/FileSteps.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"

#include <sys/stat.h>

#include <algorithm>

namespace ostrin::tools {
namespace {

using Kind = ToolFailure::Kind;

struct PreparedWrite {
  FileStep step;
  std::string shown;
  std::int64_t characters = 0;
};

// The text after the last "." of a name that does not start with it.
std::string endingOf(const std::string& name) {
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

PreparedWrite prepareWrite(const ToolCall& call, const ToolContext& context, const ToolSpec& spec) {
  const Arguments arguments(call, spec);
  const PathDoor door(context.scope);
  const auto given = arguments.text("path");
  if (!given) throw ToolFailure(Kind::invalid, spec.name + " needs path. " + arguments.describeParameter("path"));
  const std::string& p = *given;
  if (p.back() == '/') {
    throw ToolFailure(Kind::invalid,
                      p + " names a folder. Give the path of the new file, ending in its name, e.g. " + p + "notes.txt.");
  }
  const PathDoor::Place place = door.newItemPath(p);
  std::string base;
  std::vector<std::string> names;
  if (const auto* existing = place.as<PathDoor::Place::Existing>()) {
    const std::string& e = existing->item.path;
    if (existing->item.isFolder) {
      throw ToolFailure(Kind::invalid, door.shownPath(e) +
                                           " is a folder. Give the path of the new file, ending in its name, e.g. " +
                                           door.shownPath(e) + "/notes.txt.");
    }
    if (!endingOf(ScopePlaces::lastComponentOf(e)).empty()) {
      throw ToolFailure(Kind::precondition, door.shownPath(e) +
                                                " already exists. Ostrin never replaces or changes an existing file. "
                                                "Choose another name, or tell the user.");
    }
    base = parentPath(e);
    names = {ScopePlaces::lastComponentOf(e)};
  } else {
    const auto* missing = place.as<PathDoor::Place::Missing>();
    base = missing->folder;
    names = missing->names;
  }
  if (endingOf(names.back()).empty()) names.back() += ".txt";
  const std::string x = lowercasedASCII(endingOf(names.back()));
  if (WriteTextFileTool::endings().count(x) == 0) {
    std::string listed;
    for (const auto& ending : WriteTextFileTool::endings()) listed += (listed.empty() ? "." : ", .") + ending;
    throw ToolFailure(Kind::invalid, "write_text_file creates plain-text files only (" + listed + "), and ." + x +
                                         " is not one. Use one of those endings, or tell the user that kind of file "
                                         "cannot be written.");
  }
  const auto text = arguments.text("text");
  if (!text) throw ToolFailure(Kind::invalid, spec.name + " needs text. " + arguments.describeParameter("text"));
  const auto characters = static_cast<std::int64_t>(CharacterText(*text).count());
  if (characters > WriteTextFileTool::characterLimit) {
    throw ToolFailure(Kind::invalid, "The text is " + groupedDigits(characters) +
                                         " characters long. write_text_file writes at most " +
                                         groupedDigits(WriteTextFileTool::characterLimit) + ".");
  }
  if (names.size() > 1) {
    const std::string folder = PathDoor::joined(base, {names.front()});
    throw ToolFailure(Kind::precondition, "The folder " + door.shownPath(folder) +
                                              " does not exist. Create it first with make_folder, or put the file in "
                                              "a folder that exists. " +
                                              door.folderHint(base));
  }
  const std::string target = PathDoor::joined(base, names);
  struct stat facts {};
  if (::lstat(target.c_str(), &facts) == 0) {
    throw ToolFailure(Kind::precondition, door.shownPath(PathDoor::resolvedPath(target)) +
                                              " already exists. Ostrin never replaces or changes an existing file. "
                                              "Choose another name, or tell the user.");
  }
  std::vector<std::byte> data;
  for (const char c : *text) data.push_back(static_cast<std::byte>(c));
  data.push_back(std::byte{10});
  const std::string shown = door.shownPath(target);
  return {FileStep{FileStep::Write{target, std::move(data)}, Change::Kind::created, "Create the file " + shown,
                   "Created the file " + shown, std::nullopt},
          shown, characters};
}

}  // namespace

WriteTextFileTool::WriteTextFileTool()
    : spec_("write_text_file", "files",
            "Create one new plain-text or Markdown file holding the given text. It never replaces a file that exists.",
            "Write a text file",
            {ToolParameter{"path",
                           "Where the new file goes, as a path ending in its new name, e.g. Desktop/todo.txt. Its "
                           "folder must already exist",
                           ParameterRole::newPath, false, false, false, {}},
             ToolParameter{"text", "The words to put in the file, exactly as they should read", ParameterRole::text, false, false, false, {}}},
            {Effect::writes}, RiskTier::reversibleWrite, Provenance::personal, false) {}

WriteTextFileTool::~WriteTextFileTool() = default;

const std::set<std::string>& WriteTextFileTool::endings() {
  static const std::set<std::string> names{"txt", "text", "md", "markdown", "csv", "tsv", "json", "log"};
  return names;
}

std::vector<Change> WriteTextFileTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] { return FileSteps::planned({prepareWrite(call, context, spec_).step}); });
}

ToolResult WriteTextFileTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] {
    const PreparedWrite prepared = prepareWrite(call, context, spec_);
    auto ran = FileSteps::run({prepared.step}, context);
    ToolResult result;
    result.digest = "Created " + prepared.shown + " with " + groupedDigits(prepared.characters) + " " +
                    (prepared.characters == 1 ? "character" : "characters") + " of text.";
    result.changes = std::move(ran.changes);
    result.undo = std::move(ran.undo);
    return result;
  });
}

}  // namespace ostrin::tools
