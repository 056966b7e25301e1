#pragma once
// Building the request reader for a run, and the run's own readings of a
// request through it. A reader is a value made per use from the run's scope,
// the items the run already knows and the moment of reading.

#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
struct Scope;
}

namespace ostrin::engine {

// An item the run already knows, as its path and whether it is a folder.
struct KnownItem {
  std::string path;
  bool isFolder = false;

  bool operator==(const KnownItem&) const = default;
};

// The reader of one moment: the scope's allowed folders become its roots, in
// order; known items that are not roots become its known items, and the
// folders among them its folders; `listed` holds the paths handed over with
// the request.
Reader makeReader(const Scope& scope, const std::vector<KnownItem>& known, std::vector<std::string> listed, Date now,
                  Calendar calendar);

// A request read into clauses, with the text it quotes to write.
struct RequestClauses {
  std::vector<Reader::Clause> clauses;
  std::optional<std::string> quoted;

  bool operator==(const RequestClauses&) const = default;
};

// The request, its chatty lead-in dropped and its shorthand rewritten, read
// sentence by sentence into clauses; none when no clause asks for anything
// (only keeps, exceptions, destinations, places, references and remarks).
std::optional<RequestClauses> readRequestClauses(const Reader& reader, std::string_view request);

// The words read as a command on things: a verb the reader takes as one, then
// (past any particles) a determiner or a count.
bool readsAsCommand(const Reader& reader, const std::vector<Word>& words);

}  // namespace ostrin::engine
