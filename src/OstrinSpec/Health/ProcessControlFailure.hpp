#pragma once
// Why a process could not be moved into or out of background priority. It
// carries no sentence of its own: whoever catches it words the outcome.

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <variant>

namespace ostrin {

class ProcessControlFailure : public std::exception {
 public:
  // The process is no longer there, or no longer the same process.
  struct Gone {
    bool operator==(const Gone&) const = default;
  };
  // The process may not be acted on, or the system refused.
  struct NotAllowed {
    bool operator==(const NotAllowed&) const = default;
  };
  // The system reported another error, in its own words.
  struct Failed {
    std::string _0;
    bool operator==(const Failed&) const = default;
  };
  using Case = std::variant<Gone, NotAllowed, Failed>;

  explicit ProcessControlFailure(Case value) : value(std::move(value)) {}
  ~ProcessControlFailure() override;
  ProcessControlFailure(const ProcessControlFailure&) = default;
  ProcessControlFailure& operator=(const ProcessControlFailure&) = default;

  static ProcessControlFailure gone() { return ProcessControlFailure(Gone{}); }
  static ProcessControlFailure notAllowed() { return ProcessControlFailure(NotAllowed{}); }
  static ProcessControlFailure failed(std::string text) { return ProcessControlFailure(Failed{std::move(text)}); }

  const char* what() const noexcept override;

  bool operator==(const ProcessControlFailure& other) const { return value == other.value; }

  Case value;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ProcessControlFailure> {
  std::size_t operator()(const ostrin::ProcessControlFailure& value) const noexcept;
};
