#pragma once
// A fresh folder under the system's temporary folder, removed with everything
// in it when the test ends.

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

namespace ostrin::platform {

// Writes a file at a full path (making its folders) and returns the path.
inline std::string writeFileAt(const std::string& full, const std::string& contents = "") {
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  std::ofstream(full, std::ios::binary) << contents;
  return full;
}

// Makes a folder and those above it at a full path and returns the path.
inline std::string makeFolderAt(const std::string& full) {
  std::filesystem::create_directories(full);
  return full;
}

// Makes a symbolic link at a full path (making its folders) and returns the path.
inline std::string makeLinkAt(const std::string& full, const std::string& target) {
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  std::filesystem::create_symlink(target, full);
  return full;
}

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrin-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  // Writes a file (making its folders) and returns its path.
  std::string file(const std::string& relative, const std::string& contents = "") const {
    return writeFileAt(*this / relative, contents);
  }
  std::string folder(const std::string& relative) const {
    return makeFolderAt(*this / relative);
  }

 private:
  std::string path_;
};

inline std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ostrin::platform
