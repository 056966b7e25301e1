#pragma once
// Batch rename: one request renames a group of files in one of four ways
// (the same text at the start of every name, at the end of every name, one
// given name for each file, or each file named by its date). The request is
// read by code, the files found by the file selector, the names worked out
// here, and every rename done by its own rename_item step after one
// approval; nothing is ever replaced, and the run's undo puts every name back.

#include "OstrinSpec/Files/SelectedFile.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrin {
struct Calendar;
}

namespace ostrin::engine {

class RunDriver;
struct Route;

namespace chores {

namespace BatchRename {

// How the files are to be named.
struct Naming {
  // This text at the start of every name.
  struct Prefix {
    std::string text;
    bool operator==(const Prefix&) const = default;
  };
  // This text at the end of every name, before its ending.
  struct Suffix {
    std::string text;
    bool operator==(const Suffix&) const = default;
  };
  // These names, one for each file.
  struct Names {
    std::vector<std::string> names;
    bool operator==(const Names&) const = default;
  };
  // Each file by its date.
  struct ByDate {
    bool operator==(const ByDate&) const = default;
  };

  std::variant<Prefix, Suffix, Names, ByDate> value;

  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }
  bool operator==(const Naming&) const = default;
};

// The words for the files ("my screenshots") and how to name them.
struct Reading {
  std::string items;
  Naming naming;

  bool operator==(const Reading&) const = default;
};

// The request read as a batch rename; none when it is not one. Pure.
std::optional<Reading> read(std::string_view request);
// "beach, dinner and sunset" as its names; empty for fewer than two. Pure.
std::vector<std::string> splitNames(std::string_view text);

// The new name for a prefix, a suffix or the position's given name; none
// when the name would not change, and always none by date.
std::optional<std::string> newName(const std::string& name, const Naming& naming, std::size_t position);
// The date the name gives ("Screenshot 2024-05-03 at 3.04.05 PM"), else the
// file's modification date, else when it was added.
std::optional<Date> dateOf(const SelectedFile& file, const Calendar& calendar);
// "2024-05-03".
std::string dayText(Date date, const Calendar& calendar);
// One name by date or none per file, in order: the day alone, with the time
// of day when several files share the day, and numbered within a folder when
// even that is shared. Times are written in the calendar's locale and zone.
std::vector<std::optional<std::string>> datedNames(const std::vector<SelectedFile>& files, const Calendar& calendar);

// Strict orders, earliest first: by when added (else modified), and by date.
bool addedOrder(const SelectedFile& left, const SelectedFile& right);
bool dateOrder(const SelectedFile& left, const SelectedFile& right, const Calendar& calendar);

}  // namespace BatchRename

// Renames the files the typed request names as it says; none when the
// request is not a batch rename. Throws the run's stops; a Halt is said and
// becomes the outcome.
std::optional<Outcome> runBatchRename(RunDriver& driver, const Route& route);

}  // namespace chores
}  // namespace ostrin::engine
