#include "OstrinEngine/Judgement/TaskCompiling.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/DocumentSteps.hpp"
#include "OstrinEngine/Judgement/TextFileSteps.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>
#include <cctype>

namespace ostrin::engine {
namespace {

using CompiledAct = ReadTask::Act;

std::string compiledJoin(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

std::string compiledParent(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string compiledLastComponent(std::string path) {
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos || path == "/" ? path : path.substr(slash + 1);
}

std::string compiledLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A folder name made from the request's words is one path component, or none.
bool isOneComponent(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::shared_ptr<Tool> compiledTool(const RunDriver& driver, const std::string& name) {
  if (auto tool = driver.parts.tool(name)) return tool;
  std::string words = name;
  std::replace(words.begin(), words.end(), '_', ' ');
  throw Halt(Outcome::unable, "Ostrin has no tool here to " + words + ".");
}

Compiled makeFolderStep(const RunDriver& driver, const std::string& path, std::int64_t index) {
  return {compiledTool(driver, "make_folder"), ToolCall{"make_folder", {{"path", path}}}, index, std::nullopt};
}

std::size_t batchSize(const RunDriver& driver) {
  return static_cast<std::size_t>(std::max<std::int64_t>(driver.parts.limits.itemsPerStep, 1));
}

JSONValue pathsValue(std::vector<SelectedFile>::const_iterator from, std::vector<SelectedFile>::const_iterator to) {
  JSONValue::Array paths;
  for (auto file = from; file != to; ++file) paths.emplace_back(file->path);
  return paths;
}

const std::vector<std::pair<FileSelection::Kind, std::string>>& kindFolderNames() {
  using Kind = FileSelection::Kind;
  static const std::vector<std::pair<Kind, std::string>> names{
      {Kind::photo, "Photos"},          {Kind::image, "Images"},         {Kind::screenshot, "Screenshots"},
      {Kind::pdf, "PDFs"},              {Kind::document, "Documents"},   {Kind::note, "Notes"},
      {Kind::spreadsheet, "Spreadsheets"}, {Kind::presentation, "Presentations"}, {Kind::installer, "Installers"},
      {Kind::archive, "Archives"},      {Kind::video, "Videos"},         {Kind::audio, "Music"}};
  return names;
}

std::string approachVerb(CompiledAct act) {
  switch (act) {
    case CompiledAct::move: return "Move";
    case CompiledAct::copy: return "Copy";
    case CompiledAct::setAside: return "Delete";
    case CompiledAct::rename: return "Rename";
    case CompiledAct::makeFolder: return "Make a folder";
    case CompiledAct::write: return "Write a note";
    case CompiledAct::summarize: return "Summarize";
    case CompiledAct::compare: return "Compare";
    case CompiledAct::find: return "Find";
    case CompiledAct::answer: return "Answer";
  }
  return "";
}

std::vector<Compiled> moveOrCopy(RunDriver& driver, const ReadTask& task, std::int64_t index,
                                 const std::vector<SelectedFile>& files,
                                 std::map<std::int64_t, std::string>& destinations, std::set<std::string>& planned) {
  if (!task.destination || task.destination->is<Destination::Previous>())
    throw Halt(Outcome::unable, "The request does not say where the files go, so nothing was changed.");
  const World& world = *driver.parts.world;
  std::vector<Compiled> steps;
  std::string destination;
  bool isNew = false;
  if (task.destination->is<Destination::Folder>()) {
    destination = task.destination->as<Destination::Folder>().path;
  } else {
    const auto& made = task.destination->as<Destination::NewFolder>();
    const std::string parent =
        made.parent.value_or(Judgement::commonFolder(files).value_or(Judgement::defaultFolder(driver)));
    std::optional<std::string> name = made.name ? made.name : Judgement::newFolderName(task);
    if (name && !isOneComponent(*name)) name.reset();
    if (!name) throw Halt(Outcome::asked, Judgement::askNewFolderName(driver));
    destination = compiledJoin(parent, *name);
    if (!world.exists(destination) && !planned.contains(destination)) {
      planned.insert(destination);
      steps.push_back(makeFolderStep(driver, destination, index));
      isNew = true;
    }
  }
  destinations[index] = destination;

  const std::string canonicalDestination = world.canonicalPath(destination);
  std::vector<SelectedFile> kept;
  std::vector<std::string> alreadyThere;
  for (const auto& file : files) {
    if (world.canonicalPath(compiledParent(file.path)) != canonicalDestination) {
      kept.push_back(file);
    } else {
      // Already where the person wants it: left alone on purpose, so the
      // report does not count it as an item the run failed to act on, and
      // said, so a request with nothing left to do still gets an answer.
      driver.leftAlone.insert(world.canonicalPath(file.path));
      alreadyThere.push_back(file.name);
    }
  }
  if (!alreadyThere.empty()) {
    const std::string joined = TextPattern(" or ").replacingAll(orList(alreadyThere), " and ");
    driver.keptApart.push_back(joined + (alreadyThere.size() == 1 ? " was" : " were") + " already in " +
                               compiledLastComponent(destination) + ".");
  }

  if (!isNew) {
    std::vector<SelectedFile> clashes;
    for (const auto& file : kept)
      if (world.exists(compiledJoin(destination, file.name))) clashes.push_back(file);
    if (!clashes.empty() && clashes.size() < kept.size()) {
      std::vector<std::string> names;
      for (const auto& clash : clashes) {
        std::erase_if(kept, [&](const SelectedFile& file) { return file.path == clash.path; });
        driver.leftAlone.insert(world.canonicalPath(clash.path));
        names.push_back(clash.name);
      }
      const std::string joined = TextPattern(" or ").replacingAll(orList(names), " and ");
      const std::string folder = compiledLastComponent(destination);
      driver.keptApart.push_back(
          clashes.size() == 1
              ? joined + " stayed where it was: " + folder +
                    " already has a file with that name, and Ostrin never replaces one."
              : joined + " stayed where they were: " + folder +
                    " already has files with those names, and Ostrin never replaces one.");
    }
  }
  if (kept.empty()) return steps;

  const bool moving = task.act == CompiledAct::move;
  const std::string toolName = moving ? "move_files" : "copy_files";
  const auto tool = compiledTool(driver, toolName);
  const std::string shown = shortPath(driver, destination);
  const std::size_t size = batchSize(driver);
  for (std::size_t start = 0; start < kept.size(); start += size) {
    const auto from = kept.begin() + static_cast<std::ptrdiff_t>(start);
    const auto to = kept.begin() + static_cast<std::ptrdiff_t>(std::min(kept.size(), start + size));
    std::optional<std::vector<Change>> expected;
    // An approved step is held to what it showed; where the tool cannot list
    // its changes ahead (the folder or a file does not exist yet), they are
    // listed here.
    if (isNew || std::any_of(from, to, [&](const SelectedFile& file) { return !world.exists(file.path); })) {
      expected.emplace();
      for (auto file = from; file != to; ++file)
        expected->push_back(Change{UUID::random(), moving ? Change::Kind::moved : Change::Kind::copied,
                                   compiledJoin(destination, file->name), file->path,
                                   (moving ? "Move " : "Copy ") + file->name + " to " + shown,
                                   file->isFolder ? std::nullopt : std::optional<std::uint64_t>(file->bytes),
                                   std::nullopt, std::nullopt});
    }
    steps.push_back(Compiled{tool, ToolCall{toolName, {{"paths", pathsValue(from, to)}, {"to_folder", destination}}},
                             index, std::move(expected)});
  }
  return steps;
}

std::vector<Compiled> setAside(const RunDriver& driver, std::int64_t index, const std::vector<SelectedFile>& files) {
  if (files.empty()) return {};
  const auto tool = compiledTool(driver, "trash_items");
  std::vector<Compiled> steps;
  const std::size_t size = batchSize(driver);
  for (std::size_t start = 0; start < files.size(); start += size) {
    const auto from = files.begin() + static_cast<std::ptrdiff_t>(start);
    const auto to = files.begin() + static_cast<std::ptrdiff_t>(std::min(files.size(), start + size));
    steps.push_back(Compiled{tool, ToolCall{"trash_items", {{"paths", pathsValue(from, to)}}}, index, std::nullopt});
  }
  return steps;
}

}  // namespace

namespace Judgement {

std::vector<Compiled> compileTask(RunDriver& driver, const ReadTask& task, std::int64_t index,
                                  const std::vector<SelectedFile>& files, std::map<std::int64_t, std::string>& destinations,
                                  std::set<std::string>& planned) {
  switch (task.act) {
    case CompiledAct::move:
    case CompiledAct::copy:
      return moveOrCopy(driver, task, index, files, destinations, planned);
    case CompiledAct::setAside:
      return setAside(driver, index, files);
    case CompiledAct::rename:
      if (files.empty() || !task.newName) return {};
      return {Compiled{compiledTool(driver, "rename_item"),
                       ToolCall{"rename_item", {{"path", files.front().path}, {"new_name", *task.newName}}}, index,
                       std::nullopt}};
    case CompiledAct::makeFolder: {
      if (task.folders.empty()) throw Halt(Outcome::asked, askNewFolderName(driver));
      const std::string parent = task.folderPlace.value_or(defaultFolder(driver));
      std::vector<Compiled> steps;
      for (const auto& name : task.folders) {
        const std::string path = compiledJoin(parent, name);
        planned.insert(path);
        steps.push_back(makeFolderStep(driver, path, index));
      }
      return steps;
    }
    case CompiledAct::write: {
      if (!task.output) return {};
      if (task.listsItems)
        return writeStep(driver, task.output->name, task.output->parent, fileListing(driver, files, task),
                         "Files in " + folderWord(task) + ".txt", index, planned);
      return writeStep(driver, task.output->name, task.output->parent, task.text.value_or(""), "Note.txt", index,
                       planned);
    }
    case CompiledAct::summarize:
    case CompiledAct::compare:
    case CompiledAct::find:
    case CompiledAct::answer:
      return {};
  }
  return {};
}

std::vector<Compiled> readSteps(const RunDriver& driver, std::int64_t index, const ReadTask&,
                                const std::map<std::int64_t, std::vector<SelectedFile>>& found) {
  const auto entry = found.find(index);
  if (entry == found.end()) return {};
  const auto tool = driver.parts.tool("read_file");
  if (!tool) return {};
  std::vector<Compiled> steps;
  for (const auto& file : entry->second) {
    if (file.isFolder) continue;
    if (steps.size() == 6) break;
    steps.push_back(Compiled{tool, ToolCall{"read_file", {{"path", file.path}}}, index, std::nullopt});
  }
  return steps;
}

std::string planApproach(const std::vector<std::pair<std::int64_t, ReadTask>>& tasks,
                         const std::map<std::int64_t, std::vector<SelectedFile>>& found) {
  std::string line;
  for (const auto& [index, task] : tasks) {
    if (!line.empty()) line += "; ";
    line += approachVerb(task.act) + " " + itemsPhrase(task);
    if (const auto entry = found.find(index); entry != found.end())
      line += " (" + std::to_string(entry->second.size()) + ")";
  }
  return line;
}

std::string itemsPhrase(const ReadTask& task) {
  if (!task.items) {
    if (task.act == CompiledAct::makeFolder) {
      if (task.folders.empty()) return "a new folder";
      std::string names;
      for (const auto& name : task.folders) names += (names.empty() ? "" : " and ") + name;
      return names;
    }
    return task.output && task.output->name ? *task.output->name : "a new note";
  }
  const ItemWords& items = *task.items;
  std::string phrase = items.phrase.empty() ? items.label : items.phrase;
  if (compiledLower(phrase).starts_with("my ")) phrase.erase(0, 3);
  if (compiledLower(phrase).starts_with("the ")) phrase.erase(0, 4);
  if (items.placeFromContext && !items.selection.places.empty())
    phrase += " on the " + compiledLastComponent(items.selection.places.front());
  if (const auto listed = items.selection.among.size(); listed == 1)
    phrase = "the file listed";
  else if (listed > 1)
    phrase = "the " + std::to_string(listed) + " files listed";
  static const TextPattern ownWords(R"(\b(?:my|our)\b)", TextPattern::Case::insensitive);
  return ownWords.replacingAll(phrase, "your");
}

std::optional<std::string> commonFolder(const std::vector<SelectedFile>& files) {
  std::set<std::string> folders;
  for (const auto& file : files) folders.insert(compiledParent(file.path));
  if (folders.size() != 1) return std::nullopt;
  return *folders.begin();
}

std::optional<std::string> newFolderName(const ReadTask& task) {
  if (!task.items) return std::nullopt;
  const FileSelection& selection = task.items->selection;
  if (!selection.kinds.empty()) {
    for (const auto& [kind, name] : kindFolderNames())
      if (kind == selection.kinds.front()) return name;
  }
  if (selection.names.empty() || selection.names.front().empty()) return std::nullopt;
  std::string name = selection.names.front();
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  static const TextPattern oneWord(R"(\p{L}+)");
  if (oneWord.matchWhole(name) && compiledLower(task.items->phrase).find(compiledLower(name) + "s") != std::string::npos &&
      !name.ends_with('s'))
    name += "s";
  return name;
}

std::string askNewFolderName(RunDriver& driver) {
  const std::string question = "What should the new folder be called?";
  driver.followUp = FollowUp{question, driver.request, {FollowUp::Join{"name", " called ", {"called", "named"}, std::nullopt}}, {}};
  return question;
}

}  // namespace Judgement

}  // namespace ostrin::engine
