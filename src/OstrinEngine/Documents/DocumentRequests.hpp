#pragma once
// The document and expense work that a file request is offered before the
// request reader reads it: a request the expense reader reads is carried out
// as expense work, and one that asks to combine or convert documents becomes
// a plan of document work.

#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"

#include <memory>
#include <optional>

namespace ostrin {
class FileSelecting;
}

namespace ostrin::engine {

class RunDriver;
struct Route;

// The request carried out as expense work; none when it is no expense
// request. Throws what the work throws.
std::optional<Outcome> runExpenseRequest(RunDriver& driver, const Route& route);

// The plan of the document work the request asks for; none when it asks for
// none. May throw Halt, which the caller says.
std::optional<FilePlan> planDocumentWork(RunDriver& driver, const std::shared_ptr<FileSelecting>& selector);

}  // namespace ostrin::engine
