#pragma once
// Routing: the intent a request is handled as, found before the run does
// anything about it. Rules read by code go first; when none holds, the
// decision model answers three typed questions and, failing a usable intent,
// the language model sorts the request among the intents; fixed corrections
// then test the model's intent again by code. Every decision goes out as a
// decided event on the router lane, so the person can see why a request went
// where it went.

#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RoutingRun.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
class RequestCompiler;
class Tool;
}  // namespace ostrin

namespace ostrin::engine {

// Routes the text (the run's request without a trailing tidy clause, trimmed).
// Throws Stop: the run was stopped or ran out of time, the model is absent
// and no reader reads the request, or the model gave no usable intent.
Route route(RoutingRun& run, const std::string& text);

// The sentence said before the conversation that answers a storage request
// about another device.
inline constexpr std::string_view storageGuardText =
    "Ostrin can only manage this Mac's disk. It cannot see or free space on another device or in a cloud account.";

// Some word names a kind of file other than "documents" and "downloads".
bool namesFileKind(const std::vector<std::string>& words);
// Some tool does more than read.
bool anyToolBeyondReading(const std::vector<std::shared_ptr<Tool>>& tools);

// The names of the files (not folders) that the inventory of the scope lists,
// made once per run and kept in the run.
const std::vector<std::string>& routingFolderContext(RoutingRun& run);
// The first of the run's compilers that reads the text as one of its clauses.
std::shared_ptr<RequestCompiler> firstClauseReader(const RoutingRun& run, std::string_view text);
// The first of the run's compilers that holds a reading for the text, of the
// given intent when one is given.
std::shared_ptr<RequestCompiler> firstHolder(const RoutingRun& run, std::string_view text,
                                             const std::optional<std::string>& intent);
// Some compiler claims the text as a web look-up, or holds a reading for it.
bool isClaimedByReader(const RoutingRun& run, std::string_view text);
// The question about the world that the first line of the typed request asks,
// when nothing is handed over, no text is attached and the look-up tool is there.
std::optional<WorldQuestion> worldQuestion(const RoutingRun& run);
// How many of the answers the model gave rather than a rule.
std::int64_t modelDecisionCount(const RoutingRun::Decisions& decisions);

}  // namespace ostrin::engine
