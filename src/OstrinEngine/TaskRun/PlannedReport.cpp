#include "OstrinEngine/TaskRun/ChangesSummary.hpp"
#include "OstrinEngine/TaskRun/FinalMessage.hpp"
#include "OstrinEngine/Answers/HealthPast.hpp"
#include "OstrinEngine/Judgement/Judgement.hpp"
#include "OstrinEngine/Answers/KeepAwake.hpp"
#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Answers/MacQuestions.hpp"
#include "OstrinEngine/Answers/MacStateAnswers.hpp"
#include "OstrinEngine/TaskRun/ReportAnswers.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Answers/StorageAnswer.hpp"
#include "OstrinEngine/TaskRun/TaskRun.hpp"
#include "OstrinSpec/Tools/AssessesLoad.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Health/HealthRecordReading.hpp"
#include "OstrinSpec/Health/HealthScore.hpp"
#include "OstrinSpec/Model/ModelError.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Health/VitalsProviding.hpp"
#include "OstrinSpec/Language/WhenWords.hpp"
#include "Platform/Language/WordTagger.hpp"

#include <algorithm>
#include <chrono>

namespace ostrin::engine {
namespace {

const char* const freeingIsOff =
    "Nothing was freed: Free up space is off in Ostrin's Settings, so Ostrin shows what could go and deletes nothing. "
    "Turn it on there, then ask again.";

bool foundByLookUp(const RunDriver& driver) {
  return std::any_of(driver.succeeded.begin(), driver.succeeded.end(), [&](const ToolCall& call) {
    return call.tool == "look_up" && !driver.cameBackEmpty.contains(call);
  });
}

bool spokeNothing(const RunDriver& driver) {
  return trimmingSpacesAndLineBreaks(driver.spoken).empty();
}

// The answer about the Mac's health over a past span, from the health record;
// none when the request names no such span or the run has no record to read.
// A span that reaches the present and that the record does not cover is
// answered with the Mac's state now first, so the person still hears how it
// is doing.
std::optional<std::string> pastHealthAnswer(const RunDriver& driver, const std::string& request,
                                            const MacReading& reading) {
  const auto& vitals = driver.parts.vitals;
  if (!vitals) return std::nullopt;
  const Date now = std::chrono::system_clock::now();
  const TimeZone zone = LookUp::currentTimeZone();
  const Locale& locale = driver.parts.locale;
  if (!HealthPast::asksAboutPast(request, now, zone, locale)) return std::nullopt;
  const auto period = HealthPast::period(request, now, zone, locale);
  if (!period) return std::nullopt;
  const auto record = vitals->healthRecord();
  if (!record) return std::nullopt;
  const auto points = record->points(period->start, period->end);
  const auto first = record->firstDate();
  const std::string text =
      HealthPast::answer(request, *period, points, first, now, WhenWords{zone, locale.inEnglish()});
  double covered = 0;
  for (const auto& point : points) covered += point.seconds;
  if (!points.empty() && covered > 0) return text;
  if (period->end >= now - std::chrono::seconds(120)) {
    if (const auto state = macStateAnswer(request, reading.now, {}, true, true)) return *state + " " + text;
  }
  return text;
}

// The balancing tool would move some work to the background or quit an idle
// app on this reading; false without such a tool or one that cannot tell.
bool balancingWouldHelp(const RunDriver& driver, const VitalsSnapshot& now) {
  const auto assesses = std::dynamic_pointer_cast<AssessesLoad>(driver.parts.tool("balance_load"));
  return assesses && assesses->assessLoad(now);
}

// The sentence that offers to balance the load after an answer about the
// Mac now: for slowness, and for a health score that balancing would raise.
std::optional<std::string> balanceSentence(const RunDriver& driver, const std::string& request,
                                           const MacReading& reading) {
  const MacStateQuestion topic = macQuestionKind(request);
  if (topic == MacStateQuestion::slow) {
    if (balancingWouldHelp(driver, reading.now)) {
      return " I can balance the load for you, so the app in front stays smooth.";
    }
  } else if (topic == MacStateQuestion::healthScore) {
    const auto fixes = HealthScore::fromSnapshot(reading.now, reading.history).fixes();
    if (std::find(fixes.begin(), fixes.end(), HealthScore::Fix::balance) != fixes.end() &&
        balancingWouldHelp(driver, reading.now)) {
      return " Balancing the load would raise it, and I can do that for you.";
    }
  }
  return std::nullopt;
}

}  // namespace

void writeFinalMessage(RunDriver& driver, const std::string& request, const std::string& domain,
                       const std::string& resultLine) {
  if (driver.phase != Phase::compose) driver.enterPhase(Phase::compose, Lane::composer);
  const Writing::Spelling spelling = Writing::fromLocale(driver.parts.locale).spelling;
  const auto build = [&](const Budget& budget) {
    const Listing listing = domainListing(driver, domain, request, budget.listing);
    return finalMessageRequest(budget, request, driver.records, listing, resultLine, spelling);
  };
  const auto fallback = [&](const std::optional<std::string>& limit) {
    driver.say(finalMessageFallback(limit, resultLine, driver.changes, driver.records));
  };
  const auto cannotWrite = [&] {
    driver.emit(Lane::composer, {EngineEvent::Kind::RepairApplied{
                                    "The model could not write the answer. Ostrin states the result itself."}});
    fallback(std::nullopt);
  };
  bool retried = false;
  Budget budget = driver.budget;
  while (true) {
    try {
      driver.streamAnswer(build(budget), false);
      if (spokeNothing(driver)) fallback(std::nullopt);
      return;
    } catch (const ModelError& error) {
      if (error.is<ModelError::ContextExceeded>() && !retried && spokeNothing(driver)) {
        driver.emit(Lane::composer,
                    {EngineEvent::Kind::RepairApplied{"The prompt did not fit the model. Sending less context."}});
        retried = true;
        budget = driver.budget.halved();
        continue;
      }
      cannotWrite();
      return;
    } catch (const Stop& stop) {
      if (stop.is<Stop::Cancelled>()) throw;
      if (const auto* limit = stop.as<Stop::Limit>()) {
        fallback(limit->text);
        return;
      }
      cannotWrite();
      return;
    } catch (const std::exception&) {
      cannotWrite();
      return;
    }
  }
}

Outcome reportPlannedTask(RunDriver& driver, const std::optional<PendingFailure>& failure, const std::string& request,
                          const Route& route, const std::string& domain) {
  driver.enterPhase(Phase::verify, Lane::verifier);
  ReportFacts facts;
  if (const auto check = Judgement::checkChanges(driver.changes, driver.parts.scope, *driver.parts.world)) {
    driver.emit(Lane::verifier, {EngineEvent::Kind::Verified{check->first, check->second}});
    if (!check->second) facts.failedCheck = check->first;
  }
  facts.failure = failure;
  facts.changed = !driver.changes.empty();
  facts.hasUncheckedChanges = driver.hasUncheckedChanges;
  facts.executed = driver.executed;
  facts.successes = driver.successes;
  facts.acting = isActingIntent(route.intent);
  facts.domain = domain;
  facts.foundByLookUp = foundByLookUp(driver);
  facts.records = driver.records;
  const ReportChoice choice = reportChoice(facts);

  std::optional<std::string> carried;
  if (failure && failure->kind == ToolFailure::Kind::unavailable) {
    if (driver.successes == 0) {
      driver.say(failure->message);
      return choice.outcome;
    }
    carried = failure->message;
  }

  const bool changed = facts.changed;
  const bool domainReadOnly = allReadOnly(driver.parts.toolsInDomain(domain));
  if (!changed) {
    if (driver.executed == static_cast<std::int64_t>(driver.cameBackEmpty.size()) &&
        notUnderstood(request, platform::WordTagger::system())) {
      driver.say(notUnderstoodAnswer(driver.abilities()));
      return Outcome::answered;
    }
    if (driver.shownPlaces && !driver.shownPlaces->places.empty() && !carried) {
      driver.say(placesAnswer(*driver.shownPlaces, driver.parts.locale));
      return choice.outcome;
    }
    if (driver.shownMac) {
      const bool aboutDisk = asksAboutDisk(request, asksAboutDiskActivity(request));
      if (asksFreeSpaceAmount(request) || aboutDisk) {
        const auto& disk = driver.shownMac->now.disk;
        driver.say(diskSpaceAnswer(request, disk.totalBytes, disk.availableBytes, aboutDisk));
        return choice.outcome;
      }
      const MacReading& reading = *driver.shownMac;
      if (const auto text = pastHealthAnswer(driver, request, reading)) {
        driver.say(*text);
        return choice.outcome;
      }
      const bool canQuitApps = driver.parts.tool("quit_app") != nullptr;
      const bool canLetSleep = driver.parts.tool("let_mac_sleep") != nullptr;
      if (auto text = macStateAnswer(request, reading.now, reading.history, canQuitApps, canLetSleep)) {
        driver.offer = keepAwakeOffer(request, reading.now, canQuitApps, canLetSleep);
        if (!driver.offer) {
          if (const auto balance = balanceSentence(driver, request, reading)) {
            *text += *balance;
            driver.offer = ReplyOffer{"Balance the Load", "balance the load on my Mac", {}, {}, {}, {}};
          }
        }
        driver.say(*text);
        return choice.outcome;
      }
    }
    if (driver.shownStorage && !carried) {
      driver.say(storageAnswer(*driver.shownStorage, request));
      if (domainReadOnly && asksToFreeSpace(request) && domain == "storage") driver.say(freeingIsOff);
      return choice.outcome;
    }
  } else if (choice.outcome == Outcome::completed && !carried) {
    if (domain == "files" && onlyPlainFileChanges(driver.changes)) {
      driver.say(changesSummary(driver.changes, driver.parts.scope.home));
      return Outcome::completed;
    }
    if (domain == "storage" && allDeletions(driver.changes)) {
      std::string notes;
      for (const auto& record : carriedOutSteps(driver.records)) {
        if (!record.note.empty()) notes += (notes.empty() ? "" : " ") + record.note;
      }
      if (!notes.empty()) {
        driver.say(notes);
        return Outcome::completed;
      }
    }
  }

  if (choice.outcome == Outcome::failed || choice.outcome == Outcome::unable) {
    // The sentence already holds any carried failure's message.
    driver.say(choice.text);
  } else {
    writeFinalMessage(driver, request, domain, choice.text);
    if (carried) driver.say(*carried);
  }
  if (domainReadOnly && domain == "storage") driver.say(freeingIsOff);
  if (!driver.attributions.empty() && !driver.showsItsSource) {
    std::string sources;
    for (const auto& attribution : driver.attributions) sources += (sources.empty() ? "" : "; ") + attribution;
    driver.say("Source: " + sources + ".");
  }
  return choice.outcome;
}

}  // namespace ostrin::engine
