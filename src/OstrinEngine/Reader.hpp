#pragma once
// The request reader: reads a file request in the person's words without the
// model. One Reader value is made per run from the run's places, the items it
// knows by name and the moment of reading; every reading is a pure function of
// that value and the words.

#include "OstrinEngine/ReadTask.hpp"
#include "OstrinEngine/ReaderWords.hpp"
#include "OstrinSpec/Date.hpp"
#include "OstrinSpec/Locale.hpp"
#include "OstrinSpec/RawValues.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ostrin::engine {

struct Reader {
  struct Place {
    // As shown to the person.
    std::string name;
    // Absolute.
    std::string path;
    bool isRoot = false;

    bool operator==(const Place&) const = default;
  };

  struct Known {
    std::string name;
    std::string path;
    bool isFolder = false;

    bool operator==(const Known&) const = default;
  };

  // One clause of a request and what it does.
  struct Clause {
    struct Role {
      enum class Kind { act, keep, except, destination, context, read, reference, question, remark };
      Kind kind = Kind::remark;
      // For an act: the act the words name, or none when they name files but
      // no act the reader knows.
      std::optional<ReadTask::Act> act;

      static Role acting(std::optional<ReadTask::Act> act) { return {Kind::act, act}; }
      static Role of(Kind kind) { return {kind, std::nullopt}; }

      bool operator==(const Role&) const = default;
    };

    Role role;
    // The clause's text, taken from the request.
    std::string text;
    // Its words without their lead-in phrases.
    std::vector<Word> words;
    // The words after the phrase that gave the role.
    std::vector<Word> rest;
    // Read again from the person's answer.
    bool asked = false;

    bool operator==(const Clause&) const = default;
  };

  // What the person says a part of the request is, when asked.
  enum class PartRole { act, files, where, leave, keep, earlier, place, nothing };

  std::vector<Place> roots;
  // Folders the run knows by name that are not roots.
  std::vector<Place> folders;
  std::vector<Known> known;
  // What was listed to the person before; the readers only ask whether it is empty.
  std::vector<std::string> listed;
  Date now;
  Calendar calendar;
};

}  // namespace ostrin::engine

template <>
struct ostrin::RawValues<ostrin::engine::Reader::PartRole> {
  static constexpr std::array<std::string_view, 8> texts{"act",  "files",   "where", "leave",
                                                         "keep", "earlier", "place", "nothing"};
};
