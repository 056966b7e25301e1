#include "OstrinTools/Load/BalanceLoadTool.hpp"

#include "OstrinSpec/Health/BalanceFound.hpp"
#include "OstrinSpec/Health/HealthScore.hpp"
#include "OstrinSpec/Health/ProcessIdentity.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Load/QuitOutcome.hpp"
#include "Platform/Language/ByteCountText.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <set>
#include <variant>

namespace ostrin::tools {
namespace {

using Pressure = VitalsSnapshot::Pressure;

ToolSpec balanceSpec() {
  return ToolSpec("balance_load", "system",
                  "Read the load on this Mac for a few seconds and move the user's own heavy background work onto the "
                  "efficiency cores, read back from the system.",
                  "Balance the load",
                  {ToolParameter{"move", "True to move heavy background work, false only to measure",
                                 ParameterRole::flag, true, false, false, {}}},
                  {Effect::controls}, RiskTier::reversibleWrite, Provenance::personal, false,
                  {"balance", "speed up", "faster", "slow", "optimi*", "load"});
}

Change balanceChange(std::string summary, std::string id) {
  Change change;
  change.id = UUID::random();
  change.kind = Change::Kind::setting;
  change.path = BalanceLoadTool::path;
  change.summary = std::move(summary);
  change.item = ItemReference{"system", "balance", std::move(id)};
  return change;
}

std::string balanceBytes(std::uint64_t bytes) {
  return platform::memoryByteCount(std::min<std::uint64_t>(bytes, std::numeric_limits<std::int64_t>::max()));
}

std::string pressureWord(Pressure pressure) {
  switch (pressure) {
    case Pressure::normal:
      return "normal";
    case Pressure::warning:
      return "tight";
    case Pressure::critical:
      return "short";
  }
  return "normal";
}

std::string taskNoun(std::int64_t count) {
  return count == 1 ? "background task" : "background tasks";
}

std::int64_t movedCount(const LoadBalanced& card) {
  std::int64_t count = 0;
  for (const auto& entry : card.moved) count += entry.processes;
  return count;
}

// "macOS kept a and b as they were.", each name once in text order, the verb
// counting every entry.
std::string keptSentence(const std::vector<std::string>& kept) {
  const std::set<std::string> unique(kept.begin(), kept.end());
  return "macOS kept " + namesWithMore({unique.begin(), unique.end()}, 12) + " as " +
         (kept.size() == 1 ? "it was" : "they were") + ".";
}

std::string sentenceOf(std::string clause) {
  if (!clause.empty() && clause[0] >= 'a' && clause[0] <= 'z') clause[0] = static_cast<char>(clause[0] - 'a' + 'A');
  return clause + ".";
}

bool readsMove(const ToolCall& call, const ToolSpec& spec) {
  const Arguments arguments(call, spec);
  return arguments.flag("move").value_or(true);
}

}  // namespace

BalanceLoadTool::BalanceLoadTool(std::shared_ptr<ProcessControl> control, LoadTiming timing)
    : spec_(balanceSpec()), control_(std::move(control)), timing_(timing) {}

BalanceLoadTool::~BalanceLoadTool() = default;

LoadBalanced::Figures BalanceLoadTool::figuresOf(const LoadReading& reading) {
  return balanceFigures(reading);
}

std::vector<Change> BalanceLoadTool::plan(const ToolCall& call, const ToolContext&, std::stop_token) {
  if (!readsMove(call, spec_)) return {};
  return {balanceChange("Move heavy background work onto the efficiency cores", "")};
}

ToolResult BalanceLoadTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  const bool move = readsMove(call, spec_);
  const auto quitStep = QuitOutcome::earlier(context.earlier);
  const auto first = control_->readLoad(timing_.before, stop);
  if (!first) {
    throw ToolFailure(ToolFailure::Kind::transient,
                      "macOS didn't say what is running just now, so nothing was moved. Try again in a moment.");
  }
  const LoadPlan plan = LoadPlan::make(*first, move, LoadPlan::Quitting::never);
  std::vector<LoadProcess> moved;
  std::vector<std::string> kept;
  for (const auto& process : plan.moves) {
    try {
      control_->setBackground(process.pid, process.started, true);
    } catch (const ProcessControlFailure& failure) {
      // A process gone is left out without a word; one the system refused
      // is named as kept.
      if (!std::holds_alternative<ProcessControlFailure::Gone>(failure.value)) kept.push_back(process.name);
      continue;
    }
    const auto inBand = control_->isInBackground(process.pid, process.started);
    if (!inBand) continue;
    if (*inBand) {
      moved.push_back(process);
    } else {
      kept.push_back(process.name);
    }
  }

  ToolResult result;
  if (moved.empty() && (!quitStep || (quitStep->quit.empty() && quitStep->stillOpen.empty()))) {
    result.digest = move ? balancedSentence(*first, plan, kept) : memorySentence(*first);
    return result;
  }
  if (timing_.settle > 0) {
    platform::sleepUntil(platform::ContinuousClock::now() +
                             std::chrono::duration_cast<platform::ContinuousClock::duration>(
                                 std::chrono::duration<double>(timing_.settle)),
                         stop);
  }
  const LoadReading second = control_->readLoad(timing_.after, stop).value_or(*first);

  LoadBalanced card;
  card.before = figuresOf(*first);
  if (quitStep) {
    card.before.memoryUsed = quitStep->before.memoryUsed;
    card.before.memoryTotal = quitStep->before.memoryTotal;
    card.before.pressure = quitStep->before.pressure;
    card.quit = quitStep->quit;
    card.stillOpen = quitStep->stillOpen;
  }
  card.after = figuresOf(second);
  card.moved = LoadPlan::moved(moved);
  if (first->thermal && second.thermal) {
    HealthScore::Reading before = HealthScore::Reading::ofLoad(*first);
    if (quitStep && quitStep->health) {
      before.pressure = quitStep->health->pressure;
      before.memoryUsed = quitStep->health->memoryUsed;
      before.memoryTotal = quitStep->health->memoryTotal;
      before.swapUsed = quitStep->health->swapUsed;
    }
    card.score = LoadBalanced::Scores{HealthScore::fromReading(before).value,
                                      HealthScore::fromReading(HealthScore::Reading::ofLoad(second)).value};
  }

  if (!moved.empty()) {
    std::string ids;
    JSONValue::Array balance;
    for (const auto& process : moved) {
      if (!ids.empty()) ids += ",";
      ids += processIdentity(process.pid, process.started);
      balance.push_back(JSONValue::object(
          {{"key", processIdentity(process.pid, process.started)}, {"name", process.name}}));
    }
    JSONValue::Array quitNames;
    for (const auto& app : card.quit) quitNames.push_back(app.name);
    result.changes.push_back(balanceChange(movedSentence(card), ids));
    result.undo.push_back(UndoStep{UndoStep::Domain{
        DomainUndo{"system", putBackSummary(card),
                   JSONValue::object({{"balance", JSONValue(std::move(balance))},
                                      {"quit", JSONValue(std::move(quitNames))}})}}});
  }
  result.digest = digest(card, kept);
  result.rich = RichResult{RichResult::Balance{card}};
  return result;
}

std::vector<std::string> BalanceLoadTool::verify(const std::vector<Change>& changes, const ToolContext&,
                                                 std::stop_token) {
  std::vector<std::string> problems;
  for (const auto& change : changes) {
    if (!change.item || change.item->kind != "balance") continue;
    std::string_view rest = change.item->id;
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      const std::string_view piece = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      if (piece.empty()) continue;
      const auto identity = processIdentity(piece);
      if (!identity) continue;
      if (control_->isInBackground(identity->pid, identity->started) == false) {
        problems.push_back("The process " + std::to_string(identity->pid) +
                           " is not in the background when read again.");
      }
    }
  }
  return problems;
}

bool BalanceLoadTool::assessLoad(const VitalsSnapshot& now) {
  auto reading = control_->readLoad(0, {});
  if (!reading) return false;
  std::map<std::int32_t, double> borrowed;
  const auto lend = [&](const std::vector<VitalsSnapshot::Process>& processes) {
    for (const auto& process : processes) {
      double& share = borrowed[static_cast<std::int32_t>(process.pid)];
      share = std::max({share, process.cpuPercent, 0.0});
    }
  };
  lend(now.topProcesses);
  if (now.heaviestProcesses) lend(*now.heaviestProcesses);
  for (auto& process : reading->processes) {
    if (const auto found = borrowed.find(process.pid); found != borrowed.end()) {
      process.cpuPercent = std::max(process.cpuPercent, found->second);
    }
  }
  const LoadPlan plan = LoadPlan::make(*reading, true, LoadPlan::Quitting::underPressure);
  return !plan.moves.empty() || !plan.quits.empty();
}

std::string BalanceLoadTool::movedSentence(const LoadBalanced& card) {
  const std::int64_t count = movedCount(card);
  if (!card.before.performance) return "Lowered the priority of " + groupedDigits(count) + " " + taskNoun(count);
  return "Moved " + groupedDigits(count) + " " + taskNoun(count) + " to the efficiency cores";
}

std::string BalanceLoadTool::putBackSummary(const LoadBalanced& card) {
  const std::int64_t count = movedCount(card);
  return "Put " + groupedDigits(count) + " " + taskNoun(count) + " back at their usual priority";
}

std::string BalanceLoadTool::digest(const LoadBalanced& card, const std::vector<std::string>& kept) {
  std::vector<std::string> sentences;
  if (!card.moved.empty()) {
    sentences.push_back(movedSentence(card) + ".");
    const bool cores = card.before.performance.has_value();
    const std::string subject = cores ? "performance cores" : "processor";
    const double before = cores ? *card.before.performance : card.before.processor;
    const double after = card.after.performance.value_or(card.after.processor);
    if (before - after >= 0.05) {
      sentences.push_back(sentenceOf("the " + subject + " went from " + percentText(before) + " to " +
                                     percentText(after) + " busy"));
    } else {
      sentences.push_back(sentenceOf("the " + subject + " " + (cores ? "were " : "was ") + percentText(before) +
                                     " busy before and " + (cores ? "are " : "is ") + percentText(after) + " now"));
    }
  }
  if (!card.quit.empty()) {
    std::string clause = card.after.memoryUsed < card.before.memoryUsed
                             ? "memory went from " + balanceBytes(card.before.memoryUsed) + " to " +
                                   balanceBytes(card.after.memoryUsed) + " in use"
                             : "memory is at " + balanceBytes(card.after.memoryUsed) +
                                   " in use, as macOS has not handed back what the apps held yet";
    if (card.before.pressure != card.after.pressure) {
      clause += ", and its pressure from " + pressureWord(card.before.pressure) + " to " +
                pressureWord(card.after.pressure);
    }
    sentences.push_back(sentenceOf(std::move(clause)));
  }
  if (card.score) {
    sentences.push_back(card.score->before < card.score->after
                            ? "Your Mac's health score went from " + std::to_string(card.score->before) + " to " +
                                  std::to_string(card.score->after) + "."
                            : "Your Mac's health score is " + std::to_string(card.score->after) + ".");
  }
  if (!card.moved.empty()) sentences.push_back("The tasks stay there until you undo it or they end.");
  if (!kept.empty()) sentences.push_back(keptSentence(kept));
  std::string text;
  for (const auto& sentence : sentences) text += (text.empty() ? "" : " ") + sentence;
  return text;
}

std::string BalanceLoadTool::balancedSentence(const LoadReading& reading, const LoadPlan& plan,
                                              const std::vector<std::string>& kept) {
  std::set<std::string> already;
  for (const auto& process : plan.already) already.insert(process.name);
  std::string text;
  if (!already.empty()) {
    text = "Your Mac is balanced: " + namesWithMore({already.begin(), already.end()}, 3) +
           (already.size() == 1 ? " is" : " are") +
           " in the background already, and nothing else there is using much.";
  } else {
    text = "Your Mac is balanced: nothing in the background is using much.";
  }
  if (!kept.empty()) text += " " + keptSentence(kept);
  if (reading.pressure != Pressure::normal) {
    text += " Memory is " + pressureWord(reading.pressure) + " (" + balanceBytes(reading.memoryUsed) + " of " +
            balanceBytes(reading.memoryTotal) + " in use), but every app holding much of it was used in the last " +
            idleWording(LoadPlan::idleMinutes) + ", so they stay open.";
  }
  return text;
}

std::string BalanceLoadTool::memorySentence(const LoadReading& reading) {
  return "No app you haven't used in the last " + idleWording(LoadPlan::idleMinutes) +
         " is holding much memory, so nothing was closed. Memory pressure is " + pressureWord(reading.pressure) +
         ": " + balanceBytes(reading.memoryUsed) + " of " + balanceBytes(reading.memoryTotal) + " is in use.";
}

}  // namespace ostrin::tools
