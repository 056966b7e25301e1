#pragma once
// The program's own launch arguments: "-sandbox DIR" runs the whole
// application on made-up data in that folder, "-OstrinOpenedForRoutines YES"
// marks a launch by the routines helper, "-OstrinAfterUpdate quiet|window" a
// relaunch after an update. Parsed once at launch; every other argument is
// ignored. A bad sandbox argument stops the program before anything is built.

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::kivo {

struct LaunchOptions {
  // Why the arguments cannot start the program; what() is the sentence shown.
  struct Problem : std::exception {
    enum class Kind { notASandbox, missingFolder };

    Problem(Kind kind, std::string sentence);
    const char* what() const noexcept override;
    bool operator==(const Problem& other) const { return kind == other.kind && sentence == other.sentence; }

    Kind kind;
    std::string sentence;
  };

  // The sandbox folder, standardised, without a trailing slash.
  std::optional<std::string> sandbox;
  bool openedForRoutines = false;
  bool quietAfterUpdate = false;
  bool afterUpdate = false;

  bool operator==(const LaunchOptions&) const = default;

  // The whole argument list, program path first. The sandbox check is this
  // computer's; throws Problem.
  static LaunchOptions parse(const std::vector<std::string>& arguments, const std::string& currentDirectory);
  // The same with the person's home (for a leading tilde) and the homes a
  // sandbox must keep away from given.
  static LaunchOptions parse(const std::vector<std::string>& arguments, const std::string& currentDirectory,
                             const std::string& userHome, const std::vector<std::string>& homes);

  // The folder a "-sandbox" value names: tilde expanded, made absolute from
  // the current directory, "." and ".." taken out; links are left alone.
  static std::string folderURL(const std::string& path, const std::string& currentDirectory,
                               const std::string& userHome);
};

}  // namespace ostrin::kivo
