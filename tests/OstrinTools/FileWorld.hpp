#pragma once
// A made-up home folder in a fresh temporary folder for the file tools: the
// allowed folders Desktop, Documents and Downloads, a holding folder, a trash
// folder of the scope's own, and a desktop trash of its own (XDG_DATA_HOME
// points into the world while it lives). Snapshots of a tree compare names,
// kinds, modes, contents and link targets, so a test can say "exactly as it
// was". Removed with everything in it when the test ends.

#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Tools/ToolContext.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace ostrin::tools {

namespace fs = std::filesystem;

inline std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry below a folder with its kind, mode and contents or target.
inline std::map<std::string, std::string> snapshot(const std::string& root) {
  std::map<std::string, std::string> entries;
  std::error_code ignored;
  if (!fs::exists(root)) return entries;
  for (auto it = fs::recursive_directory_iterator(root, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    struct stat facts {};
    ::lstat(it->path().c_str(), &facts);
    std::string described = std::to_string(facts.st_mode);
    if (S_ISLNK(facts.st_mode)) described += " -> " + fs::read_symlink(it->path()).string();
    else if (S_ISREG(facts.st_mode)) described += " " + contentsOf(it->path().string());
    // Lexical, so that a link is listed under its own name, not its target's.
    entries[it->path().lexically_relative(root).string()] = described;
  }
  return entries;
}

class FileWorld {
 public:
  FileWorld() {
    std::string pattern = (fs::temp_directory_path() / "ostrin-files-XXXXXX").string();
    root_ = fs::canonical(::mkdtemp(pattern.data())).string();
    home_ = root_ + "/ana";
    for (const char* name : {"Desktop", "Documents", "Downloads"}) fs::create_directories(home_ + "/" + name);
    fs::create_directories(root_ + "/Holding");
    const char* data = std::getenv("XDG_DATA_HOME");
    savedDataHome_ = data ? std::optional<std::string>(data) : std::nullopt;
    ::setenv("XDG_DATA_HOME", (root_ + "/Data").c_str(), 1);
  }
  ~FileWorld() {
    if (savedDataHome_) ::setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  FileWorld(const FileWorld&) = delete;
  FileWorld& operator=(const FileWorld&) = delete;

  const std::string& root() const { return root_; }
  const std::string& home() const { return home_; }
  std::string holding() const { return root_ + "/Holding"; }
  std::string standInTrash() const { return root_ + "/Holding/Trash"; }
  std::string desktopTrash() const { return root_ + "/Data/Trash"; }
  std::string operator/(const std::string& relative) const {
    return relative.starts_with('/') ? relative : home_ + "/" + relative;
  }

  Scope scope(bool desktopTrash = false) const {
    const auto trash = desktopTrash ? Scope::Trash{Scope::Trash::Mac{}}
                                    : Scope::Trash{Scope::Trash::StandIn{standInTrash()}};
    return Scope(home_, {*this / "Desktop", *this / "Documents", *this / "Downloads"}, {}, holding(), trash);
  }
  ToolContext context(bool desktopTrash = false) const { return ToolContext(UUID::random(), scope(desktopTrash)); }

  std::string file(const std::string& relative, const std::string& contents = "") const {
    const std::string full = *this / relative;
    fs::create_directories(fs::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << contents;
    return full;
  }
  std::string folder(const std::string& relative) const {
    const std::string full = *this / relative;
    fs::create_directories(full);
    return full;
  }
  std::string link(const std::string& relative, const std::string& target) const {
    const std::string full = *this / relative;
    fs::create_directories(fs::path(full).parent_path());
    fs::create_symlink(target, full);
    return full;
  }
  bool exists(const std::string& relative) const { return fs::exists(fs::symlink_status(*this / relative)); }

  // The home folder's tree, the holding folder and the trashes left out.
  std::map<std::string, std::string> tree() const { return snapshot(home_); }

 private:
  std::string root_;
  std::string home_;
  std::optional<std::string> savedDataHome_;
};

}  // namespace ostrin::tools
