// The whole of a run: its attempt, whatever stopped it turned into an
// outcome, and the close: what can be put back, what the next turn inherits,
// the run settled in the registry, and the receipt as its last event.

#include "OstrinEngine/TaskRun/ModelInstructions.hpp"
#include "OstrinEngine/Kernel/Registry.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Answers/SourcesFromAnswer.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Model/ModelError.hpp"
#include "OstrinSpec/Network/OpenWeb.hpp"
#include "OstrinSpec/Runs/Receipt.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

// The web texts that earlier steps produced, as links.
std::vector<SourceLink> webTextsOf(const std::vector<EarlierResult>& earlier) {
  std::vector<SourceLink> texts;
  for (const auto& [records, result] : EarlierResult::recordsOfKind("web text", earlier)) {
    for (const auto& item : records.items) {
      const auto text = [&](const char* key) {
        const JSONValue* member = item.member(key);
        const std::string* value = member ? member->stringValue() : nullptr;
        return value ? *value : std::string();
      };
      texts.push_back({text("title"), text("address"), text("publisher")});
    }
  }
  return texts;
}

}  // namespace

void RunDriver::run() {
  auto watch = watchEgress();
  Outcome outcome = Outcome::failed;
  try {
    outcome = attemptWithTidyTail();
  } catch (const Stop& stop) {
    outcome = stopped(stop);
  } catch (const ModelError& error) {
    if (error.is<ModelError::Unavailable>() && modelAbsence) {
      outcome = stopped(Stop::unable(advice(*modelAbsence)));
    } else {
      outcome = stopped(Stop::failed(modelErrorText(error)));
    }
  } catch (const std::exception& error) {
    outcome = stopped(Stop::failed("Something went wrong inside Ostrin: " + std::string(error.what())));
  } catch (...) {
    outcome = stopped(Stop::failed("Something went wrong inside Ostrin: an error of no known kind."));
  }

  // The watch ends before the last reading, so each request is reported by one of the two.
  if (watch) {
    watch->request_stop();
    watch->join();
  }
  mailbox->runPending();
  try {
    collectEgress();
  } catch (const std::exception&) {
    // A ledger that cannot be read leaves the requests the watch reported.
  }

  if (inheritedLeftOut && !changes.empty() && !trimmingSpacesAndLineBreaks(spoken).empty()) {
    appendAnswer(" " + *inheritedLeftOut);
  }
  enterPhase(Phase::done, Lane::composer);

  std::set<UUID> restorableNow;
  if (registry->hasUndoSteps(id)) {
    for (const auto& change : changes) {
      if (restorable.contains(change.id)) restorableNow.insert(change.id);
    }
  }
  // Balancing the load quits apps and keeps one record that puts them back.
  const bool balanceRestorable = std::any_of(changes.begin(), changes.end(), [&](const Change& change) {
    return change.path == "system:balance" && restorableNow.contains(change.id);
  });
  const auto counted = std::count_if(changes.begin(), changes.end(), [&](const Change& change) {
    return !(balanceRestorable && change.kind == Change::Kind::quit);
  });
  const bool undoable = counted > 0 && static_cast<std::size_t>(counted) == restorableNow.size();

  const bool byRoutine = origin.initiator.is<Initiator::Routine>();
  if (!offer && !byRoutine && spoken.find(OpenWeb::sentence) != std::string::npos) {
    const bool isNew = continuing.is<Continuing::Reading::New>();
    offer = OpenWeb::offer(RequestWords::firstLine(isNew ? message : request));
  }
  std::optional<TurnContext> context;
  if (!byRoutine) {
    context = TurnContext{request, routedIntent, followUp,  turnFiles(), turnApps(),   subject,
                          frame,   id,           undoable,  offer,       turnPhotos(), seenLeftOut};
  }

  const bool wasStopped = registry->finishRun(id, seq + 1);
  const auto answerSources =
      sources.empty() ? sourcesFromAnswer(spoken, webTextsOf(earlier), webPages) : sources;
  Receipt receipt(wasStopped ? Outcome::cancelled : outcome, std::string(trimmingSpacesAndLineBreaks(spoken)),
                  changes, undoable, restorableNow, executed, modelCalls, usage, millisecondsSince(started),
                  static_cast<std::int64_t>(egress.size()), answerSources, std::move(context));
  emit(Lane::composer, {EngineEvent::Kind::RunFinished{std::move(receipt)}});
  isFinished = true;
  continuation.finish();
}

}  // namespace ostrin::engine
