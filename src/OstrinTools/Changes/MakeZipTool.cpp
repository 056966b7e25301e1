#include "OstrinTools/Changes/MakeZipTool.hpp"

#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/AsciiText.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Changes/FileSteps.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Changes/TrashBin.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "Platform/Documents/TextDecoding.hpp"
#include "Platform/Files/AnchoredFolders.hpp"
#include "Platform/Files/DesktopTrash.hpp"
#include "Platform/Files/FileOpening.hpp"
#include "Platform/Files/ItemTrees.hpp"
#include "Platform/Files/ZipWriter.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <set>

namespace ostrin::tools {
namespace {

using Kind = ToolFailure::Kind;

std::string stemOf(const std::string& name) {
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool isFolder(const std::string& path) {
  struct stat facts {};
  return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

// The support folder, where this program keeps its own data.
std::string supportFolder() {
  const std::string trash = platform::DesktopTrash::homeTrashFolder();
  return PathDoor::normalize(trash.substr(0, trash.size() - std::string("/Trash").size()) + "/Ostrin");
}

// The entries of one archive, gathered by walking the items.
class Gathering {
 public:
  Gathering(platform::ZipWriter& writer, const PathDoor& door, std::vector<std::string> kept)
      : writer_(writer), door_(door), keptOut_(std::move(kept)) {}

  // Adds the item at path under the entry name; a folder with what it holds.
  void add(const std::string& path, const std::string& name, bool followTop) {
    if (isKeptOut(path)) return;
    struct stat facts {};
    const int found = followTop ? ::stat(path.c_str(), &facts) : ::lstat(path.c_str(), &facts);
    if (found != 0) throw failed(errno, path);
    const std::string real = followTop ? PathDoor::normalize(path) : path;
    count();
    if (S_ISLNK(facts.st_mode)) return addLink(real, name, facts);
    if (S_ISREG(facts.st_mode)) return addFile(real, name, facts);
    if (!S_ISDIR(facts.st_mode)) return leftOut_.push_back(real);
    ++packed_;
    writer_.addFolder(name, facts.st_mode & 07777U, facts.st_mtime);
    // The folder itself is opened from its root, so that a root can be zipped too.
    const platform::AnchoredFolder folder = platform::openFolder(door_.roots, real);
    if (folder.error != 0) throw failed(folder.error, real);
    std::optional<ToolFailure> failure;
    platform::walkBelow(folder.folder.get(), ".", [&](const std::string& relative, const struct stat& entry) {
      const std::string full = real + "/" + relative;
      if (isKeptOut(full)) return platform::WalkStep::skipBelow;
      try {
        count();
      } catch (const ToolFailure& tooMany) {
        failure = tooMany;
        return platform::WalkStep::stop;
      }
      const std::string entryName = name + "/" + relative;
      if (S_ISDIR(entry.st_mode)) {
        ++packed_;
        writer_.addFolder(entryName, entry.st_mode & 07777U, entry.st_mtime);
      } else if (S_ISLNK(entry.st_mode)) {
        addLink(full, entryName, entry);
      } else if (S_ISREG(entry.st_mode)) {
        addFile(full, entryName, entry);
      } else {
        leftOut_.push_back(full);
      }
      return platform::WalkStep::goOn;
    });
    if (failure) throw *failure;
  }

  // How many files, folders and links went in.
  std::int64_t packed() const { return packed_; }
  // The FIFOs, sockets and devices met, which no archive holds.
  const std::vector<std::string>& leftOut() const { return leftOut_; }

 private:
  bool isKeptOut(const std::string& path) const {
    if (door_.isPrivatePlace(path)) return true;
    return std::any_of(keptOut_.begin(), keptOut_.end(),
                       [&](const std::string& place) { return platform::liesWithin(path, place); });
  }

  void count() {
    if (++entries_ <= MakeZipTool::entryLimit) return;
    throw ToolFailure(Kind::refused, "That is more than " + groupedDigits(MakeZipTool::entryLimit) +
                                         " items to zip, more than Ostrin zips in one go. In Finder, select it, then "
                                         "choose Compress in the right-click menu.");
  }

  static ToolFailure failed(int error, const std::string& path) {
    return toolFailure(FileMoves::errnoError(error, path), "zip " + ScopePlaces::lastComponentOf(path));
  }

  void addLink(const std::string& path, const std::string& name, const struct stat& facts) {
    std::string target(static_cast<std::size_t>(facts.st_size) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) throw failed(length < 0 ? errno : EAGAIN, path);
    target.resize(static_cast<std::size_t>(length));
    ++packed_;
    writer_.addLink(name, target, facts.st_mtime);
  }

  void addFile(const std::string& path, const std::string& name, const struct stat& facts) {
    ++packed_;
    const std::vector<std::string> anchors = door_.roots;
    writer_.addFile(
        name,
        [anchors, path]() {
          const platform::AnchoredFolder parent = platform::openParent(anchors, path);
          if (parent.error != 0) return platform::FileDescriptor();
          platform::FileDescriptor file(
              ::openat(parent.folder.get(), parent.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
          struct stat opened {};
          if (!file.isOpen() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
            return platform::FileDescriptor();
          }
          // Back to blocking reads, now that it is known not to be a FIFO.
          ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
          return file;
        },
        facts.st_mode & 07777U, facts.st_mtime);
  }

  platform::ZipWriter& writer_;
  const PathDoor& door_;
  std::vector<std::string> keptOut_;
  std::int64_t entries_ = 0;
  std::int64_t packed_ = 0;
  std::vector<std::string> leftOut_;
};

// A private folder of this run's own beside the archive's place, so that the
// archive is written on the disk it is meant for and only renamed into
// place; removed with what it holds when the run ends.
class WorkFolder {
 public:
  WorkFolder(const std::vector<std::string>& anchors, const std::string& beside) {
    platform::AnchoredFolder folder = platform::openFolder(anchors, beside);
    if (folder.error != 0) throw FileMoves::errnoError(folder.error, beside);
    const std::string name = ".ostrin-zip-" + UUID::random().text();
    if (::mkdirat(folder.folder.get(), name.c_str(), 0700) != 0) throw FileMoves::errnoError(errno, beside);
    holder_ = std::move(folder.folder);
    name_ = name;
    path_ = childPath(beside, name);
  }
  ~WorkFolder() { platform::removeItem(holder_.get(), name_); }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  platform::FileDescriptor holder_;
  std::string name_;
  std::string path_;
};

bool startsLikeAZip(const std::string& path) {
  const platform::Opened opened = platform::openToRead(path);
  if (opened.error != 0) return false;
  std::array<char, 2> head{};
  ssize_t got = 0;
  do {
    got = ::read(opened.descriptor.get(), head.data(), head.size());
  } while (got < 0 && errno == EINTR);
  return got == 2 && head[0] == 'P' && head[1] == 'K';
}

// The sentence naming what no archive can hold; names that are not valid
// text are counted, never shown.
std::string leftOutWords(const std::vector<std::string>& leftOut, const PathDoor& door) {
  std::vector<std::string> shown;
  for (const auto& path : leftOut) {
    if (platform::isValidUTF8(path)) shown.push_back(door.shownPath(path));
  }
  const auto unnamed = static_cast<std::int64_t>(leftOut.size() - shown.size());
  std::string words = leftOut.size() == 1
                          ? "1 item was left out because it is not a file, a folder or a link"
                          : groupedDigits(static_cast<std::int64_t>(leftOut.size())) +
                                " items were left out because they are not files, folders or links";
  if (!shown.empty()) words += ": " + namesWithMore(shown, 6);
  words += ".";
  if (unnamed > 0 && !shown.empty()) {
    words += " " + groupedDigits(unnamed) + " of them " + (unnamed == 1 ? "has a name" : "have names") +
             " that " + (unnamed == 1 ? "is" : "are") + " not valid text.";
  }
  return words;
}

}  // namespace

MakeZipTool::MakeZipTool(CloudFiles cloud)
    : cloud(std::move(cloud)),
      spec_(toolName, "files",
            "Make a ZIP archive of a folder or of files, as Finder's Compress does. The items stay as they are.",
            "Make a ZIP",
            {ToolParameter{"paths",
                           "The folder or the files to zip, each as a path ending in its own name, e.g. "
                           "Desktop/Quorvane Handover",
                           ParameterRole::existingItem, false, true, false, {}},
             ToolParameter{"path",
                           "Where the archive goes, as a path ending in its name, e.g. Desktop/Quorvane Handover.zip",
                           ParameterRole::newPath, false, false, false, {}}},
            {Effect::writes}, RiskTier::reversibleWrite, Provenance::personal, true, {"zip", "compress"}) {}

MakeZipTool::~MakeZipTool() = default;

std::uint64_t MakeZipTool::itemBytes(const std::string& path) {
  struct stat facts {};
  if (::stat(path.c_str(), &facts) != 0) return 0;
  if (!S_ISDIR(facts.st_mode)) {
    struct stat own {};
    return ::lstat(path.c_str(), &own) == 0 && own.st_size > 0 ? static_cast<std::uint64_t>(own.st_size) : 0;
  }
  const std::string real = PathDoor::normalize(path);
  const platform::AnchoredFolder parent = platform::openParent({}, real);
  if (parent.error != 0) return 0;
  std::uint64_t total = 0;
  platform::walkBelow(parent.folder.get(), parent.name, [&](const std::string&, const struct stat& entry) {
    if (entry.st_size > 0 && !S_ISDIR(entry.st_mode)) total += static_cast<std::uint64_t>(entry.st_size);
    return platform::WalkStep::goOn;
  });
  return total;
}

MakeZipTool::Plan MakeZipTool::makePlan(const ToolCall& call, const ToolContext& context) const {
  const PathDoor door(context.scope);
  const Arguments arguments(call, spec_);
  const auto paths = arguments.texts("paths");
  Plan plan;
  for (const auto& path : paths) {
    plan.items.push_back(door.existingItem(path, PathDoor::Want::item));
    const auto& item = plan.items.back();
    cloud.refusePlaceholders(item.path, item.isFolder, item.isLink, door, "Zipping");
  }
  auto name = arguments.text("path");
  if (!name) throw ToolFailure(Kind::invalid, std::string(toolName) + " needs path. " + arguments.describeParameter("path"));
  if (!lowercasedASCII(*name).ends_with(".zip")) *name += ".zip";
  const PathDoor::Place place = door.newItemPath(*name);
  if (const auto* existing = place.as<PathDoor::Place::Existing>()) {
    throw ToolFailure(Kind::precondition, door.shownPath(existing->item.path) +
                                              " already exists, so the archive cannot take that name. Choose another "
                                              "name.");
  }
  const auto* missing = place.as<PathDoor::Place::Missing>();
  if (missing->names.size() > 1) throw ToolFailure(Kind::invalid, "The archive goes into a folder that is already there.");
  plan.target = PathDoor::joined(missing->folder, missing->names);
  std::uint64_t total = 0;
  for (const auto& item : plan.items) total += itemBytes(item.path);
  if (total > byteLimit) {
    throw ToolFailure(Kind::refused, "That is " + byteCount(static_cast<std::int64_t>(total)) +
                                         " to zip, more than Ostrin zips in one go (" +
                                         byteCount(static_cast<std::int64_t>(byteLimit)) +
                                         "). In Finder, select it, then choose Compress in the right-click menu.");
  }
  const std::string label = plan.items.size() == 1 ? ScopePlaces::lastComponentOf(plan.items.front().path)
                                                   : std::to_string(plan.items.size()) + " items";
  plan.will = "Make " + ScopePlaces::lastComponentOf(plan.target) + " from " + label;
  plan.did = "Made " + door.shownPath(plan.target) + " from " + label;
  return plan;
}

std::string MakeZipTool::pack(const std::vector<PathDoorItem>& items, const std::string& archivePath,
                              const std::string& archiveName, const PathDoor& door, const std::string& workFolder) {
  try {
    platform::ZipWriter writer(archivePath);
    Gathering gathering(writer, door, {door.holding, supportFolder(), workFolder});
    if (items.size() == 1 && isFolder(items.front().path)) {
      gathering.add(items.front().path, ScopePlaces::lastComponentOf(PathDoor::normalize(items.front().path)), true);
    } else {
      const std::string top = stemOf(archiveName);
      writer.addFolder(top, 0755, std::time(nullptr));
      std::set<std::string> taken;
      for (const auto& item : items) {
        const std::string name = ScopePlaces::lastComponentOf(item.path);
        std::string chosen = name;
        for (int n = 2; taken.count(lowercasedASCII(chosen)) != 0; ++n) chosen = TrashBin::candidateName(name, n);
        taken.insert(lowercasedASCII(chosen));
        gathering.add(item.path, top + "/" + chosen, false);
      }
    }
    const std::string leftOut = gathering.leftOut().empty() ? "" : leftOutWords(gathering.leftOut(), door);
    if (gathering.packed() == 0) {
      throw ToolFailure(Kind::precondition, "There is nothing to zip, so no archive was made." +
                                                (leftOut.empty() ? "" : " " + leftOut));
    }
    if (const auto problem = writer.finish()) {
      throw ToolFailure(Kind::transient, "The ZIP could not be made: " + *problem + ".");
    }
    if (!startsLikeAZip(archivePath)) throw ToolFailure(Kind::transient, "The ZIP could not be made.");
    return leftOut;
  } catch (const ToolFailure&) {
    throw;
  } catch (const std::exception& error) {
    throw toolFailure(error, "make the ZIP");
  }
}

std::vector<Change> MakeZipTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] {
    const Plan plan = makePlan(call, context);
    Change change;
    change.id = UUID::random();
    change.kind = Change::Kind::created;
    change.path = plan.target;
    change.summary = plan.will;
    return std::vector<Change>{change};
  });
}

ToolResult MakeZipTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] {
    const Plan plan = makePlan(call, context);
    const FileMoves moves = FileMoves::within(context.scope);
    const WorkFolder work(moves.anchors, parentPath(plan.target));
    // A short name while it is written: the writer's own temporary name adds
    // to it, and an archive's name may already be as long as a name can be.
    const std::string made = childPath(work.path(), "archive.zip");
    const std::string leftOut =
        pack(plan.items, made, ScopePlaces::lastComponentOf(plan.target), PathDoor(context.scope), work.path());
    struct stat facts {};
    const std::optional<std::uint64_t> bytes =
        ::lstat(made.c_str(), &facts) == 0 ? std::optional<std::uint64_t>(facts.st_size) : std::nullopt;
    // Renamed into place exclusively: never over an item that appeared there
    // after the plan looked.
    if (const int error = moves.renamed(made, plan.target); error != 0) {
      const ToolFailure failure = toolFailure(FileMoves::errnoError(error, plan.target),
                                              "m" + plan.will.substr(1));
      throw ToolFailure(failure.kind, failure.message + " Nothing was changed.");
    }
    Change change;
    change.id = UUID::random();
    change.kind = Change::Kind::created;
    change.path = plan.target;
    change.summary = plan.did;
    change.bytes = bytes;
    ToolResult result;
    result.digest = plan.did + "." + (leftOut.empty() ? "" : " " + leftOut);
    result.changes = {change};
    result.undo = {UndoStep{UndoStep::Remove{plan.target}}};
    return result;
  });
}

}  // namespace ostrin::tools
