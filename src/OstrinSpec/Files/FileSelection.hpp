#pragma once
// Which files a request names: where to look, what the files are, what their
// names and texts say, which dates bound them, what to leave out and which of
// the matches to take. Request readers build it; the file selector resolves
// it into the files it found.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {

struct FileSelection {
  // The kinds of file a request can name; which files belong to which is the
  // file selector's decision.
  enum class Kind {
    photo,
    image,
    screenshot,
    pdf,
    document,
    note,
    spreadsheet,
    presentation,
    installer,
    archive,
    video,
    audio,
    folder,
  };

  // Which date of a file a limit applies to.
  enum class DateField {
    // When it came into its folder: the later of its added date and its
    // last content change.
    arrived,
    // When its contents last changed.
    changed,
    // When it was last opened.
    opened,
    // The latest of its added, changed and opened dates.
    touched,
  };

  struct DateLimit {
    // On or after this instant.
    std::optional<Date> since;
    // Strictly before this instant.
    std::optional<Date> before;
    DateField field = DateField::arrived;
    // The request's own words for the limit.
    std::string phrase;

    bool operator==(const DateLimit&) const = default;
  };

  // Which of the matching files to take. A count below 1 counts as 0.
  struct Pick {
    struct All {
      bool operator==(const All&) const = default;
    };
    struct Newest {
      std::int64_t count = 0;
      bool operator==(const Newest&) const = default;
    };
    struct Oldest {
      std::int64_t count = 0;
      bool operator==(const Oldest&) const = default;
    };
    struct Largest {
      std::int64_t count = 0;
      bool operator==(const Largest&) const = default;
    };
    struct Smallest {
      std::int64_t count = 0;
      bool operator==(const Smallest&) const = default;
    };
    // Every match except the count newest.
    struct AllButNewest {
      std::int64_t count = 0;
      bool operator==(const AllButNewest&) const = default;
    };
    // Every match except the count oldest.
    struct AllButOldest {
      std::int64_t count = 0;
      bool operator==(const AllButOldest&) const = default;
    };

    std::variant<All, Newest, Oldest, Largest, Smallest, AllButNewest, AllButOldest> pick;

    template <class Case>
    bool is() const {
      return std::holds_alternative<Case>(pick);
    }
    template <class Case>
    const Case* as() const {
      return std::get_if<Case>(&pick);
    }

    bool operator==(const Pick&) const = default;
  };

  // What to leave out.
  struct Leave {
    std::vector<Kind> kinds;
    std::vector<std::string> extensions;
    // Name phrases, matched as the selection's names are.
    std::vector<std::string> names;
    std::vector<std::string> paths;

    // Names no kinds, no extensions, no names and no paths.
    bool isEmpty() const { return kinds.empty() && extensions.empty() && names.empty() && paths.empty(); }
    // Appends each given element the rule lacks, in the order given; nothing
    // is removed or reordered.
    void formUnion(const std::vector<Kind>& kinds, const std::vector<std::string>& extensions,
                   const std::vector<std::string>& names, const std::vector<std::string>& paths);
    // This rule without what the other holds; order and repeats kept.
    Leave subtracting(const Leave& other) const;

    bool operator==(const Leave&) const = default;
  };

  // The folders to look in, as the request named them; empty for the
  // selector's default places.
  std::vector<std::string> places;
  // Look into subfolders at any depth.
  bool deep = false;
  // A file must be of one of these kinds; empty for any.
  std::vector<Kind> kinds;
  // Extensions without the dot; empty for any.
  std::vector<std::string> extensions;
  // Name phrases; a name must match one (nameWordMatches or isNamePhrase).
  std::vector<std::string> names;
  // Whole file names, letter case ignored.
  std::vector<std::string> exactNames;
  // Words the file's text must mention.
  std::vector<std::string> mentions;
  std::optional<DateLimit> date;
  // A file whose copies (same contents) are wanted.
  std::optional<std::string> copiesOf;
  Leave leave;
  Pick pick;
  // Explicit paths to choose from; when given, no place is searched.
  std::vector<std::string> among;
  // Folders themselves may be among the results.
  bool withFolders = false;

  // Names files by more than where to look: places, depth, leave-out rules,
  // the pick and folders alone do not narrow.
  bool narrows() const;

  bool operator==(const FileSelection&) const = default;
};

template <>
struct RawValues<FileSelection::Kind> {
  static constexpr std::array<std::string_view, 13> texts{
      "photo",        "image",     "screenshot", "pdf",   "document", "note",  "spreadsheet",
      "presentation", "installer", "archive",    "video", "audio",    "folder"};
};

template <>
struct RawValues<FileSelection::DateField> {
  static constexpr std::array<std::string_view, 4> texts{"arrived", "changed", "opened", "touched"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const FileSelection::DateLimit& value);
void decode(const Decoder& decoder, FileSelection::DateLimit& value);
void encode(Encoder& encoder, const FileSelection::Pick& value);
void decode(const Decoder& decoder, FileSelection::Pick& value);
void encode(Encoder& encoder, const FileSelection::Leave& value);
void decode(const Decoder& decoder, FileSelection::Leave& value);
void encode(Encoder& encoder, const FileSelection& value);
void decode(const Decoder& decoder, FileSelection& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::FileSelection::DateLimit> {
  std::size_t operator()(const ostrin::FileSelection::DateLimit& value) const noexcept;
};
template <>
struct std::hash<ostrin::FileSelection::Pick> {
  std::size_t operator()(const ostrin::FileSelection::Pick& value) const noexcept;
};
template <>
struct std::hash<ostrin::FileSelection::Leave> {
  std::size_t operator()(const ostrin::FileSelection::Leave& value) const noexcept;
};
template <>
struct std::hash<ostrin::FileSelection> {
  std::size_t operator()(const ostrin::FileSelection& value) const noexcept;
};
