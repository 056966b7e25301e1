#pragma once
// The failure of putting a run back: why it was not put back in full, what
// was, and a sentence for each change that was not. Its description is the
// sentence the person reads. Lives only in memory.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

class UndoError : public std::exception {
 public:
  // beingPutBack: another undo of the same run, in this process or another,
  // is putting it back now.
  enum class Reason { runStillActive, incomplete, noRecord, beingPutBack };

  // The shared sentence for changes that went with an emptied Trash.
  static constexpr std::string_view trashEmptied =
      "The Trash has been emptied since, so those files can't be put back.";

  UndoError(Reason reason, std::vector<Change> restored, std::vector<std::string> failures);

  Reason reason() const { return reason_; }
  // The changes that were put back.
  const std::vector<Change>& restored() const { return restored_; }
  // One sentence for each change that was not.
  const std::vector<std::string>& failures() const { return failures_; }

  const std::string& description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

  bool operator==(const UndoError& other) const {
    return reason_ == other.reason_ && restored_ == other.restored_ && failures_ == other.failures_;
  }

 private:
  Reason reason_;
  std::vector<Change> restored_;
  std::vector<std::string> failures_;
  std::string description_;
};

template <>
struct RawValues<UndoError::Reason> {
  static constexpr std::array<std::string_view, 4> texts{"runStillActive", "incomplete", "noRecord", "beingPutBack"};
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::UndoError> {
  std::size_t operator()(const ostrin::UndoError& value) const noexcept;
};
