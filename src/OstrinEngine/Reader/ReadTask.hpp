#pragma once
// What a file request asks, read without the model: the tasks in the order
// they run, each with its act, the files it means, where they go and what is
// written or asked. The file-plan judgement plans and reports from these, and
// the document work makes tasks of its own for the documents it sums up.

#include "OstrinSpec/Runs/DecisionRecord.hpp"
#include "OstrinSpec/Files/FileSelection.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrin::engine {

// What one item phrase of a request says about the files it means.
struct ItemWords {
  // The phrase's words joined by single spaces; replies quote it.
  std::string phrase;
  // Empty until the reader fills it: every file, picked all.
  FileSelection selection;
  // The place was taken from the request's context, not said in the phrase.
  bool placeFromContext = false;
  std::optional<std::int64_t> count;
  // The count says how many files there are in all, not how many to take.
  bool countIsTotal = false;
  // What the request asked to leave out, kept apart from the selection's own
  // leave-out so a run can tell whether it took anything away.
  FileSelection::Leave askedLeave;
  std::string askedText;
  bool singular = false;
  bool refersBack = false;
  bool others = false;
  bool copies = false;
  // Words of the phrase the reader could not place.
  std::vector<std::string> unknown;
  // A short name for the files in replies.
  std::string label;
  // The one file to keep among those acted on.
  std::optional<FileSelection> kept;
  std::vector<std::string> keptWithin;

  // The words narrow the files by something the reader understood.
  bool isSpecific() const;

  bool operator==(const ItemWords&) const = default;
};

// Where moved or copied files go.
struct Destination {
  // An existing folder, as the request names it (a name or a path).
  struct Folder {
    std::string path;
    bool operator==(const Folder&) const = default;
  };
  // A folder to make: without a name the person is asked for one; without a
  // parent it goes to the default place.
  struct NewFolder {
    std::optional<std::string> name;
    std::optional<std::string> parent;
    bool operator==(const NewFolder&) const = default;
  };
  // The folder named or made just before ("there", "into it").
  struct Previous {
    bool operator==(const Previous&) const = default;
  };

  std::variant<Folder, NewFolder, Previous> value;

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(value);
  }
  template <class Case>
  const Case& as() const {
    return std::get<Case>(value);
  }

  bool operator==(const Destination&) const = default;
};

// The file a task writes its result to.
struct Output {
  std::optional<std::string> name;
  std::optional<std::string> parent;

  bool operator==(const Output&) const = default;
};

// What an answer task asks about its files.
struct FilesQuestion {
  struct Count {
    bool operator==(const Count&) const = default;
  };
  struct Largest {
    bool operator==(const Largest&) const = default;
  };
  struct Smallest {
    bool operator==(const Smallest&) const = default;
  };
  struct Newest {
    bool operator==(const Newest&) const = default;
  };
  struct Oldest {
    bool operator==(const Oldest&) const = default;
  };
  struct List {
    bool operator==(const List&) const = default;
  };
  // A question about what the files say, in the request's words; the only
  // one that needs the files read.
  struct Content {
    std::string text;
    bool operator==(const Content&) const = default;
  };

  std::variant<Count, Largest, Smallest, Newest, Oldest, List, Content> value;

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(value);
  }
  template <class Case>
  const Case& as() const {
    return std::get<Case>(value);
  }

  bool operator==(const FilesQuestion&) const = default;
};

struct ReadTask {
  enum class Act { move, copy, setAside, rename, makeFolder, write, summarize, compare, find, answer };

  Act act = Act::find;
  DecisionRecord::Source actSource = DecisionRecord::Source::rule;
  // The text of the clause the task was read from.
  std::string words;
  std::optional<ItemWords> items;
  std::optional<Destination> destination;
  std::optional<std::string> newName;
  // Names of folders to make.
  std::vector<std::string> folders;
  // The path of the folder to make them in.
  std::optional<std::string> folderPlace;
  std::optional<Output> output;
  // What to write.
  std::optional<std::string> text;
  // The file to write lists the items.
  bool listsItems = false;
  std::optional<FilesQuestion> question;

  // The act whose text is exactly the given one; "none" and every other text give none.
  static std::optional<Act> named(std::string_view text);
  static bool changesFiles(Act act);
  // A move or copy that has nowhere to go yet.
  bool needsDestination() const;

  bool operator==(const ReadTask&) const = default;
};

// The tasks of one request, in the order they run.
struct Reading {
  std::vector<ReadTask> tasks;

  bool operator==(const Reading&) const = default;
};

}  // namespace ostrin::engine

namespace ostrin {
class Encoder;
}

namespace ostrin::engine {
// JSON as the harness prints what a request reads into: records as objects
// with their fields in order, absent values left out, each case of a choice
// as an object of one key.
void encode(Encoder& encoder, const ItemWords& value);
void encode(Encoder& encoder, const Destination& value);
void encode(Encoder& encoder, const Output& value);
void encode(Encoder& encoder, const FilesQuestion& value);
void encode(Encoder& encoder, const ReadTask& value);
}  // namespace ostrin::engine

template <>
struct ostrin::RawValues<ostrin::engine::ReadTask::Act> {
  static constexpr std::array<std::string_view, 10> texts{
      "move", "copy", "set_aside", "rename", "make_folder", "write", "summarize", "compare", "find", "answer"};
};
