#pragma once
// The error of the assembly: a support folder (or a folder in it) that is
// refused or cannot be made, or options that contradict each other and a
// folder refused as a sandbox. Each case has one text for the person.

#include <stdexcept>
#include <string>
#include <variant>

namespace ostrin::live {

class Failure : public std::exception {
 public:
  struct CannotPrepare {
    std::string path;
    std::string reason;
    bool operator==(const CannotPrepare&) const = default;
  };
  struct NotASandbox {
    std::string message;
    bool operator==(const NotASandbox&) const = default;
  };

  static Failure cannotPrepare(std::string path, std::string reason);
  static Failure notASandbox(std::string message);

  const std::variant<CannotPrepare, NotASandbox>& value() const { return value_; }
  // "Ostrin could not set up PATH: REASON", or the sandbox message itself.
  const std::string& errorDescription() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

  bool operator==(const Failure& other) const { return value_ == other.value_; }

 private:
  explicit Failure(std::variant<CannotPrepare, NotASandbox> value);
  std::variant<CannotPrepare, NotASandbox> value_;
  std::string description_;
};

}  // namespace ostrin::live
