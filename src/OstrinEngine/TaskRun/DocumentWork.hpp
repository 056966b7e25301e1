#pragma once
// The engine's reading of documents by the model, as a run reaches it: the
// main points of documents in their own words, and the answer to a question
// from them. Calls block the calling task until the model is done; a stop
// request ends the wait.

#include "OstrinEngine/Reader/ReadTask.hpp"
#include "OstrinSpec/Documents/DocumentOutline.hpp"
#include "OstrinSpec/Files/SelectedFile.hpp"

#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace ostrin::engine {

class DocumentWork {
 public:
  // A document and its text.
  using Document = std::pair<SelectedFile, std::string>;

  // What changed between documents: the comparison as reply text, and the
  // outline of a document about it, titled "What changed", when there is one.
  struct Comparison {
    std::string text;
    std::optional<DocumentOutline> outline;
  };

  virtual ~DocumentWork();

  // The documents' main points, each in a document's own words, as the items
  // of the outline's first bullets block; no such block, or no items, when no
  // sentence could be quoted. Throws the run's stop or the model's failure.
  virtual DocumentOutline summarize(const std::vector<Document>& documents, const ReadTask& task,
                                    std::stop_token stop) = 0;
  // What changed between the documents. Fails like summarize.
  virtual Comparison compare(const std::vector<Document>& documents, std::stop_token stop) = 0;
  // The answer built around the one sentence that answers the question, or a
  // sentence beginning "Ostrin read " with the documents' paths that says no
  // sentence answers it. Fails like summarize.
  virtual std::string answer(const std::vector<Document>& documents, const std::string& question,
                             std::stop_token stop) = 0;
};

}  // namespace ostrin::engine
