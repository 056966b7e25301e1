#pragma once
// A made-up home folder in a fresh temporary folder for the file tools'
// tests: files, folders and links made on request, a holding folder beside
// the home folder, and scopes over it. Removed with everything in it when the
// test ends.

#include "../Platform/TemporaryFolder.hpp"
#include "OstrinSpec/Tools/Scope.hpp"

#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ostrin::tools {

class FileTree {
 public:
  FileTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrin-tools-XXXXXX").string();
    root_ = std::filesystem::canonical(::mkdtemp(pattern.data())).string();
    home_ = root_ + "/ana";
    std::filesystem::create_directories(home_);
    std::filesystem::create_directories(holding());
  }
  ~FileTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  FileTree(const FileTree&) = delete;
  FileTree& operator=(const FileTree&) = delete;

  const std::string& root() const { return root_; }
  const std::string& home() const { return home_; }
  std::string holding() const { return root_ + "/Holding"; }
  // A path inside the home folder; an absolute one stays as it is.
  std::string operator/(const std::string& relative) const {
    return relative.starts_with('/') ? relative : home_ + "/" + relative;
  }

  // Desktop, Documents and Downloads, made when missing.
  Scope scope() const {
    return scopeWithRoots({folder("Desktop"), folder("Documents"), folder("Downloads")});
  }
  Scope scopeWithRoots(std::vector<std::string> roots) const { return Scope(home_, std::move(roots), {}, holding()); }

  std::string file(const std::string& relative, const std::string& contents = "") const {
    return ostrin::platform::writeFileAt(*this / relative, contents);
  }
  std::string folder(const std::string& relative) const {
    return ostrin::platform::makeFolderAt(*this / relative);
  }
  std::string link(const std::string& relative, const std::string& target) const {
    return ostrin::platform::makeLinkAt(*this / relative, target);
  }
  // Sets the item's change date, seconds since 1970.
  void changed(const std::string& relative, std::int64_t seconds) const {
    std::filesystem::last_write_time(*this / relative,
                                     std::filesystem::file_time_type::clock::from_sys(
                                         std::chrono::sys_seconds(std::chrono::seconds(seconds))));
  }
  // Records an opened or added date the way the attributes hold it; false
  // when the file system keeps no user attributes.
  bool dated(const std::string& relative, const char* attribute, std::int64_t seconds) const {
    char value[16] = {};
    std::memcpy(value, &seconds, 8);
    return ::setxattr((*this / relative).c_str(), attribute, value, sizeof value, 0) == 0;
  }

 private:
  std::string root_;
  std::string home_;
};

}  // namespace ostrin::tools
