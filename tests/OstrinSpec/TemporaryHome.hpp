#pragma once
// A made-up home folder in a fresh temporary folder, with the allowed folders,
// hidden items, private places and links the path checks are tried on, and a
// holding folder beside it. Removed with everything in it when the test ends.

#include "../Platform/TemporaryFolder.hpp"
#include "OstrinSpec/Tools/Scope.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace ostrin {

class TemporaryHome {
 public:
  TemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrin-home-XXXXXX").string();
    root_ = std::filesystem::canonical(::mkdtemp(pattern.data())).string();
    // Others may look in, so that a check can run as an unprivileged user.
    std::filesystem::permissions(root_, std::filesystem::perms(0755));
    home_ = root_ + "/ana";
    folder("Desktop");
    folder("Downloads");
    file("Documents/report.pdf", "%PDF");
    file("Documents/notes.txt", "notes");
    file(".ssh/id_rsa", "secret key");
    file("Library/Keychains/login.keychain-db");
    file("Library/Mobile Documents/com~apple~CloudDocs/cloud.txt", "cloud");
    file("Library/Application Support/Example/data.txt");
    folder(root_ + "/Holding");
    file(root_ + "/Outside/file.txt", "outside");
  }
  ~TemporaryHome() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow,
                                   ignored);
    }
    std::filesystem::remove_all(root_, ignored);
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  const std::string& root() const { return root_; }
  const std::string& home() const { return home_; }
  std::string holding() const { return root_ + "/Holding"; }
  // A path inside the home folder; an absolute one stays as it is.
  std::string operator/(const std::string& relative) const {
    return relative.starts_with('/') ? relative : home_ + "/" + relative;
  }

  // The standard allowed folders: Desktop, Documents and Downloads.
  Scope scope() const { return scopeWithRoots({*this / "Desktop", *this / "Documents", *this / "Downloads"}); }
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

 private:
  std::string root_;
  std::string home_;
};

using platform::contentsOf;

// Runs body as an unprivileged user (nobody) in a child process when the
// tests run as root, who may look into any folder; otherwise runs it here.
// Returns what body returned.
inline std::string asUnprivilegedUser(const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  int pipe[2];
  if (::pipe(pipe) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string result = "could not become nobody";
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) result = body();
    [[maybe_unused]] const auto written = ::write(pipe[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string result;
  char buffer[512];
  ssize_t got = 0;
  while ((got = ::read(pipe[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe[0]);
  ::waitpid(child, nullptr, 0);
  return result;
}

}  // namespace ostrin
