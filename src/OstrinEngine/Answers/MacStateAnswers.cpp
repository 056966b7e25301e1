#include "OstrinEngine/Answers/MacStateAnswers.hpp"

#include "OstrinEngine/Answers/KeepAwake.hpp"
#include "OstrinEngine/Answers/MacQuestions.hpp"
#include "OstrinEngine/Answers/MacStateWords.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace ostrin::engine {
namespace {

using Process = VitalsSnapshot::Process;
using Pressure = VitalsSnapshot::Pressure;
using Thermal = VitalsSnapshot::Thermal;

constexpr std::uint64_t largestCount = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

std::string memory(std::uint64_t bytes) {
  return MacStateWords::memoryBytes(std::min(bytes, largestCount));
}

std::string file(std::uint64_t bytes) {
  return MacStateWords::fileBytes(std::min(bytes, largestCount));
}

double load(const VitalsSnapshot& snapshot) {
  return snapshot.cpu.total;
}

std::optional<Process> busiestOther(const VitalsSnapshot& snapshot) {
  auto others = MacStateRanking::othersByProcessor(snapshot);
  if (others.empty()) return std::nullopt;
  return others.front();
}

// How much of the whole load one app carries.
double shareOf(const Process& app, const VitalsSnapshot& snapshot) {
  const double cores = snapshot.cpu.perCore.empty() ? 1.0 : static_cast<double>(snapshot.cpu.perCore.size());
  return app.cpuPercent / 100 / cores / std::max(load(snapshot), 0.01);
}

bool diskNearlyFull(const VitalsSnapshot& snapshot) {
  const auto& disk = snapshot.disk;
  if (disk.totalBytes == 0) return false;
  return disk.availableBytes < 20'000'000'000ULL ||
         static_cast<double>(disk.availableBytes) / static_cast<double>(disk.totalBytes) < 0.05;
}

bool workingHard(const VitalsSnapshot& snapshot, const std::optional<Process>& busiest) {
  return load(snapshot) >= 0.75 || (load(snapshot) >= 0.5 && busiest && busiest->cpuPercent >= 200);
}

bool runsHot(Thermal thermal) {
  return thermal == Thermal::serious || thermal == Thermal::critical;
}

std::string appWithCores(const Process& app) {
  return app.name + " (" + MacStateWords::cores(app.cpuPercent) + ")";
}

std::vector<std::string> firstWritten(const std::vector<Process>& apps, std::size_t count,
                                      std::string (*write)(const Process&)) {
  std::vector<std::string> written;
  for (std::size_t i = 0; i < apps.size() && i < count; ++i) written.push_back(write(apps[i]));
  return written;
}

std::string appWithMemory(const Process& app) {
  return app.name + " (" + memory(app.memoryBytes) + ")";
}

std::optional<std::string> heaviestList(const VitalsSnapshot& snapshot) {
  const auto ranking = MacStateRanking::byMemory(snapshot);
  if (ranking.empty()) return std::nullopt;
  return MacStateWords::list(firstWritten(ranking, 3, appWithMemory));
}

std::vector<Process> busyApps(const VitalsSnapshot& snapshot) {
  auto apps = MacStateRanking::othersByProcessor(snapshot);
  std::erase_if(apps, [](const auto& app) { return app.cpuPercent < 50; });
  return apps;
}

double energyOf(const VitalsSnapshot::AppUsage& app) {
  return app.energyWatts.value_or(0);
}

// The apps in energy order: highest first, equal readings in snapshot order.
std::vector<VitalsSnapshot::AppUsage> byEnergy(std::vector<VitalsSnapshot::AppUsage> apps) {
  std::stable_sort(apps.begin(), apps.end(), [](const auto& a, const auto& b) { return energyOf(a) > energyOf(b); });
  return apps;
}

std::string appWithWatts(const VitalsSnapshot::AppUsage& app) {
  return app.name + " (" + MacStateWords::watts(energyOf(app)) + ")";
}

std::vector<Process> busyByProcessor(const VitalsSnapshot& snapshot, double atLeast) {
  auto ranking = MacStateRanking::byProcessor(snapshot);
  std::erase_if(ranking, [&](const auto& app) { return app.cpuPercent < atLeast; });
  return ranking;
}

std::string cycles(std::int64_t count) {
  return std::to_string(count) + " charge cycle" + (count == 1 ? "" : "s");
}

std::string grade(std::int64_t value) {
  if (value >= 90) return "Excellent";
  if (value >= 75) return "Good";
  if (value >= 50) return "Fair";
  return "Poor";
}

// "Memory is nearly full: …" reads on inside a sentence as "memory is nearly full: …".
std::string lowerFirst(std::string line) {
  if (!line.empty() && line.front() >= 'A' && line.front() <= 'Z') line.front() = static_cast<char>(line.front() - 'A' + 'a');
  return line;
}

}  // namespace

std::optional<std::string> macStateAnswer(std::string_view request, const VitalsSnapshot& snapshot,
                                          const std::vector<VitalsSample>& history, bool canQuitApps,
                                          bool canLetSleep) {
  switch (macQuestionKind(request)) {
    case MacStateQuestion::keepAwake:
      return keepAwakeText(snapshot, std::chrono::system_clock::now(), canQuitApps, canLetSleep);
    case MacStateQuestion::healthScore: {
      const auto score = HealthScore::fromSnapshot(snapshot, history);
      return healthScoreAnswer(request, score.value, score.penalties);
    }
    case MacStateQuestion::slow: return slowAnswer(snapshot);
    case MacStateQuestion::memoryUse: return memoryUseAnswer(snapshot);
    case MacStateQuestion::memorySize: return memorySizeAnswer(snapshot);
    case MacStateQuestion::heat: {
      const auto parts = heatParts(snapshot);
      return parts.headline + parts.processor + parts.advice + " macOS reports how hot it is as a level, not in degrees.";
    }
    case MacStateQuestion::fan: return fanAnswer(snapshot);
    case MacStateQuestion::processor: return processorAnswer(snapshot, request);
    case MacStateQuestion::battery: return batteryAnswer(snapshot, request);
    case MacStateQuestion::overall: {
      static const std::vector<std::string> healthWords{"health", "healthy", "healthiness"};
      const auto words = RequestWords::words(request);
      const bool namesHealth = std::any_of(words.begin(), words.end(), [](const auto& word) {
        return std::find(healthWords.begin(), healthWords.end(), word) != healthWords.end();
      });
      if (!namesHealth) return overallAnswer(snapshot);
      return healthScoreLine(HealthScore::fromSnapshot(snapshot, history).value) + " " + overallAnswer(snapshot);
    }
    case MacStateQuestion::uptime: return uptimeAnswer(snapshot);
    case MacStateQuestion::network: return networkAnswer(snapshot);
    case MacStateQuestion::energy: return energyAnswer(snapshot);
    case MacStateQuestion::diskActivity: return diskActivityAnswer(snapshot);
    case MacStateQuestion::none: return std::nullopt;
  }
  return std::nullopt;
}

std::string healthScoreAnswer(std::string_view request, std::int64_t value,
                              const std::vector<HealthScore::Penalty>& penalties) {
  static const std::vector<std::string> lowWords{"low", "lower", "lowered", "down", "dropped",
                                                 "drop", "bad", "poor", "worse"};
  std::string text = "Your Mac's health score is " + std::to_string(value) + " out of 100: " + grade(value) + ".";
  const auto words = RequestWords::words(request);
  const bool askedLow = std::any_of(words.begin(), words.end(), [](const auto& word) {
    return std::find(lowWords.begin(), lowWords.end(), word) != lowWords.end();
  });
  if (penalties.empty()) {
    return text + (askedLow ? " It isn't low: nothing is lowering it."
                            : " Nothing is lowering it: memory, the processor, heat and the disk are all fine.");
  }
  if (askedLow && value >= 90) text += " That isn't low.";
  std::string causes;
  for (std::size_t i = 0; i < penalties.size(); ++i) {
    if (i > 0) causes += i + 1 == penalties.size() ? "; and " : "; ";
    causes += lowerFirst(penalties[i].line) + " (\u2212" + std::to_string(penalties[i].points) + ")";
  }
  text += " What lowers it: " + causes + ".";
  const auto has = [&](HealthScore::Penalty::Kind kind) {
    return std::any_of(penalties.begin(), penalties.end(), [&](const auto& penalty) { return penalty.kind == kind; });
  };
  if (has(HealthScore::Penalty::Kind::disk)) {
    text += " Freeing disk space would raise it: ask \u201Cwhat's using my disk space\u201D to see what fills it.";
  }
  if (has(HealthScore::Penalty::Kind::battery)) {
    text += " Balancing the load can't change the battery's health: only a new battery can.";
  }
  return text;
}

std::string healthScoreLine(std::int64_t value) {
  return "Health score: " + std::to_string(value) + " out of 100, " + grade(value) + ".";
}

std::string overallAnswer(const VitalsSnapshot& snapshot) {
  const auto busiest = busiestOther(snapshot);
  const bool hard = workingHard(snapshot, busiest);
  std::vector<std::string> needs;
  if (snapshot.memory.pressure != Pressure::normal) needs.emplace_back("memory is running short");
  if (runsHot(snapshot.thermal)) needs.emplace_back("it is running hot");
  if (diskNearlyFull(snapshot)) needs.emplace_back("the disk is nearly full");
  if (snapshot.power.battery &&
      snapshot.power.battery->condition == VitalsSnapshot::Power::Battery::Condition::serviceRecommended) {
    needs.emplace_back("macOS recommends servicing the battery");
  }
  std::string text;
  if (!needs.empty()) {
    text = "Your Mac needs a look: " + MacStateWords::list(needs) + ".";
  } else {
    text = hard ? "Your Mac is fine, just working hard right now." : "Your Mac looks fine.";
  }
  text += " The processor is " + MacStateWords::percent(load(snapshot)) + " busy";
  if (busiest && busiest->cpuPercent >= 50) {
    if (hard && shareOf(*busiest, snapshot) >= 0.5) {
      text += ", most of it " + appWithCores(*busiest);
    } else {
      text += "; the busiest app is " + busiest->name + ", using " + MacStateWords::cores(busiest->cpuPercent);
    }
  }
  text += ".";
  std::string memoryPart;
  switch (snapshot.memory.pressure) {
    case Pressure::normal: memoryPart = "Memory pressure is normal ("; break;
    case Pressure::warning: memoryPart = "Memory is getting tight ("; break;
    case Pressure::critical: memoryPart = "Memory is short ("; break;
  }
  memoryPart += memory(snapshot.memory.usedBytes) + " of " + memory(snapshot.memory.totalBytes) + " in use)";
  std::string heatPart;
  switch (snapshot.thermal) {
    case Thermal::nominal: heatPart = "it is running cool"; break;
    case Thermal::fair: heatPart = "it is warm, which is normal under load"; break;
    case Thermal::serious:
    case Thermal::critical: heatPart = "it is running hot, so macOS is slowing it down"; break;
  }
  text += " " + memoryPart + ", " + file(snapshot.disk.availableBytes) + " of the disk is free" +
          (diskNearlyFull(snapshot) ? ", which is little" : "") + ", and " + heatPart + ".";
  const auto& power = snapshot.power;
  if (power.hasBattery && power.charge) {
    const bool normal =
        power.battery && power.battery->condition == VitalsSnapshot::Power::Battery::Condition::normal;
    text += " The battery is at " + MacStateWords::percent(*power.charge) + (normal ? ", its condition Normal." : ".");
  }
  if (hard && busiest && busiest->cpuPercent >= (load(snapshot) >= 0.75 ? 80 : 200)) {
    text += " Quitting " + busiest->name + " would help most.";
  }
  return text;
}

std::string slowAnswer(const VitalsSnapshot& snapshot) {
  const auto busiest = busiestOther(snapshot);
  const double cpu = load(snapshot);
  const std::string percent = MacStateWords::percent(cpu);
  std::vector<std::string> reasons;
  if (cpu >= 0.75) {
    std::string reason = "the processor is " + percent + " busy";
    if (busiest && busiest->cpuPercent >= 80) {
      reason += shareOf(*busiest, snapshot) >= 0.5
                    ? ", most of it " + appWithCores(*busiest)
                    : ", and the busiest app is " + busiest->name + ", using " + MacStateWords::cores(busiest->cpuPercent);
    }
    reasons.push_back(reason);
  } else if (cpu >= 0.5 && busiest && busiest->cpuPercent >= 200) {
    reasons.push_back("the processor is " + percent + " busy, and " + busiest->name + " is using " +
                      MacStateWords::cores(busiest->cpuPercent));
  }
  const auto& memoryReading = snapshot.memory;
  if (memoryReading.pressure != Pressure::normal) {
    reasons.push_back("memory is running short: " + memory(memoryReading.usedBytes) + " of " +
                      memory(memoryReading.totalBytes) + " is in use and macOS is squeezing apps to fit");
  }
  if (runsHot(snapshot.thermal)) reasons.emplace_back("it is running hot, so macOS is slowing it down to cool it");
  if (diskNearlyFull(snapshot)) {
    reasons.push_back("the disk is nearly full, with " + file(snapshot.disk.availableBytes) + " left");
  }
  if (reasons.empty()) {
    std::string text = "Nothing is slowing your Mac down right now. The processor is " + percent +
                       " busy, memory pressure is normal (" + memory(memoryReading.usedBytes) + " of " +
                       memory(memoryReading.totalBytes) + " in use), " + file(snapshot.disk.availableBytes) +
                       " of the disk is free, and it is running " +
                       (snapshot.thermal == Thermal::fair ? "warm, which is normal under load" : "cool") + ".";
    if (busiest && busiest->cpuPercent >= 50) {
      text += " The busiest app is " + busiest->name + ", using " + MacStateWords::cores(busiest->cpuPercent) + ".";
    }
    return text + " If it felt slow a moment ago, that has passed: Health shows it live.";
  }
  std::string text = "Your Mac is slow because " + MacStateWords::list(reasons) + ".";
  if (busiest && ((cpu >= 0.75 && busiest->cpuPercent >= 80) || (cpu >= 0.5 && busiest->cpuPercent >= 200))) {
    text += " Quitting " + busiest->name + " would help most.";
  } else if (memoryReading.pressure != Pressure::normal) {
    for (const auto& heavy : MacStateRanking::byMemory(snapshot)) {
      if (MacStateRanking::isOstrin(heavy.name)) continue;
      text += " Quitting " + heavy.name + ", which uses " + memory(heavy.memoryBytes) + ", would help most.";
      break;
    }
  }
  const auto ranking = MacStateRanking::byProcessor(snapshot);
  if (!ranking.empty() && MacStateRanking::isOstrin(ranking.front().name) && ranking.front().cpuPercent >= 80) {
    text += " Ostrin's own work is part of the load, and it stops when that work is done.";
  }
  return text;
}

std::string processorAnswer(const VitalsSnapshot& snapshot, std::string_view request) {
  std::string text = "The processor is " + MacStateWords::percent(load(snapshot)) + " busy";
  const std::size_t cores = snapshot.cpu.perCore.size();
  text += cores != 0 ? " across its " + std::to_string(cores) + " cores." : ".";
  const auto busy = busyByProcessor(snapshot, 20);
  if (busy.size() == 1) {
    text += " The busiest app is " + busy.front().name + ", using " + MacStateWords::cores(busy.front().cpuPercent) + ".";
  } else if (busy.size() > 1) {
    text += " Using the most: " + MacStateWords::list(firstWritten(busy, 3, appWithCores)) + ".";
  }
  const auto words = RequestWords::words(request);
  const auto hasWord = [&](std::string_view word) { return std::find(words.begin(), words.end(), word) != words.end(); };
  for (const auto& process : snapshot.topProcesses) {
    const bool named = hasWord(lowercased(process.name)) || (hasWord("kernel") && process.name == "kernel_task");
    if (named) {
      return text + " " + process.name + " is using " + MacStateWords::cores(process.cpuPercent) + " right now.";
    }
  }
  if (hasWord("kernel_task") || hasWord("kernel")) {
    text += " kernel_task isn't among the busiest right now. macOS uses it to keep the Mac cool when it runs hot.";
  }
  return text;
}

std::string memoryUseAnswer(const VitalsSnapshot& snapshot) {
  const auto& reading = snapshot.memory;
  std::string text = memory(reading.usedBytes) + " of your " + memory(reading.totalBytes) + " of memory is in use";
  switch (reading.pressure) {
    case Pressure::normal: text += ", and pressure is normal, so there is room to spare."; break;
    case Pressure::warning: text += ", and memory is getting tight: macOS is compressing what apps hold to make room."; break;
    case Pressure::critical: text += ", and memory is short: apps will slow down until some are quit."; break;
  }
  if (const auto heaviest = heaviestList(snapshot)) text += " Using the most: " + *heaviest + ".";
  return text;
}

std::string memorySizeAnswer(const VitalsSnapshot& snapshot) {
  const auto& reading = snapshot.memory;
  std::string text = "Your Mac has " + memory(reading.totalBytes) + " of memory, and about " +
                     memory(reading.usedBytes) + " of it is in use now";
  switch (reading.pressure) {
    case Pressure::normal: return text + ", so there is room to spare.";
    case Pressure::warning: text += ": it is getting tight, so macOS is compressing what apps hold to make room."; break;
    case Pressure::critical: text += ": it is short, and apps will slow down until some are quit."; break;
  }
  if (const auto heaviest = heaviestList(snapshot)) text += " Using the most: " + *heaviest + ".";
  return text;
}

HeatParts heatParts(const VitalsSnapshot& snapshot) {
  HeatParts parts;
  switch (snapshot.thermal) {
    case Thermal::nominal: parts.headline = "Your Mac is running cool."; break;
    case Thermal::fair: parts.headline = "Your Mac is warm, which is normal while it works hard."; break;
    case Thermal::serious: parts.headline = "Your Mac is hot, and macOS is slowing it down to cool it."; break;
    case Thermal::critical:
      parts.headline =
          "Your Mac is very hot, and macOS is slowing it down hard to cool it. Quit what you don't need and give it "
          "air.";
      break;
  }
  const auto busy = busyApps(snapshot);
  const bool busyLoad = load(snapshot) >= 0.4 && !busy.empty();
  parts.processor = " The processor is " + MacStateWords::percent(load(snapshot)) + " busy";
  if (busyLoad && busy.size() == 1) {
    parts.processor += ", and the busiest app is " + busy.front().name + ", using " +
                       MacStateWords::cores(busy.front().cpuPercent) + ".";
  } else if (busyLoad) {
    parts.processor += ", and the busiest are " + MacStateWords::list(firstWritten(busy, 2, appWithCores)) + ".";
  } else {
    parts.processor += ".";
  }
  if (busyLoad && snapshot.thermal != Thermal::nominal) {
    parts.advice = " Quitting " + busy.front().name + " when you can will cool it down.";
  }
  return parts;
}

std::string fanAnswer(const VitalsSnapshot& snapshot) {
  const auto others = MacStateRanking::othersByProcessor(snapshot);
  const double cpu = load(snapshot);
  const bool hard = cpu >= 0.6 || snapshot.thermal != Thermal::nominal ||
                    (!others.empty() && others.front().cpuPercent >= 200 && cpu >= 0.45);
  const auto parts = heatParts(snapshot);
  if (!hard) {
    return parts.headline + parts.processor +
           " Nothing is working it hard right now, so the fan should be quiet; if it stays loud, something may be "
           "blocking its vents.";
  }
  const std::string headline =
      snapshot.thermal == Thermal::nominal ? "Your Mac isn't hot, but it is working hard." : parts.headline;
  std::string processor = parts.processor;
  if (processor.ends_with('.')) processor.pop_back();
  return headline + processor + ": that is why the fan is working." + parts.advice;
}

bool drainQuestion(std::string_view request) {
  static const std::vector<std::string> drainPhrases{
      "using my battery", "using the battery", "using battery", "eating my battery", "eating battery",
      "killing my battery", "battery hog", "battery hogs", "most battery", "battery usage", "uses battery"};
  const auto words = RequestWords::words(request);
  if (std::any_of(words.begin(), words.end(), [](const auto& word) { return word.starts_with("drain"); })) return true;
  return RequestWords::hasWord(request, drainPhrases);
}

std::optional<std::string> energyUsersSentence(const VitalsSnapshot& snapshot) {
  if (snapshot.apps) {
    auto users = byEnergy(*snapshot.apps);
    std::erase_if(users, [](const auto& app) { return !app.energyWatts || *app.energyWatts < 0.05; });
    if (!users.empty()) {
      std::vector<std::string> written;
      for (std::size_t i = 0; i < users.size() && i < 3; ++i) written.push_back(appWithWatts(users[i]));
      return "Using the most energy: " + MacStateWords::list(written) + ".";
    }
  }
  const auto busy = busyByProcessor(snapshot, 5);
  if (busy.empty()) return std::nullopt;
  return "The busiest apps, which use the most energy, are " + MacStateWords::list(firstWritten(busy, 3, appWithCores)) + ".";
}

std::string batteryAnswer(const VitalsSnapshot& snapshot, std::string_view request) {
  const auto words = RequestWords::words(request);
  const bool askedCycles =
      std::any_of(words.begin(), words.end(), [](const auto& word) { return word.starts_with("cycle"); });
  const bool askedDrain = drainQuestion(request);
  const auto& power = snapshot.power;
  if (!power.hasBattery) {
    if (askedCycles) return "This Mac has no battery, so it has no charge cycles: it runs on wall power.";
    if (askedDrain) {
      if (const auto users = energyUsersSentence(snapshot)) return "This Mac has no battery: it runs on wall power. " + *users;
    }
    return "This Mac has no battery: it runs on wall power.";
  }
  std::vector<std::string> sentences;
  const auto& battery = power.battery;
  if (askedCycles && battery && battery->cycleCount) {
    sentences.push_back("Your battery has been through " + cycles(*battery->cycleCount) + ".");
  }
  if (!power.charge) {
    sentences.emplace_back(power.onAC ? "Your Mac is plugged in." : "Your Mac is on battery.");
  } else {
    std::string state;
    if (power.isCharging.value_or(false)) {
      state = ", charging";
      if (battery && battery->minutesToFull && *battery->minutesToFull > 0) {
        state += " (" + MacStateWords::minutes(*battery->minutesToFull) + " to full)";
      }
    } else {
      state = power.onAC ? ", plugged in" : ", on battery";
    }
    if (!power.onAC && battery && battery->minutesToEmpty && *battery->minutesToEmpty > 0) {
      state += ", with about " + MacStateWords::minutes(*battery->minutesToEmpty) + " left";
    }
    sentences.push_back("Your battery is at " + MacStateWords::percent(*power.charge) + state + ".");
  }
  if (battery) {
    std::vector<std::string> facts;
    if (battery->health) facts.push_back("holds " + MacStateWords::percent(*battery->health) + " of what it held when new");
    if (battery->cycleCount && !askedCycles) facts.push_back("has been through " + cycles(*battery->cycleCount));
    if (!facts.empty()) sentences.push_back("It " + MacStateWords::list(facts) + ".");
    switch (battery->condition) {
      case VitalsSnapshot::Power::Battery::Condition::normal:
        sentences.emplace_back("macOS says its condition is Normal.");
        break;
      case VitalsSnapshot::Power::Battery::Condition::serviceRecommended:
        sentences.push_back(
            "macOS recommends having it serviced" +
            (battery->conditionWords ? " (it says \u201C" + *battery->conditionWords + "\u201D)" : std::string()) + ".");
        break;
      case VitalsSnapshot::Power::Battery::Condition::unknown: break;
    }
    if (battery->watts && std::abs(*battery->watts) >= 0.1) {
      sentences.push_back(*battery->watts < 0
                              ? "Your Mac is drawing " + MacStateWords::watts(-*battery->watts) + " from it now."
                              : "It is charging at " + MacStateWords::watts(*battery->watts) + ".");
    }
  }
  if (askedDrain) {
    if (const auto users = energyUsersSentence(snapshot)) sentences.push_back(*users);
  }
  std::string text;
  for (const auto& sentence : sentences) text += (text.empty() ? "" : " ") + sentence;
  return text;
}

std::string energyAnswer(const VitalsSnapshot& snapshot) {
  if (!snapshot.apps) {
    if (const auto users = energyUsersSentence(snapshot)) return *users;
    return "Nothing is using much energy right now: the processor is " + MacStateWords::percent(load(snapshot)) + " busy.";
  }
  auto reported = byEnergy(*snapshot.apps);
  std::erase_if(reported, [](const auto& app) { return !app.energyWatts; });
  if (reported.empty()) {
    std::string text = "macOS doesn't report the energy each app uses on this Mac.";
    const auto busy = busyByProcessor(snapshot, 5);
    if (!busy.empty()) {
      text += " By the processor, which uses most of it, the busiest are " +
              MacStateWords::list(firstWritten(busy, 3, appWithCores)) + ".";
    }
    return text;
  }
  auto users = reported;
  std::erase_if(users, [](const auto& app) { return *app.energyWatts < 0.05; });
  std::string text;
  if (!users.empty()) {
    std::vector<std::string> written;
    for (std::size_t i = 0; i < users.size() && i < 3; ++i) written.push_back(appWithWatts(users[i]));
    text = "Using the most energy now: " + MacStateWords::list(written) + ".";
  } else {
    text = "Nothing is using much energy right now: no app uses more than a twentieth of a watt.";
  }
  const VitalsSnapshot::AppUsage* unreported = nullptr;
  for (const auto& app : *snapshot.apps) {
    if (!app.energyWatts && (unreported == nullptr || app.cpuPercent > unreported->cpuPercent)) unreported = &app;
  }
  if (unreported != nullptr && unreported->cpuPercent >= 50 &&
      (users.empty() || unreported->cpuPercent > users.front().cpuPercent)) {
    text += " " + unreported->name + ", a part of macOS, is busy too (" + MacStateWords::cores(unreported->cpuPercent) +
            "), but macOS doesn't report its energy.";
  }
  const auto& power = snapshot.power;
  if (power.hasBattery && power.battery && power.battery->watts && *power.battery->watts < 0) {
    text += " In all, your Mac is drawing " + MacStateWords::watts(-*power.battery->watts) + " from its battery.";
  }
  return text;
}

std::string diskActivityAnswer(const VitalsSnapshot& snapshot) {
  const auto readOf = [](const VitalsSnapshot::AppUsage& app) { return app.diskReadPerSecond.value_or(0); };
  const auto writtenOf = [](const VitalsSnapshot::AppUsage& app) { return app.diskWrittenPerSecond.value_or(0); };
  std::vector<VitalsSnapshot::AppUsage> busy;
  if (snapshot.apps) {
    for (const auto& app : *snapshot.apps) {
      if (readOf(app) + writtenOf(app) >= 50'000) busy.push_back(app);
    }
  }
  std::stable_sort(busy.begin(), busy.end(),
                   [&](const auto& a, const auto& b) { return readOf(a) + writtenOf(a) > readOf(b) + writtenOf(b); });
  if (busy.size() > 3) busy.resize(3);
  double topRead = 0;
  double topWritten = 0;
  std::vector<std::string> written;
  for (const auto& app : busy) {
    topRead += readOf(app);
    topWritten += writtenOf(app);
    written.push_back(app.name + " (" + MacStateWords::rate(readOf(app)) + " read, " +
                      MacStateWords::rate(writtenOf(app)) + " written)");
  }
  const std::string listSentence = " Reading and writing the most: " + MacStateWords::list(written) + ".";
  const std::string quiet = " Nothing is reading or writing much: the disk is quiet.";
  std::string text;
  if (snapshot.diskActivity) {
    const double r = snapshot.diskActivity->readPerSecond;
    const double w = snapshot.diskActivity->writtenPerSecond;
    text = "Your disk is reading " + MacStateWords::rate(std::max(r, topRead)) + " and writing " +
           MacStateWords::rate(std::max(w, topWritten)) + " right now.";
    if (busy.empty()) {
      text += r + w >= 1'000'000
                  ? " No app of yours is reading or writing much: it is macOS's own work, like Spotlight indexing or a "
                    "backup."
                  : quiet;
    } else {
      text += listSentence;
      const bool heavyWriting = w >= 1'000'000 && w > 2 * topWritten;
      const bool heavyReading = r >= 1'000'000 && r > 2 * topRead;
      if (heavyWriting && heavyReading) {
        text += " Most of it is macOS's own work, like Spotlight indexing or a backup.";
      } else if (heavyWriting) {
        text += " No app is doing most of the writing: that is macOS's own work, like Spotlight indexing or a backup.";
      } else if (heavyReading) {
        text += " No app is doing most of the reading: that is macOS's own work, like Spotlight indexing.";
      }
    }
  } else {
    text = busy.empty() ? quiet : listSentence;
  }
  const auto start = text.find_first_not_of(' ');
  return text.substr(start == std::string::npos ? text.size() : start) +
         " For what fills your disk, ask what's using your disk space.";
}

std::string uptimeAnswer(const VitalsSnapshot& snapshot) {
  return "Your Mac has been on for " + MacStateWords::duration(snapshot.uptimeSeconds) + " since it last started.";
}

std::string networkAnswer(const VitalsSnapshot& snapshot) {
  const auto& network = snapshot.network;
  const std::string closing =
      " macOS doesn't tell apps which app uses the network; Activity Monitor's Network tab shows it.";
  if (network.bytesInPerSecond < 1000 && network.bytesOutPerSecond < 1000) {
    return "Your Mac's network is quiet right now: less than 1 KB a second each way." + closing;
  }
  constexpr double largest = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  const auto rate = [&](double value) {
    return MacStateWords::fileBytes(static_cast<std::uint64_t>(std::clamp(value, 0.0, largest)));
  };
  return "Right now your Mac is downloading " + rate(network.bytesInPerSecond) + " and uploading " +
         rate(network.bytesOutPerSecond) + " a second." + closing;
}

}  // namespace ostrin::engine
