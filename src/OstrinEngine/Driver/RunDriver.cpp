#include "OstrinEngine/Driver/RunDriver.hpp"

#include "OstrinEngine/Answers/AnswerCleaning.hpp"
#include "OstrinEngine/Kernel/Registry.hpp"
#include "OstrinEngine/Reader/Spelling.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinSpec/Runs/ApprovalRequest.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Network/EgressLedgerReading.hpp"
#include "OstrinSpec/Model/ModelClient.hpp"
#include "OstrinSpec/Model/ModelError.hpp"
#include "OstrinSpec/Personal/PhotoReferences.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <future>

namespace ostrin::engine {
namespace {

std::int64_t wholeMilliseconds(std::chrono::nanoseconds duration) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

std::int64_t tokenEstimate(std::string_view text) {
  return ModelClient::estimatedTokenCount(text);
}

std::int64_t inputEstimate(const ModelRequest& request) {
  return tokenEstimate(request.instructions) + tokenEstimate(request.prompt);
}

// Why the request cannot go to the model: every prompt carries it whole, so
// one longer than the budget allows would overflow the model's context. None
// when it fits.
std::optional<std::string> tooLongForTheModel(std::string_view request, std::string_view typed, const Budget& budget) {
  const auto characters = static_cast<std::int64_t>(std::max(characterCount(request), characterCount(typed)));
  if (characters <= budget.requestCharacters()) return std::nullopt;
  return "This request is too long for the on-device model: it has " + std::to_string(characters) +
         " characters, and the model can take " + std::to_string(budget.requestCharacters()) +
         ". Nothing was done. Ask again in fewer words.";
}

// The text with its first letter made upper case when only white space comes before it.
std::string capitalisingFirstLetter(std::string text) {
  std::int32_t offset = 0;
  const auto length = static_cast<std::int32_t>(text.size());
  while (offset < length) {
    const std::int32_t start = offset;
    UChar32 character = 0;
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), offset, length, character);
    if (character < 0) return text;
    if (u_isUWhiteSpace(character)) continue;
    if (!u_isalpha(character)) return text;
    const UChar32 upper = u_toupper(character);
    if (upper == character) return text;
    std::string replacement;
    char buffer[U8_MAX_LENGTH];
    std::int32_t written = 0;
    UBool failed = false;
    U8_APPEND(reinterpret_cast<std::uint8_t*>(buffer), written, U8_MAX_LENGTH, upper, failed);
    if (failed) return text;
    text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start), buffer,
                 static_cast<std::size_t>(written));
    return text;
  }
  return text;
}

}  // namespace

RunDriver::RunDriver(UUID id, std::string message, Parts parts, std::shared_ptr<RunControl> control,
                     std::shared_ptr<Registry> registry, AsyncStream<EngineEvent>::Continuation continuation,
                     std::optional<AttachedText> attachment, RunOrigin origin, std::optional<TurnContext> previous,
                     Undoing undoing, std::weak_ptr<Workers> workers)
    : id(id),
      parts(std::move(parts)),
      control(std::move(control)),
      registry(std::move(registry)),
      continuation(std::move(continuation)),
      attachment(std::move(attachment)),
      origin(std::move(origin)),
      message(std::move(message)),
      previous(std::move(previous)),
      undoing(std::move(undoing)),
      mailbox(Mailbox::make()),
      workers(std::move(workers)) {
  const std::string rewritten = Spelling::respellFirstLine(this->message);
  if (this->previous) {
    continuing = Continuing::read(rewritten, *this->previous);
    // Words that read alone as a request about the Mac itself start anew.
    if (continuing.is<Continuing::Reading::Refers>() &&
        Continuing::standsAlone(rewritten, this->parts.compilers, this->control->stopToken())) {
      continuing = Continuing::Reading{};
    }
    // Taking up an offer to connect a source asks the system for it in this run.
    const auto& offer = this->previous->offer;
    if (offer && offer->connects && Continuing::acceptsOffer(lowercased(Continuing::replyCore(rewritten)), *offer)) {
      connecting = offer->connects;
    }
  }
  if (const auto* answers = continuing.as<Continuing::Reading::Answers>()) {
    request = answers->request;
  } else if (const auto* refers = continuing.as<Continuing::Reading::Refers>()) {
    request = refers->request;
  } else {
    request = rewritten;
  }

  const auto listed = RequestWords::listedLines(request);
  if (continuing.is<Continuing::Reading::Refers>() && this->previous && this->previous->filesLeftOut &&
      !listed.empty() &&
      std::set<std::string>(listed.begin(), listed.end()) ==
          std::set<std::string>(this->previous->files.begin(), this->previous->files.end())) {
    inheritedLeftOut = this->previous->filesLeftOut;
  }

  typed = RequestWords::firstLine(request);
  for (const auto& line : listed) {
    const std::string expanded = World::expandPath(line, this->parts.scope.home);
    const bool accepted = !PhotoReferences::isPhotoLink(line) &&
                          ((this->parts.world && this->parts.world->exists(expanded)) ||
                           line.find('/') != std::string::npos);
    if (accepted) {
      listedHere.push_back(expanded);
    } else {
      typed += "\n" + line;
    }
  }
  started = Clock::now();
}

RunDriver::~RunDriver() {
  mailbox->close();
}

// Events, phases and speech.

void RunDriver::emit(Lane lane, EngineEvent::Kind kind) {
  if (isFinished) return;
  const auto* rich = kind.as<EngineEvent::Kind::RichResult>();
  if (rich) {
    holdsRich = true;
    const RichResult& result = rich->result;
    if (const auto* files = result.as<RichResult::Files>()) {
      for (const auto& file : files->payload.files) {
        if (!file.isFolder) seenFiles.push_back(file.path);
      }
      seenLeftOut = files->payload.leftOut;
    }
    const std::string_view name = result.kind();
    if (name == "fact" || name == "places" || name == "weather") showsItsSource = true;
    if (const auto* places = result.as<RichResult::Places>()) shownPlaces = places->payload;
    if (const auto* storage = result.as<RichResult::Storage>()) shownStorage = storage->payload;
    if (const auto* mac = result.as<RichResult::Mac>()) shownMac = mac->payload;
  }
  continuation.yield(EngineEvent{id, seq, std::chrono::system_clock::now(), lane, std::move(kind)});
  ++seq;
}

void RunDriver::enterPhase(Phase next, Lane lane) {
  if (phase == next) return;
  phase = next;
  emit(lane, {EngineEvent::Kind::PhaseEntered{next}});
}

void RunDriver::appendAnswer(const std::string& text) {
  if (text.empty()) return;
  spoken += text;
  emit(Lane::composer, {EngineEvent::Kind::AnswerDelta{text}});
}

void RunDriver::say(const std::string& text) {
  enterPhase(Phase::compose, Lane::composer);
  appendAnswer(spoken.empty() ? text : "\n\n" + text);
}

std::int64_t RunDriver::millisecondsSince(Clock::time_point instant) const {
  return wholeMilliseconds(Clock::now() - instant);
}

Outcome RunDriver::stopped(const Stop& stop) {
  std::string text;
  Outcome outcome = Outcome::failed;
  std::visit(
      [&](const auto& kind) {
        using Case = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Case, Stop::Limit>) {
          text = "Stopped at " + kind.text + ".";
          outcome = Outcome::partial;
        } else if constexpr (std::is_same_v<Case, Stop::Declined>) {
          text = kind.text;
          outcome = Outcome::declined;
        } else if constexpr (std::is_same_v<Case, Stop::Unable>) {
          text = kind.text;
          outcome = Outcome::unable;
        } else if constexpr (std::is_same_v<Case, Stop::Failed>) {
          text = kind.text;
          outcome = changes.empty() ? Outcome::failed : Outcome::partial;
        } else {
          static_assert(std::is_same_v<Case, Stop::Cancelled>);
          text = "Stopped.";
          outcome = Outcome::cancelled;
        }
      },
      stop.kind());
  if (!changes.empty()) {
    std::string summary;
    for (std::size_t i = 0; i < changes.size() && i < 3; ++i) summary += (i > 0 ? ". " : "") + changes[i].summary;
    if (changes.size() > 3) summary += ", and " + std::to_string(changes.size() - 3) + " more";
    text += " Before that: " + summary + ".";
  }
  if (saidNo) {
    if (const auto finding = lastFinding()) text += " What Ostrin had found by then: " + *finding;
  }
  say(text);
  return outcome;
}

std::optional<std::string> RunDriver::lastFinding() const {
  const auto last = std::find_if(records.rbegin(), records.rend(), [](const StepRecord& record) {
    return record.isLook && record.state == StepRecord::State::done;
  });
  if (last == records.rend()) return std::nullopt;
  if (last->output != Provenance::personal && last->output != Provenance::derived) return std::nullopt;
  const std::string note(trimmingSpacesAndLineBreaks(last->note));
  if (note.empty()) return std::nullopt;
  const CharacterText characters(note);
  if (characters.count() <= 600) return note;
  return std::string(characters.prefix(600)) + " \u2026(cut)";
}

// Model calls within the run.

std::chrono::nanoseconds RunDriver::remainingTime() const {
  return parts.limits.wallTime - ((Clock::now() - started) - waited);
}

bool RunDriver::isOutOfTime() const {
  return remainingTime() <= std::chrono::nanoseconds::zero();
}

void RunDriver::checkpoint() {
  if (control->isCancelled()) throw Stop::cancelled();
  if (isOutOfTime()) throw Stop::timeLimit();
}

void RunDriver::startModelCall(const ModelRequest& request, Lane lane) {
  checkpoint();
  if (modelAbsence) throw Stop::unable(advice(*modelAbsence));
  if (auto refusal = tooLongForTheModel(this->request, typed, budget)) throw Stop::unable(std::move(*refusal));
  if (modelCalls >= parts.limits.modelCalls) {
    throw Stop::limit("the limit of " + std::to_string(parts.limits.modelCalls) + " model calls");
  }
  ++modelCalls;
  emit(lane, {EngineEvent::Kind::ModelCallStarted{request.purpose, inputEstimate(request)}});
}

JSONValue RunDriver::callModel(const ModelRequest& request, Lane lane) {
  startModelCall(request, lane);
  const auto start = Clock::now();
  const auto model = parts.model;
  auto result = awaitWithinTime<ModelResponse>(
      [model, request](std::stop_token stop) { return model->respond(request, std::move(stop)); });
  const std::int64_t milliseconds = millisecondsSince(start);
  if (result.index() == 1) {
    emit(lane, {EngineEvent::Kind::ModelCallFinished{request.purpose, 0, milliseconds}});
    std::rethrow_exception(rethrowModelError(std::get<1>(result)));
  }
  auto& response = std::get<0>(result);
  usage += response.usage;
  emit(lane, {EngineEvent::Kind::ModelCallFinished{request.purpose, response.usage.outputTokens, milliseconds}});
  return std::move(response.value);
}

JSONValue RunDriver::askModelFitting(Lane lane, const std::function<ModelRequest(const Budget&)>& build) {
  try {
    return callModel(build(budget), lane);
  } catch (const ModelError& error) {
    if (!error.is<ModelError::ContextExceeded>()) throw;
  }
  emit(lane, {EngineEvent::Kind::RepairApplied{"The prompt did not fit the model. Sending less context."}});
  return callModel(build(budget.halved()), lane);
}

std::exception_ptr RunDriver::rethrowModelError(std::exception_ptr error) {
  if (control->isCancelled()) return std::make_exception_ptr(Stop::cancelled());
  if (isOutOfTime()) return std::make_exception_ptr(Stop::timeLimit());
  try {
    std::rethrow_exception(error);
  } catch (const Cancellation&) {
    return std::make_exception_ptr(Stop::cancelled());
  } catch (const ModelError&) {
    return std::current_exception();
  } catch (const std::exception& other) {
    return std::make_exception_ptr(ModelError::other(other.what()));
  } catch (...) {
    return std::make_exception_ptr(ModelError::other("The model call failed."));
  }
}

// Streamed answers.

std::string RunDriver::callModelForText(const ModelRequest& request) {
  startModelCall(request, Lane::composer);
  const auto start = Clock::now();
  const auto model = parts.model;
  auto result = awaitWithinTime<std::string>([model, request](std::stop_token stop) {
    auto stream = model->stream(request);
    std::string text;
    while (auto piece = stream.next(stop)) text += *piece;
    if (stop.stop_requested()) throw Cancellation();
    return text;
  });
  const std::string text = result.index() == 0 ? std::get<0>(result) : std::string();
  usage.inputTokens += inputEstimate(request);
  const std::int64_t output = tokenEstimate(text);
  usage.outputTokens += output;
  emit(Lane::composer, {EngineEvent::Kind::ModelCallFinished{request.purpose, output, millisecondsSince(start)}});
  if (result.index() == 1) std::rethrow_exception(rethrowModelError(std::get<1>(result)));
  return std::string(trimmingSpacesAndLineBreaks(text));
}

void RunDriver::showPiece(std::string text) {
  if (trimmingSpacesAndLineBreaks(spoken).empty()) text = capitalisingFirstLetter(std::move(text));
  appendAnswer(text);
}

void RunDriver::streamAnswer(const ModelRequest& request, bool byParagraphs) {
  startModelCall(request, Lane::composer);
  const auto start = Clock::now();
  const std::size_t spokenBefore = spoken.size();
  const std::int64_t generation = ++speaking;

  // The pieces travel to the run's thread as jobs, and the end of the stream
  // as a job after them, so that every piece is shown before the wait ends.
  struct Relay {
    std::string buffer;
    int shown = 0;
  };
  const auto relay = std::make_shared<Relay>();
  const auto showParagraph = [this, relay](const std::string& paragraph) {
    std::string text(trimmingSpacesAndLineBreaks(cleanAnswerBlock(paragraph)));
    if (text.empty()) return;
    if (relay->shown >= 1) text = "\n\n" + text;
    showPiece(std::move(text));
    ++relay->shown;
  };
  const auto onPiece = [this, relay, generation, byParagraphs, showParagraph](const std::string& piece) {
    if (speaking != generation) return;
    if (!byParagraphs) {
      showPiece(piece);
      return;
    }
    relay->buffer += piece;
    for (auto cut = relay->buffer.find("\n\n"); cut != std::string::npos; cut = relay->buffer.find("\n\n")) {
      const std::string paragraph = relay->buffer.substr(0, cut);
      relay->buffer.erase(0, cut + 2);
      showParagraph(paragraph);
    }
  };
  const auto onEnd = [this, relay, generation, byParagraphs, showParagraph] {
    if (byParagraphs && !relay->buffer.empty() && speaking == generation) showParagraph(relay->buffer);
  };

  const auto model = parts.model;
  const auto box = mailbox;
  auto result = awaitWithinTime<bool>([model, request, box, onPiece, onEnd](std::stop_token stop) {
    auto stream = model->stream(request);
    // Pieces, then the end, are shown on the run's thread in this order; the
    // wait ends only when the last of them has been shown.
    const auto finished = std::make_shared<std::promise<void>>();
    auto done = finished->get_future();
    std::exception_ptr failure;
    try {
      while (auto piece = stream.next(stop)) box->post([onPiece, piece = *piece] { onPiece(piece); });
    } catch (...) {
      failure = std::current_exception();
    }
    if (stop.stop_requested()) throw Cancellation();
    // A failed stream shows what came before the failure, not the paragraph in hand.
    box->post([onEnd, finished, failed = failure != nullptr] {
      if (!failed) onEnd();
      finished->set_value();
    });
    // Ends when the run has taken the end, or when its mailbox closes and
    // drops the job, breaking the promise.
    done.wait();
    if (failure) std::rethrow_exception(failure);
    return true;
  });
  ++speaking;
  usage.inputTokens += inputEstimate(request);
  const std::int64_t output = tokenEstimate(std::string_view(spoken).substr(std::min(spokenBefore, spoken.size())));
  usage.outputTokens += output;
  emit(Lane::composer, {EngineEvent::Kind::ModelCallFinished{request.purpose, output, millisecondsSince(start)}});
  if (result.index() == 1) std::rethrow_exception(rethrowModelError(std::get<1>(result)));
}

// Approvals and the network record.

RunControl::Reply RunDriver::awaitReply(const UUID& approval) {
  const auto start = Clock::now();
  const auto reply = control->reply(approval, *mailbox);
  waited += Clock::now() - start;
  registry->forgetApproval(approval);
  return reply;
}

void RunDriver::reportEgress(const LedgerEntry& entry) {
  if (isFinished) return;
  if (!entry.run || *entry.run != id) return;
  if (!egress.insert(entry.id).second) return;
  emit(Lane::door, {EngineEvent::Kind::Egress{entry}});
}

std::optional<std::jthread> RunDriver::watchEgress() {
  if (!parts.ledger) return std::nullopt;
  auto listener = std::make_shared<Broadcast<LedgerEntry>::Listener>(parts.ledger->newEntries());
  const auto box = mailbox;
  return std::jthread([this, listener, box](std::stop_token stop) {
    while (auto entry = listener->next(stop)) box->post([this, entry = *entry] { reportEgress(entry); });
  });
}

void RunDriver::collectEgress() {
  if (!parts.ledger) return;
  for (const auto& entry : parts.ledger->entries()) reportEgress(entry);
}

// Runs nobody attends.

void RunDriver::refuseUnattended(const ApprovalRequest& approval) {
  if (!origin.nobodyThere()) return;
  std::string title = approval.title;
  if (title.ends_with('?')) title.pop_back();
  const std::string text = RunOrigin::leftUndoneText(title);
  emit(Lane::gate, {EngineEvent::Kind::Decided{{"approval", "left undone: nobody at the Mac", 1.0,
                                                DecisionRecord::Source::rule, Verdict::escalate, 0}}});
  emit(Lane::door, {EngineEvent::Kind::DoorRefused{"nobody-there", text}});
  throw Stop::declined(text);
}

void RunDriver::refuseUnattendedStep(const Tool& tool, const std::string& toolName,
                                     const JSONValue::Object& arguments) {
  if (!origin.nobodyThere()) return;
  const ToolSpec spec = tool.spec();
  const bool safe = (spec.tier == RiskTier::read || spec.tier == RiskTier::reversibleWrite) &&
                    !spec.effects.contains(Effect::deletes) && !spec.effects.contains(Effect::sends) &&
                    !spec.effects.contains(Effect::network);
  if (safe) return;
  const std::string text = "Left undone: \u201C" + spec.title +
                           "\u201D would delete, send or go online, and Ostrin never does that while nobody is at "
                           "the Mac. It waits for you.";
  emit(Lane::door, {EngineEvent::Kind::DoorRefused{"nobody-there", text}});
  records.push_back({argumentsText(toolName, arguments, spec), StepRecord::State::refused, "nobody was at the Mac",
                     std::nullopt, spec.output, std::nullopt, false});
  throw Stop::declined(text);
}

Date RunDriver::referenceDate() const {
  return origin.due.value_or(std::chrono::system_clock::now());
}

void RunDriver::keepUndoSteps(const std::vector<UndoStep>& steps) {
  if (steps.empty()) return;
  if (!registry->recordUndoSteps(id, steps)) {
    emit(Lane::door, {EngineEvent::Kind::RepairApplied{
                         "The undo record for this step could not be saved to disk. Undo works until Ostrin quits."}});
  }
}

// Lookups.

std::shared_ptr<RequestCompiler> RunDriver::compilerFor(std::string_view domain, std::string_view intent) const {
  for (const auto& compiler : parts.compilers) {
    if (compiler->domain() == domain && compiler->intent() == intent) return compiler;
  }
  return nullptr;
}

bool RunDriver::hasToolForSource(const std::vector<std::shared_ptr<Tool>>& tools, WebSource source) {
  return std::any_of(tools.begin(), tools.end(), [&](const auto& tool) { return tool->spec().source == source; });
}

bool RunDriver::isOtherSource(const Tool& tool, WebSource source) {
  const auto own = tool.spec().source;
  return own && *own != source;
}

}  // namespace ostrin::engine
