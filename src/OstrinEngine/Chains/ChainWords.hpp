#pragma once
// The words of chained requests, such as "zip the screenshots, then move
// them to the Trash": a request's first line split at its joiners into
// clauses of different kinds (files, a ZIP, mail, notes, reminders, the
// calendar, settings, storage, load), arrow shorthand rewritten into plain
// clauses first, and the clauses that point back at what an earlier one
// makes or takes marked. Also the person an earlier clause names, carried
// into a later mail clause, and the test that keeps requests about photos
// out of chains. Pure functions of their text, apart from the clause
// readers of the compilers they are handed.

#include "OstrinSpec/Coding/RawValues.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
class ReadsClauses;
}

namespace ostrin::engine::ChainWords {

enum class Kind { files, zip, mail, notes, reminders, calendar, settings, storage, load };

struct Clause {
  Kind kind = Kind::files;
  // As the person wrote it, without polite lead words.
  std::string text;
  // It refers to what an earlier clause produced ("them", "the zip").
  bool pointsBack = false;
  // It refers to what an earlier clause took ("the originals").
  bool meansInputs = false;

  bool operator==(const Clause&) const = default;
};

struct Piece {
  std::string text;
  // The joiner before the piece, spaces included; empty for the first.
  std::string joiner;
  bool hard = false;

  bool operator==(const Piece&) const = default;
};

// The compilers that read clauses of their own (the settings compiler).
using Readers = std::vector<const ReadsClauses*>;

// The clauses of a chain: at least two, of at least two kinds; none when the
// first line is not a chain.
std::optional<std::vector<Clause>> clauses(std::string_view text, const Readers& readers);
std::vector<Piece> pieces(std::string_view text);
// A "then", a semicolon, an arrow or a full stop between sentences.
bool isHardJoiner(std::string_view joiner);
// Neighbouring clauses of one kind joined into one.
std::vector<Clause> mergeRuns(const std::vector<Clause>& clauses);
// The request names an album or photos of someone: never a chain.
bool mentionsPhotos(std::string_view text);

// The kind a clause's first words give, after a clause of the previous kind.
std::optional<Kind> plainKind(std::string_view text, std::optional<Kind> previous);
// The same, with settings for a text a clause reader takes.
std::optional<Kind> clauseKind(std::string_view text, std::optional<Kind> previous, const Readers& readers);
// The clause goes on to give content (a message, a note's text, a
// reminder's title), so soft joiners after it stay inside it.
bool takesContent(std::string_view text, Kind kind);
bool readersTake(std::string_view text, const Readers& readers);
// Without "please", "can you", "then" and the like at its start.
std::string dropPoliteLead(std::string_view text);
// "logs -> zip to Backups" as "zip logs into Backups"; a line without an
// arrow as it is.
std::string expandArrows(std::string_view text);

// The latest person the earlier clauses name ("lunch with Sam") who is one
// of the person's contacts; none. A word after "with", "for", "from" or "to"
// that names no contact ("tickets for Paris") is never taken for a person.
std::optional<std::string> personIn(const std::vector<std::string>& texts,
                                    const std::function<bool(std::string_view)>& isContact);
// The clause addressed to the person ("email him the menu" becomes "email
// Sam the menu").
std::string addressTo(std::string_view text, std::string_view name);

}  // namespace ostrin::engine::ChainWords

namespace ostrin {
template <>
struct RawValues<engine::ChainWords::Kind> {
  static constexpr std::array<std::string_view, 9> texts{"files",    "zip",      "mail",    "notes", "reminders",
                                                         "calendar", "settings", "storage", "load"};
};
}  // namespace ostrin
