#pragma once
// A file request carried out through the model-filled file form: the choice
// between the request readers' own plan and the form, and the form's run,
// which fills the form (by a fixed rule for the sentences that need no model,
// else by the on-device model), holds every answer to the request's own
// words, finds the files and where they go, and carries them out as one
// approved plan. Whatever the form cannot hold is left to the readers.

#include "OstrinSpec/Runs/Outcome.hpp"

#include <optional>
#include <string_view>

namespace ostrin::engine {

class RunDriver;
struct Route;

// True when the readers take the request by themselves; false when the form
// is to be tried (files listed or text attached, a request the readers do
// not read cleanly, a kind word that may also name a folder). Emits nothing.
bool tryFileForm(const RunDriver& driver);

// The text, read with the run's scope, keeps some of its files.
bool requestKeepsSome(const RunDriver& driver, std::string_view text);

// A routed file request: when the readers take it, their plan first (its
// refusals about what the words mean held back) and the form second, the
// held refusal said when neither takes it; otherwise the form first. None
// when neither takes it. Throws the run's stops.
std::optional<Outcome> attemptFileRequest(RunDriver& driver, const Route& route);

// The form's attempt at the run's file request: the outcome, or none to
// leave the request to the readers' plan (announced, where it gets that far,
// by "The form was left to the rules: …"). Throws the run's stops, among them
// the approval's no.
std::optional<Outcome> runFileForm(RunDriver& driver, const Route& route);

}  // namespace ostrin::engine
