#pragma once
// A fresh folder on another file system than the one a test works on, for the
// paths that copy and remove across disks; removed with everything in it when
// the test ends. The test run names where to make it in
// OSTRIN_TEST_OTHER_DISK (scripts/test gives it a second disk every time); a
// test binary started by hand falls back to /dev/shm, a tmpfs on most
// machines.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <stdlib.h>

namespace ostrin::platform {

class OtherDiskFolder {
 public:
  // near: a folder on the disk the test works on.
  explicit OtherDiskFolder(const std::string& near) {
    const char* named = std::getenv("OSTRIN_TEST_OTHER_DISK");
    const std::string base = named != nullptr && *named != '\0' ? named : "/dev/shm";
    struct stat here {};
    struct stat there {};
    if (::stat(near.c_str(), &here) != 0 || ::stat(base.c_str(), &there) != 0) {
      problem_ = "no second disk: " + base + " cannot be read";
      return;
    }
    if (here.st_dev == there.st_dev) {
      problem_ = "no second disk: " + base + " is on the same file system as " + near;
      return;
    }
    std::string pattern = base + "/ostrin-other-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      problem_ = "no second disk: no folder can be made in " + base;
      return;
    }
    path_ = pattern;
  }
  ~OtherDiskFolder() {
    std::error_code ignored;
    if (path_) std::filesystem::remove_all(*path_, ignored);
  }
  OtherDiskFolder(const OtherDiskFolder&) = delete;
  OtherDiskFolder& operator=(const OtherDiskFolder&) = delete;

  const std::optional<std::string>& path() const { return path_; }
  // Why there is no folder, said so that whoever runs the tests can mend it.
  std::string problem() const {
    return problem_ + " (set OSTRIN_TEST_OTHER_DISK to a folder on another file system)";
  }

 private:
  std::optional<std::string> path_;
  std::string problem_;
};

}  // namespace ostrin::platform

// Ends the test when there is no second disk: a skip on a developer's machine,
// a failure in CI (CI set), where the cross-disk paths must run every time.
#define OSTRIN_NEEDS_OTHER_DISK(folder)                  \
  if (!(folder).path()) {                                \
    if (std::getenv("CI") != nullptr) {                  \
      FAIL() << (folder).problem();                      \
    } else {                                             \
      GTEST_SKIP() << (folder).problem();                \
    }                                                    \
  }
