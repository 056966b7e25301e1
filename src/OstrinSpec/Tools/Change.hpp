#pragma once
// One change made or planned by a tool, in words the person reads and in the
// fields that approvals, receipts and undo need. Stored in receipts and undo
// journals, so its JSON form is fixed.

#include "OstrinSpec/Tools/ItemReference.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace ostrin {

struct Change {
  enum class Kind {
    created, moved, renamed, copied, trashed, modified, opened, launched, quit, setting, sent, deleted, acted
  };

  UUID id;
  Kind kind = Kind::created;
  // A file's absolute path after the change; for other domains a text that
  // names the item and does not begin with "/" ("system:awake").
  std::string path;
  // Where the item was before a move or rename.
  std::optional<std::string> from;
  // The sentence shown to the person.
  std::string summary;
  std::optional<std::uint64_t> bytes;
  // The domain item changed, when it is not a file.
  std::optional<ItemReference> item;
  std::optional<bool> isFolder;

  // Whether a change of this kind can be put back; the engine judges whether
  // a whole run can be undone by the same set.
  static bool isUndoable(Kind kind);
  // For a created change whether it made a folder (none when unknown); false otherwise.
  std::optional<bool> madeFolder() const;
  // A file moved to the Trash, as opposed to an item trashed inside an app.
  bool isFileTrash() const;

  bool operator==(const Change&) const = default;
};

template <>
struct RawValues<Change::Kind> {
  static constexpr std::array<std::string_view, 13> texts{"created",  "moved",   "renamed", "copied", "trashed",
                                                          "modified", "opened",  "launched", "quit",  "setting",
                                                          "sent",     "deleted", "acted"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const Change& value);
void decode(const Decoder& decoder, Change& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::Change> {
  std::size_t operator()(const ostrin::Change& value) const noexcept;
};
