#include "OstrinSpec/Tools/UndoError.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

#include <algorithm>
#include <utility>

namespace ostrin {
namespace {

// The failures without repeats, in the order they first appear, as one text.
std::string failureList(const std::vector<std::string>& failures) {
  std::vector<std::string_view> distinct;
  std::string text;
  for (const auto& failure : failures) {
    if (std::find(distinct.begin(), distinct.end(), failure) != distinct.end()) continue;
    if (!distinct.empty()) text += " ";
    distinct.push_back(failure);
    text += failure;
  }
  return text;
}

std::string describe(UndoError::Reason reason, std::size_t restored, const std::vector<std::string>& failures) {
  const bool onlyTrashEmptied =
      restored == 0 && !failures.empty() &&
      std::all_of(failures.begin(), failures.end(), [](const std::string& f) { return f == UndoError::trashEmptied; });
  if (onlyTrashEmptied) return std::string(UndoError::trashEmptied);

  const std::string list = failureList(failures);
  switch (reason) {
    case UndoError::Reason::runStillActive: return "Ostrin is still working on this request. Stop it, then undo.";
    case UndoError::Reason::beingPutBack:
      return "Ostrin is already putting this request back. Wait for that to finish.";
    case UndoError::Reason::noRecord:
      // Judged on the text, so that blank failure sentences never make an empty description.
      if (list.empty()) return "Ostrin has no record of what that request changed, so nothing was put back.";
      return list;
    case UndoError::Reason::incomplete: {
      const std::string putBack = restored == 0   ? "Nothing was put back"
                                  : restored == 1 ? "Put back 1 item"
                                                  : "Put back " + std::to_string(restored) + " items";
      const std::string notPutBack = failures.size() == 1
                                         ? "1 change could not be put back"
                                         : std::to_string(failures.size()) + " changes could not be put back";
      if (list.empty()) return putBack + ". " + notPutBack + ".";
      return putBack + ". " + notPutBack + ": " + list;
    }
  }
  return list;
}

}  // namespace

UndoError::UndoError(Reason reason, std::vector<Change> restored, std::vector<std::string> failures)
    : reason_(reason),
      restored_(std::move(restored)),
      failures_(std::move(failures)),
      description_(describe(reason_, restored_.size(), failures_)) {}

}  // namespace ostrin

std::size_t std::hash<ostrin::UndoError>::operator()(const ostrin::UndoError& value) const noexcept {
  return ostrin::hashFields(value.reason(), value.restored(), value.failures());
}
