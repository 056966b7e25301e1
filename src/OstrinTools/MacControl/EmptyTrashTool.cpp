#include "OstrinTools/MacControl/EmptyTrashTool.hpp"

#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"

namespace ostrin::tools {
namespace {

std::string countWords(std::int64_t items) { return items == 1 ? "1 item" : std::to_string(items) + " items"; }

}  // namespace

EmptyTrashTool::EmptyTrashTool(ToolSpec spec, std::shared_ptr<MacControl> control)
    : spec_(std::move(spec)), control_(std::move(control)) {}

EmptyTrashTool::~EmptyTrashTool() = default;

Change EmptyTrashTool::trashChange(std::int64_t items, std::optional<std::int64_t> bytes, bool done) {
  Change change;
  change.id = UUID::random();
  change.kind = Change::Kind::deleted;
  change.path = "system:trash";
  change.summary = std::string(done ? "Deleted " : "Delete ") + countWords(items) + " in the Trash for good";
  if (bytes) change.bytes = static_cast<std::uint64_t>(std::max<std::int64_t>(*bytes, 0));
  change.item = ItemReference{"system", "trash", "empty"};
  return change;
}

std::vector<Change> EmptyTrashTool::plan(const ToolCall&, const ToolContext&, std::stop_token) {
  const auto contents = control_->trashContents();
  if (!contents) {
    throw ToolFailure(ToolFailure::Kind::precondition,
                      "Ostrin couldn't read what's in the Trash, so it didn't empty it. Finder does it: Finder ▸ "
                      "Empty Trash.");
  }
  if (contents->items < 1) return {};
  return {trashChange(contents->items, contents->bytes, false)};
}

ToolResult EmptyTrashTool::run(const ToolCall&, const ToolContext&, std::stop_token) {
  const auto before = control_->trashContents();
  ToolResult result;
  if (!before || before->items < 1) {
    result.digest = "The Trash is empty already.";
    return result;
  }
  try {
    control_->emptyTrash();
  } catch (const MacControlFailure& failure) {
    throw failure.toolFailure("empty the Trash");
  }
  const auto after = control_->trashContents();
  // A Trash that cannot be read after emptying proves nothing was deleted,
  // so it is said as such rather than counted as what was there before.
  if (!after) {
    throw ToolFailure(ToolFailure::Kind::transient,
                      "Ostrin asked for the Trash to be emptied, but couldn't read the Trash afterwards, so it can't "
                      "tell whether the " +
                          countWords(before->items) + (before->items == 1 ? " is" : " are") +
                          " gone. Finder ▸ Empty Trash shows what's left.");
  }
  if (after->items > 0) {
    throw ToolFailure(ToolFailure::Kind::transient, countWords(after->items) +
                                                        " are still in the Trash: something kept them. Finder ▸ "
                                                        "Empty Trash shows why.");
  }
  result.digest = "Emptied the Trash: " + countWords(before->items) +
                  (before->bytes ? ", " + byteCount(*before->bytes) + "," : std::string()) + " deleted for good.";
  result.changes.push_back(trashChange(before->items, before->bytes, true));
  return result;
}

std::vector<std::string> EmptyTrashTool::verify(const std::vector<Change>&, const ToolContext&, std::stop_token) {
  const auto contents = control_->trashContents();
  if (!contents) return {"The Trash still holds items Ostrin can't count."};
  if (contents->items == 0) return {};
  return {"The Trash still holds " + countWords(contents->items) + "."};
}

}  // namespace ostrin::tools
