#pragma once
// Building the request reader for a run, and the run's own readings of a
// request through it. A reader is a value made per use from the run's scope,
// the items the run already knows and the moment of reading.

#include "OstrinEngine/Reader.hpp"
#include "OstrinSpec/Date.hpp"
#include "OstrinSpec/Locale.hpp"

#include <string>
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

}  // namespace ostrin::engine
