#pragma once
// The file selector as the engine and the mail desk reach it: it resolves a
// selection within the allowed folders into the files it names. Calls block
// the calling task; a stop request before the work starts ends the call with
// Cancelled.

#include "OstrinSpec/Files/FileSelection.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Files/SelectedFile.hpp"

#include <stop_token>

namespace ostrin {

class FileSelecting {
 public:
  virtual ~FileSelecting();

  // The files the selection names within scope; with their contents when
  // withContents is set.
  virtual FilesSelected select(const FileSelection& selection, const Scope& scope, bool withContents,
                               std::stop_token stop) const = 0;
};

}  // namespace ostrin
