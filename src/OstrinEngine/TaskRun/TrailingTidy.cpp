// A request that ends with a tidy of one of the usual folders ("…, then tidy
// my Desktop"): the tidy waits until the rest is handled, and is left undone,
// with a word why, when the rest did not go well.

#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/TaskRun/Tidy.hpp"

#include <filesystem>

namespace ostrin::engine {

Tidy::~Tidy() = default;

namespace {

bool wentWell(Outcome outcome) {
  return outcome == Outcome::answered || outcome == Outcome::completed;
}

}  // namespace

Outcome RunDriver::attemptWithTidyTail() {
  cutTidyTail();
  return tidyAfterAttempt(dispatch());
}

void RunDriver::cutTidyTail() {
  // Handed-over files, attached text or a reply to the previous turn make
  // the whole sentence one request about them.
  if (!parts.tidy || attachment || !namedFiles().empty() || !continuing.is<Continuing::Reading::New>()) return;
  if (auto tail = parts.tidy->trailingTidy(typed, parts.scope)) {
    typed = std::move(tail->rest);
    tidyAfter = std::move(tail->folder);
  }
}

Outcome RunDriver::tidyAfterAttempt(Outcome attempted) {
  if (!tidyAfter) return attempted;
  if (!wentWell(attempted)) {
    say("Your " + std::filesystem::path(*tidyAfter).filename().string() +
        " wasn't tidied: ask me again once this is settled.");
    return attempted;
  }
  const Route route{"organize_files", true, false, {}, std::nullopt};
  const std::optional<Outcome> chore = parts.tidy ? parts.tidy->runTidy(*this, route, tidyAfter) : std::nullopt;
  const Outcome tidied = chore.value_or(attempted);
  if (!wentWell(tidied)) return tidied;
  return attempted == Outcome::completed || tidied == Outcome::completed ? Outcome::completed : Outcome::answered;
}

}  // namespace ostrin::engine
