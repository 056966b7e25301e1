#pragma once
// What routing reads of a run and asks of it: the run's words and what it was
// handed, the engine's parts, the run's events, checkpoint and model calls,
// and the readings that the engine's other readers make of the request. The
// run driver gives routing this view of itself; a test gives one it scripts.

#include "OstrinEngine/TaskRun/Budget.hpp"
#include "OstrinEngine/Driver/Continuing.hpp"
#include "OstrinEngine/Kernel/Parts.hpp"
#include "OstrinEngine/Driver/RequestReaders.hpp"
#include "OstrinSpec/Runs/AgentAvailability.hpp"
#include "OstrinSpec/Decisions/Decided.hpp"
#include "OstrinSpec/Runs/EngineEvent.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Model/ModelRequest.hpp"
#include "OstrinSpec/Network/WorldQuestion.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>

namespace ostrin::engine {

// Used on the run's own thread only.
class RoutingRun {
 public:
  using Clock = platform::ContinuousClock;
  using Decisions = std::map<std::string, Decided>;

  virtual ~RoutingRun();

  // The run's state.
  virtual const Parts& parts() const = 0;
  // How the words read against the previous turn.
  virtual const Continuing::Reading& continuing() const = 0;
  // The request's first line and its later lines that are not listed paths.
  virtual const std::string& typed() const = 0;
  // Text selected in another app came with the request.
  virtual bool hasAttachment() const = 0;
  // The file paths the request hands over.
  virtual const std::vector<std::string>& namedFiles() const = 0;
  // Set when the language model turned out not to be usable.
  virtual const std::optional<AgentAvailability>& modelAbsence() const = 0;
  virtual void countModelCalls(std::int64_t calls) = 0;
  // Where the file names listed under the root folders are kept for the rest of the run.
  virtual std::optional<std::vector<std::string>>& listedNames() = 0;

  // The run's services.
  virtual void enterPhase(Phase phase, Lane lane) = 0;
  virtual void emit(Lane lane, EngineEvent::Kind kind) = 0;
  // Throws Stop when the run was stopped or its time is spent.
  virtual void checkpoint() = 0;
  // Runs the work on a thread of its own within the run's time: its answers,
  // or its failure (a wait cut short fails too).
  virtual std::variant<Decisions, std::exception_ptr> awaitDecisions(
      std::function<Decisions(std::stop_token)> work) = 0;
  // What a failed model call is thrown as: a Stop when the run was stopped or
  // ran out of time, else the failure itself.
  virtual std::exception_ptr rethrowModelError(std::exception_ptr failure) = 0;
  // A model call within the run's limits, asked once more with half the
  // budget when the prompt does not fit. Throws Stop or ModelError.
  virtual JSONValue askModelFitting(Lane lane, const std::function<ModelRequest(const Budget&)>& build) = 0;
  virtual Clock::time_point now() const = 0;
  virtual std::int64_t millisecondsSince(Clock::time_point instant) const = 0;
  // Handed to the compilers and services that routing asks.
  virtual std::stop_token stopToken() const = 0;

  // Readings of the request by the engine's other readers.
  virtual const RequestReaders& readers() const = 0;
  // The intent of the file request reader's reading of the typed request.
  virtual std::optional<std::string> fileIntent() = 0;
  // "web_research" when the request reads as a research request.
  virtual std::optional<std::string> researchIntent() = 0;
  // The web sources that research reading calls for.
  virtual std::vector<WebSource> researchSources() = 0;
  // The intent of an expense reading of the typed request.
  virtual std::optional<std::string> expenseIntent() = 0;
  // The typed request asks to rename a batch of files.
  virtual bool readsBatchRename() = 0;
  // The typed request asks to tidy a folder by kind.
  virtual bool readsTidy() = 0;
  // The folder whose screenshots the typed request sorts into monthly folders.
  virtual std::optional<std::string> screenshotMonthsFolder() = 0;
  // The text asks for work on documents one of whose sources is a listed file name.
  virtual bool readsDocumentOfListedFile(const std::string& text) = 0;
  // The typed request only deletes the handed-over files.
  virtual bool readsBareDelete() = 0;
};

}  // namespace ostrin::engine
