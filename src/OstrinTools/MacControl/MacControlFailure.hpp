#pragma once
// Why an operation on the Mac did not happen, and the one rule that turns
// it into the failure a tool reports: the sentence names what was being done
// and, for a refusal, where the person allows it.

#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <exception>
#include <string>

namespace ostrin::tools {

class MacControlFailure : public std::exception {
 public:
  enum class Kind {
    // The system refused the control the operation needs; the text names
    // what must be allowed ("Accessibility", or the app to be controlled).
    notAllowed,
    // The operation cannot be done here as things are set up; the text is a
    // whole sentence for the person.
    notHere,
    // The system was asked and it did not work; the text ends the sentence
    // "macOS didn't <doing>: " and has its full stop.
    failed,
    // The person turned the change down; a whole sentence.
    declined,
  };

  MacControlFailure(Kind kind, std::string text) : kind(kind), text(std::move(text)) {}
  ~MacControlFailure() override;

  static MacControlFailure notAllowed(std::string text) { return {Kind::notAllowed, std::move(text)}; }
  static MacControlFailure notHere(std::string text) { return {Kind::notHere, std::move(text)}; }
  static MacControlFailure failed(std::string text) { return {Kind::failed, std::move(text)}; }
  static MacControlFailure declined(std::string text) { return {Kind::declined, std::move(text)}; }

  const char* what() const noexcept override;

  // The failure a tool reports; doing is a command with its first letter in
  // lower case: "empty the Trash", "lock the screen".
  ToolFailure toolFailure(const std::string& doing) const;

  bool operator==(const MacControlFailure& other) const { return kind == other.kind && text == other.text; }

  Kind kind;
  std::string text;
};

}  // namespace ostrin::tools
