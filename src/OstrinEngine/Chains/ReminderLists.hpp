#pragma once
// Reminders made from the items of a list the person keeps in a file or a
// note ("make reminders from my packing list"): the request read for the
// list's name, the list found among the files and then in Notes, its items
// read from its text, and one reminder per item carried out as a chain that
// is approved once. The items' words come from a file, not from the person,
// so they are never read as a request: each becomes the title of a reminder
// step built by code.

#include "OstrinSpec/Runs/Outcome.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

class RunDriver;

struct ListRequest {
  // The name of the file or note, as written.
  std::string what;
  // Only a note is meant.
  bool notesOnly = false;

  bool operator==(const ListRequest&) const = default;
};

// None when the text does not ask for reminders from a named list.
std::optional<ListRequest> readListRequest(std::string_view text);
// The list items of a file's or a note's text, in order.
std::vector<std::string> listItems(std::string_view text);
// The item one line holds, without its bullet, number or check box; none
// for an empty line, a heading or a line too long to be an item.
std::optional<std::string> cleanListItem(std::string_view line);

// The run's attempt at such a request; none when it is not one, with nothing
// changed. Throws what the file search, the steps and the chain throw.
std::optional<Outcome> remindersFromList(RunDriver& driver);

}  // namespace ostrin::engine
