#include "OstrinAgentUI/Runs/RunSummary.hpp"

#include "OstrinAgentUI/Runs/RunWords.hpp"
#include "OstrinDesign/Style/OstrinFormat.hpp"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace ostrin {

namespace {

constexpr std::string_view summaryBalancePath = "system:balance";


bool isFileTrashed(const Change& change) {
  return change.kind == Change::Kind::trashed && change.path.starts_with("/");
}

std::string itemsCount(std::size_t count) {
  return OstrinFormat::count(static_cast<std::int64_t>(count), "item", "items");
}

// The balance sentence, or nothing when the changes are not a balance run's.
std::optional<std::string> balanceLine(const std::vector<Change>& changes) {
  const auto balance = std::find_if(changes.begin(), changes.end(),
                                    [](const Change& change) { return change.path == summaryBalancePath; });
  if (balance == changes.end()) return std::nullopt;
  const bool onlyBalance = std::all_of(changes.begin(), changes.end(), [](const Change& change) {
    return change.path == summaryBalancePath || change.kind == Change::Kind::quit;
  });
  if (!onlyBalance) return std::nullopt;
  std::int64_t tasks = 0;
  if (balance->item) {
    std::string_view ids = balance->item->id;
    while (!ids.empty()) {
      const auto comma = ids.find(',');
      if (ids.substr(0, comma).size() > 0) ++tasks;
      if (comma == std::string_view::npos) break;
      ids.remove_prefix(comma + 1);
    }
  }
  std::vector<std::string> parts;
  if (tasks > 0) {
    parts.push_back(OstrinFormat::count(tasks, "background task", "background tasks") +
                    (balance->summary.starts_with("Lowered") ? " given a lower priority" : " moved"));
  }
  const auto quits = std::count_if(changes.begin(), changes.end(),
                                   [](const Change& change) { return change.kind == Change::Kind::quit; });
  if (quits > 0) parts.push_back(OstrinFormat::count(quits, "app", "apps") + " quit");
  if (parts.empty()) return std::nullopt;
  return parts.size() == 1 ? parts[0] : parts[0] + ", " + parts[1];
}

}  // namespace

std::string RunSummary::egressLine(std::int64_t requests) {
  if (requests == 0) return "Nothing left this Mac";
  return OstrinFormat::count(requests, "request", "requests") + " left this Mac";
}

RunSummary::Words RunSummary::kindWords(Change::Kind kind) {
  switch (kind) {
    case Change::Kind::created:
      return {"item", "items", "created"};
    case Change::Kind::moved:
      return {"item", "items", "moved"};
    case Change::Kind::renamed:
      return {"item", "items", "renamed"};
    case Change::Kind::copied:
      return {"item", "items", "copied"};
    case Change::Kind::trashed:
      return {"item", "items", "moved to the Trash"};
    case Change::Kind::modified:
      return {"item", "items", "changed"};
    case Change::Kind::opened:
      return {"item", "items", "opened"};
    case Change::Kind::launched:
      return {"app", "apps", "opened"};
    case Change::Kind::quit:
      return {"app", "apps", "quit"};
    case Change::Kind::setting:
      return {"setting", "settings", "changed"};
    case Change::Kind::sent:
      return {"item", "items", "sent"};
    case Change::Kind::deleted:
      return {"item", "items", "deleted for good"};
    case Change::Kind::acted:
      return {"thing", "things", "done"};
  }
  return {"item", "items", "changed"};
}

std::optional<RunSummary::Words> RunSummary::itemWords(Change::Kind kind, const std::vector<Change>& changes) {
  if (changes.empty() || !changes.front().item) return std::nullopt;
  const auto& itemKind = changes.front().item->kind;
  const bool oneKind = std::all_of(changes.begin(), changes.end(),
                                   [&](const Change& change) { return change.item && change.item->kind == itemKind; });
  if (!oneKind) return std::nullopt;
  const auto verb = [&](std::string created) {
    return kind == Change::Kind::created ? std::move(created) : kindWords(kind).verb;
  };
  if (itemKind == "event") return Words{"event", "events", verb("added")};
  if (itemKind == "reminder") return Words{"reminder", "reminders", verb("added")};
  if (itemKind == "draft") return Words{"draft", "drafts", verb("saved")};
  if (itemKind == "message") return Words{"email", "emails", verb("created")};
  if (itemKind == "note") return Words{"note", "notes", verb("created")};
  if (itemKind == "routine" || itemKind == "new routine") return Words{"routine", "routines", verb("made")};
  return std::nullopt;
}

std::optional<std::string> RunSummary::changesLine(const std::vector<Change>& changes) {
  if (changes.empty()) return std::nullopt;
  const bool allDeletedSized = std::all_of(changes.begin(), changes.end(), [](const Change& change) {
    return change.kind == Change::Kind::deleted && change.bytes;
  });
  if (allDeletedSized) {
    const auto freed = std::accumulate(changes.begin(), changes.end(), std::uint64_t{0},
                                       [](std::uint64_t sum, const Change& change) { return sum + *change.bytes; });
    return OstrinFormat::size(freed) + " freed";
  }
  if (auto balance = balanceLine(changes)) return balance;
  if (changes.size() == 1) {
    auto summary = std::string(trimmedOfDots(changes.front().summary));
    if (!summary.empty() && summary.size() <= 48) return summary;
  }
  const auto kind = changes.front().kind;
  if (std::all_of(changes.begin(), changes.end(), [&](const Change& change) { return change.kind == kind; })) {
    const auto words = itemWords(kind, changes).value_or(kindWords(kind));
    return OstrinFormat::count(static_cast<std::int64_t>(changes.size()), words.singular, words.plural) + " " +
           words.verb;
  }
  return OstrinFormat::count(static_cast<std::int64_t>(changes.size()), "change", "changes") + " made";
}

std::optional<std::string> RunSummary::undoLine(const RunState::UndoState& undo) {
  using Undo = RunState::UndoState;
  if (const auto* restored = undo.as<Undo::Restored>()) return "Put back " + itemsCount(restored->changes.size());
  if (const auto* partly = undo.as<Undo::PartlyRestored>()) return partly->message;
  if (const auto* failed = undo.as<Undo::Failed>()) return failed->message;
  if (undo.is<Undo::Working>()) return "Putting it back";
  if (undo.is<Undo::NothingToPutBack>()) return "There was nothing to put back";
  return std::nullopt;
}

RunSummary::RunSummary(const RunState& run, std::string_view appName) {
  using Undo = RunState::UndoState;
  egress = egressLine(run.receipt ? run.receipt->egressCount : static_cast<std::int64_t>(run.egress.size()));
  if (!run.receipt) {
    if (run.endedWithoutReceipt) {
      title = std::string(appName) + " stopped without finishing";
      outcome = DoneView::Outcome::failed;
    } else {
      title = "Working";
      outcome = DoneView::Outcome::done;
    }
    detail = egress;
    return;
  }
  const auto& receipt = *run.receipt;
  const auto& changes = receipt.changes;
  const auto sentence = changesLine(changes);
  std::optional<std::string> checkLine;
  if (!run.checks.empty()) {
    const bool failedCheck = std::any_of(run.checks.begin(), run.checks.end(),
                                         [](const RunState::Check& check) { return !check.passed; });
    checkLine = failedCheck ? "A check did not pass" : "Checked on this Mac";
  }
  std::optional<std::string> trashNote;
  if (std::any_of(changes.begin(), changes.end(), isFileTrashed) &&
      !std::all_of(changes.begin(), changes.end(), isFileTrashed)) {
    trashNote = "Deleted items are in the Trash";
  }
  const bool unchanged = changes.empty();
  switch (receipt.outcome) {
    case Outcome::answered:
      title = "Answered";
      detail = OstrinFormat::joined({checkLine, egress});
      outcome = DoneView::Outcome::done;
      break;
    case Outcome::completed:
      title = sentence.value_or("Done");
      detail = OstrinFormat::joined({checkLine, trashNote, egress});
      outcome = DoneView::Outcome::done;
      break;
    case Outcome::partial:
      title = "Done in part";
      detail = OstrinFormat::joined({sentence, egress});
      outcome = DoneView::Outcome::partial;
      break;
    case Outcome::declined:
      title = unchanged ? "Nothing was changed" : "Stopped when you said no";
      detail = OstrinFormat::joined({"You said no", sentence, egress});
      outcome = unchanged ? DoneView::Outcome::done : DoneView::Outcome::partial;
      break;
    case Outcome::unable:
      title = "Nothing was changed";
      detail = OstrinFormat::joined({std::string(appName) + " could not do this", egress});
      outcome = DoneView::Outcome::partial;
      break;
    case Outcome::failed:
      title = "That did not work";
      detail = OstrinFormat::joined(
          {sentence ? std::optional<std::string>("Before that: " + *sentence) : std::nullopt, egress});
      outcome = DoneView::Outcome::failed;
      break;
    case Outcome::cancelled:
      title = unchanged ? "Stopped. Nothing was changed" : "Stopped";
      detail = OstrinFormat::joined({sentence, egress});
      outcome = DoneView::Outcome::partial;
      break;
    case Outcome::asked:
      title = "One question first";
      detail = "Nothing changes until you answer";
      outcome = DoneView::Outcome::question;
      break;
  }

  const bool somethingToRestore = receipt.undoable || !receipt.restorable.empty();
  if (run.undo.is<Undo::NotAsked>()) {
    if (receipt.undoable) {
      undoTitle = "Undo";
    } else if (!receipt.restorable.empty()) {
      undoTitle = "Put back " + itemsCount(receipt.restorable.size());
    }
  } else if (const auto* restored = run.undo.as<Undo::Restored>()) {
    if (receipt.undoable) {
      title = "Undone";
      detail = OstrinFormat::joined({"Put back " + itemsCount(restored->changes.size()), egress});
    } else {
      title = "Put back " + itemsCount(restored->changes.size());
      detail = OstrinFormat::joined({"The rest cannot be put back", egress});
    }
    outcome = DoneView::Outcome::done;
  } else if (const auto* partly = run.undo.as<Undo::PartlyRestored>()) {
    title = "Put back " + itemsCount(partly->changes.size());
    detail = OstrinFormat::joined({"Some of it could not be put back", egress});
    outcome = DoneView::Outcome::partial;
    if (somethingToRestore) undoTitle = "Try again";
  } else if (run.undo.is<Undo::Failed>()) {
    if (somethingToRestore) undoTitle = "Try again";
  }
}

}  // namespace ostrin
