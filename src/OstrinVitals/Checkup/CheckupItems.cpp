// The check-up's areas after storage: battery, energy, stability, startup,
// security, updates, backups, network and system.

#include "OstrinVitals/Checkup/CheckupBuild.hpp"

#include "OstrinVitals/Processes/LiveProcesses.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <map>

namespace ostrin::vitals {
namespace {

using Kind = CheckupParsers::ReportKind;

const std::string softwareUpdateAddress = "x-apple.systempreferences:com.apple.Software-Update-Settings.extension";

std::string lastComponent(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joinedNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

// Groups of reports in the order their first report came.
using ReportGroups = std::vector<std::pair<std::string, std::vector<CheckupReader::Report>>>;

ReportGroups groupedBy(const std::vector<CheckupReader::Report>& reports,
                       const std::function<std::string(const CheckupReader::Report&)>& key) {
  ReportGroups groups;
  std::map<std::string, std::size_t> index;
  for (const auto& report : reports) {
    const auto [at, added] = index.emplace(key(report), groups.size());
    if (added) groups.push_back({at->first, {}});
    groups[at->second].second.push_back(report);
  }
  return groups;
}

// Most reports first; equal counts keep their order.
void sortReportGroups(ReportGroups& groups) {
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
}

// The newest report; the first among equals.
const CheckupReader::Report& latestReport(const std::vector<CheckupReader::Report>& reports) {
  const CheckupReader::Report* latest = &reports.front();
  for (const auto& report : reports) {
    if (report.date > latest->date) latest = &report;
  }
  return *latest;
}

// "today", "yesterday" or "in the last 24 hours".
std::string whenWords(const std::vector<CheckupReader::Report>& reports, Date dayStart) {
  if (std::all_of(reports.begin(), reports.end(), [&](const auto& r) { return r.date >= dayStart; })) return "today";
  const std::time_t seconds = std::chrono::system_clock::to_time_t(dayStart);
  std::tm local{};
  Date yesterday = dayStart;
  if (::localtime_r(&seconds, &local) != nullptr) {
    local.tm_mday -= 1;
    local.tm_isdst = -1;
    if (const std::time_t moved = std::mktime(&local); moved != -1)
      yesterday = std::chrono::system_clock::from_time_t(moved);
  }
  if (std::all_of(reports.begin(), reports.end(),
                  [&](const auto& r) { return r.date >= yesterday && r.date < dayStart; })) {
    return "yesterday";
  }
  return "in the last 24 hours";
}

// An app the person opens: it has a desktop entry of its name.
bool isDesktopApp(const std::string& app, const CheckupReader::Facts& facts) {
  if (app.empty() || app.find('/') != std::string::npos) return false;
  return std::any_of(facts.applicationFolders.begin(), facts.applicationFolders.end(), [&](const std::string& folder) {
    return ::access((folder + "/" + app + ".desktop").c_str(), F_OK) == 0;
  });
}

// "2 crashes", "1 hang", "3 restarts after a problem".
std::string groupWords(Kind kind, std::size_t count) {
  if (count == 1) return CheckupParsers::words(kind);
  switch (kind) {
    case Kind::crash: return "crashes";
    case Kind::hang: return "hangs";
    case Kind::panic: return "restarts after a problem";
    case Kind::outOfMemory: return "times memory ran out";
    case Kind::heavyUse: return "heavy-use reports";
  }
  return "reports";
}

CheckupAction revealAction(const std::string& path) {
  return CheckupAction{CheckupAction::Reveal{path}};
}

}  // namespace

void batteryArea(CheckupBuild& build, const std::optional<VitalsSnapshot>& snapshot,
                 const CheckupReader::Facts& facts) {
  // Without a snapshot, or with a battery whose details did not read,
  // nothing says there is none.
  if (!snapshot || (snapshot->power.hasBattery && !snapshot->power.battery)) {
    build.section(CheckupArea::battery, "Couldn't read the battery.",
                  {checkupReading("battery", "Battery", "Couldn't read the battery", "This Mac's battery.",
                                  std::nullopt, CheckupStatus::unknown, "/sys/class/power_supply")},
                  CheckupStatus::good);
    return;
  }
  const auto& power = snapshot->power;
  std::vector<CheckupReading> readings;
  if (!power.hasBattery) {
    readings.push_back(checkupReading("battery", "Battery", "None",
                                      "This Mac has no battery: it runs on its power adapter.", std::nullopt,
                                      CheckupStatus::good, "/sys/class/power_supply"));
    readings.push_back(checkupReading("source", "Power source", facts.powerSource.value_or("Power adapter"),
                                      "Where this Mac's power comes from now.", std::nullopt, CheckupStatus::good,
                                      "/sys/class/power_supply"));
    if (snapshot->awake && snapshot->awake->sleepMinutes) {
      const auto minutes = *snapshot->awake->sleepMinutes;
      readings.push_back(checkupReading(
          "energy-sleep", "Sleeps after", minutes == 0 ? "Never" : minutesWords(minutes),
          "How long the Mac waits, idle, before it sleeps, as set in Energy settings.", std::nullopt,
          CheckupStatus::good, "power settings",
          settingsAction("x-apple.systempreferences:com.apple.Energy-Settings.extension", "Energy Settings")));
    }
    if (snapshot->awake && snapshot->awake->displaySleepMinutes) {
      const auto minutes = *snapshot->awake->displaySleepMinutes;
      readings.push_back(checkupReading("display-sleep", "Display turns off after",
                                        minutes == 0 ? "Never" : minutesWords(minutes),
                                        "How long the display waits, idle, before it turns off.", std::nullopt,
                                        CheckupStatus::good, "power settings"));
    }
    build.sections.push_back(CheckupSection{CheckupArea::battery,
                                            "This Mac has no battery: it runs on its power adapter.",
                                            CheckupStatus::good,
                                            std::move(readings),
                                            std::nullopt,
                                            {}});
    build.part(CheckupArea::battery, 0, 10);
    return;
  }
  const auto& battery = *power.battery;
  using Condition = VitalsSnapshot::Power::Battery::Condition;
  const bool service = battery.condition == Condition::serviceRecommended;
  const bool worn = battery.health && *battery.health < 0.8;
  if (battery.health) {
    readings.push_back(checkupReading(
        "health", "Maximum capacity", checkupPercent(*battery.health),
        "What the battery holds now, against what it held new.",
        "Below 80%, a charge lasts noticeably less, and Apple considers the battery worn.",
        worn ? CheckupStatus::note : CheckupStatus::good, "/sys/class/power_supply: full ÷ full when new"));
  }
  if (battery.cycleCount) {
    readings.push_back(
        checkupReading("cycles", "Charge cycles", std::to_string(*battery.cycleCount),
                       "Full charges used so far: two half charges are one cycle. Mac batteries are rated for 1,000.",
                       std::nullopt, *battery.cycleCount >= 1000 ? CheckupStatus::note : CheckupStatus::good,
                       "/sys/class/power_supply: cycle_count"));
  }
  if (battery.fullChargeCapacity && battery.designCapacity && facts.batteryCapacityUnit) {
    readings.push_back(checkupReading("capacity", "Capacity",
                                      std::to_string(*battery.fullChargeCapacity) + " of " +
                                          std::to_string(*battery.designCapacity) + " " + *facts.batteryCapacityUnit,
                                      "What it holds full now, and what it held new.", std::nullopt,
                                      CheckupStatus::good, "/sys/class/power_supply"));
  }
  if (service) {
    readings.push_back(checkupReading(
        "condition", "Condition", battery.conditionWords.value_or("Service recommended"),
        "macOS's own judgement of the battery.",
        "macOS found the battery holds much less than new, or has a fault. An Apple Store or Apple Authorized Service "
        "Provider can replace it.",
        CheckupStatus::attention, "/sys/class/power_supply: health"));
  } else {
    readings.push_back(checkupReading("condition", "Condition", "Normal", "macOS's own judgement of the battery.",
                                      std::nullopt, CheckupStatus::good, "/sys/class/power_supply: health"));
  }
  if (facts.batteryCelsius && *facts.batteryCelsius > 0) {
    readings.push_back(checkupReading("temperature", "Battery temperature", temperatureWords(*facts.batteryCelsius),
                                      "How warm the battery is. Batteries last longest kept cool.", std::nullopt,
                                      *facts.batteryCelsius >= 40 ? CheckupStatus::note : CheckupStatus::good,
                                      "/sys/class/power_supply: temp"));
  }
  if (power.charge) {
    std::string value = checkupPercent(*power.charge);
    if (battery.minutesToFull) {
      value += ", full in " + minutesWords(*battery.minutesToFull);
    } else if (battery.minutesToEmpty) {
      value += ", " + minutesWords(*battery.minutesToEmpty) + " left";
    }
    readings.push_back(checkupReading("charge", "Charge", value,
                                      "How full it is now, and macOS's estimate of the time to full or empty.",
                                      std::nullopt, CheckupStatus::good, "/sys/class/power_supply"));
  }
  if (battery.adapterWatts) {
    readings.push_back(checkupReading("adapter", "Charger", std::to_string(*battery.adapterWatts) + " W",
                                      "The power the charger plugged in now can give.", std::nullopt,
                                      CheckupStatus::good, "/sys/class/power_supply"));
  }
  const auto batterySettings =
      settingsAction("x-apple.systempreferences:com.apple.Battery-Settings.extension", "Battery Settings");
  std::int64_t lost = 0;
  std::string verdict = "The battery is healthy.";
  if (service) {
    lost = 10;
    verdict = "macOS recommends servicing the battery.";
    build.finding(
        "battery-service", CheckupArea::battery, CheckupStatus::attention, "Battery service recommended",
        "macOS says the battery needs service. It still works, but holds less charge and may not last the day.",
        "Apple or an Apple Authorized Service Provider can replace it; System Settings ▸ Battery shows the "
        "details.",
        batterySettings);
  } else if (worn) {
    lost = 5;
    verdict = "The battery has worn down.";
  }
  build.section(CheckupArea::battery, verdict, std::move(readings), CheckupStatus::good);
  build.part(CheckupArea::battery, lost, 10);
}

void energyArea(CheckupBuild& build, const std::optional<VitalsSnapshot>& snapshot, const CheckupReader::Slow& slow,
                Date now) {
  std::vector<CheckupReading> readings;
  std::string verdict = "Couldn't read what keeps it awake.";
  if (snapshot && snapshot->awake) {
    std::vector<const VitalsSnapshot::Awake::Holder*> holders;
    for (const auto& holder : snapshot->awake->holders) {
      // The program's own holds, and holds of under two minutes, do not count.
      if (holder.isOstrin) continue;
      if (holder.since && now - *holder.since < std::chrono::seconds(120)) continue;
      holders.push_back(&holder);
    }
    std::vector<std::string> names;
    for (const auto* holder : holders) names.push_back(holder->name);
    readings.push_back(checkupReading(
        "awake", "Keeping it awake now", names.empty() ? "Nothing" : joinedNames(names),
        "Apps that have told macOS not to sleep, such as a video playing or a download.",
        "An app that keeps the Mac awake for no reason uses energy and wears the battery.",
        holders.empty() ? CheckupStatus::good : CheckupStatus::note, "logind inhibitors",
        holders.empty()
            ? std::nullopt
            : std::optional(CheckupAction{CheckupAction::Quit{holders.front()->pid, holders.front()->name}})));
    if (snapshot->awake->sleepMinutes) {
      const auto minutes = *snapshot->awake->sleepMinutes;
      readings.push_back(checkupReading("sleep", "Sleeps after", minutes == 0 ? "Never" : minutesWords(minutes),
                                        "How long the Mac waits, idle, before it sleeps.", std::nullopt,
                                        CheckupStatus::good, "power settings"));
    }
    verdict = holders.empty() ? "Nothing is keeping the Mac awake now." : "An app is keeping the Mac awake.";
  } else {
    readings.push_back(checkupReading("awake", "Keeping it awake now", "Couldn't read what keeps it awake",
                                      "Apps that have told macOS not to sleep, such as a video playing or a download.",
                                      std::nullopt, CheckupStatus::unknown, "logind inhibitors"));
  }
  if (slow.lastWake) {
    readings.push_back(
        checkupReading("wake", "Last woke", CheckupParsers::wakeWords(*slow.lastWake),
                       "What woke this Mac from sleep last time, as its power manager recorded it.",
                       "A Mac that wakes for a network or a device again and again uses energy while you are away.",
                       CheckupStatus::good, "/sys/power/pm_wakeup_irq"));
  }
  build.section(CheckupArea::energy, verdict, std::move(readings), CheckupStatus::good);
}

void stabilityArea(CheckupBuild& build, const CheckupReader::Slow& slow, const CheckupReader::Facts& facts, Date now) {
  const std::string crashMeaning = "Times an app quit unexpectedly in the last 30 days.";
  if (!slow.reports) {
    // No report folder could be listed: that says nothing of crashes.
    build.section(CheckupArea::stability, "Couldn't read the crash reports.",
                  {checkupReading("crashes", "App crashes", checkupNotReadable, crashMeaning, std::nullopt,
                                  CheckupStatus::unknown, "/var/crash")},
                  CheckupStatus::good);
    return;
  }
  const auto& reports = *slow.reports;
  std::vector<CheckupReader::Report> crashes;
  std::copy_if(reports.begin(), reports.end(), std::back_inserter(crashes),
               [](const auto& r) { return r.kind == Kind::crash; });
  const auto panics =
      std::count_if(reports.begin(), reports.end(), [](const auto& r) { return r.kind == Kind::panic; });
  std::vector<CheckupReader::Report> recent;
  std::copy_if(crashes.begin(), crashes.end(), std::back_inserter(recent),
               [&](const auto& r) { return r.date > now - std::chrono::seconds(86'400); });
  auto repeated = groupedBy(recent, [](const auto& r) { return r.app; });
  std::erase_if(repeated, [](const auto& group) { return group.second.size() < 3; });
  const auto isRepeated = [&](const std::string& app) {
    return std::any_of(repeated.begin(), repeated.end(), [&](const auto& group) { return group.first == app; });
  };
  const Date dayStart = startOfDay(now);
  const auto today = std::count_if(crashes.begin(), crashes.end(), [&](const auto& r) { return r.date >= dayStart; });
  // Linux writes down no hangs, memory running out or heavy use in a report
  // folder; the kernel's crashes only where kdump keeps them.
  const bool panicsRead = slow.panicsRecorded || panics > 0;
  std::vector<CheckupReading> readings{
      checkupReading("crashes", "App crashes",
                     std::to_string(crashes.size()) + (today >= 1 ? ", " + std::to_string(today) + " today" : ""),
                     crashMeaning, std::nullopt,
                     !repeated.empty()      ? CheckupStatus::attention
                     : crashes.size() >= 10 ? CheckupStatus::note
                                            : CheckupStatus::good,
                     "/var/crash"),
      checkupReading("hangs", "Hangs", checkupNotReadable, "Times an app stopped responding and macOS wrote down why.",
                     std::nullopt, CheckupStatus::unknown, "/var/crash"),
      checkupReading("panics", "Restarts after a problem", panicsRead ? std::to_string(panics) : checkupNotReadable,
                     "Times macOS itself hit a problem and restarted (a kernel panic).",
                     panicsRead
                         ? std::optional<std::string>("More than one in a month can mean a hardware or driver problem.")
                         : std::nullopt,
                     !panicsRead   ? CheckupStatus::unknown
                     : panics == 0 ? CheckupStatus::good
                     : panics == 1 ? CheckupStatus::note
                                   : CheckupStatus::attention,
                     "/var/crash (kdump)"),
      checkupReading("memory-events", "Memory ran out", checkupNotReadable,
                     "Times macOS closed apps in the background because memory ran out.", std::nullopt,
                     CheckupStatus::unknown, "/var/crash"),
      checkupReading("heavy", "Heavy-use reports", checkupNotReadable,
                     "Times an app used far more processor or wrote far more to disk than macOS allows for, and macOS "
                     "noted it.",
                     std::nullopt, CheckupStatus::unknown, "/var/crash")};

  std::vector<CheckupReader::Report> listed;
  std::copy_if(reports.begin(), reports.end(), std::back_inserter(listed),
               [](const auto& r) { return r.kind != Kind::heavyUse; });
  auto groups = groupedBy(listed, [](const auto& r) { return r.app + "|" + std::string(toString(r.kind)); });
  sortReportGroups(groups);
  std::vector<CheckupItem> items;
  for (std::size_t i = 0; i < groups.size() && i < 12; ++i) {
    const auto& group = groups[i].second;
    const auto& newest = latestReport(group);
    const Kind kind = group.front().kind;
    const auto n = group.size();
    CheckupStatus status = CheckupStatus::good;
    if (kind == Kind::crash && isRepeated(newest.app)) {
      status = CheckupStatus::attention;
    } else if (n > 2 || kind == Kind::panic) {
      status = CheckupStatus::note;
    }
    items.push_back(
        CheckupItem{"report-" + newest.app + "-" + std::string(toString(kind)), newest.app,
                    std::to_string(n) + " " + groupWords(kind, n) + ", last " + relativeWhen(newest.date, now),
                    static_cast<std::int64_t>(n), status, newest.path, revealAction(newest.path)});
  }

  std::int64_t lost = repeated.empty() ? 0 : 10;
  lost += panics == 1 ? 4 : panics >= 2 ? 8 : 0;

  // Apps that crashed three times within a day come first of all findings.
  auto byCount = repeated;
  sortReportGroups(byCount);
  for (const auto& [app, appCrashes] : byCount) {
    const bool isApp = isDesktopApp(app, facts);
    const bool isMacOS =
        std::any_of(appCrashes.begin(), appCrashes.end(), [](const auto& r) { return r.isMacOS == true; });
    const auto when = whenWords(appCrashes, dayStart);
    const auto& newest = latestReport(appCrashes);
    const std::string advice = isApp ? "Quit it and open it again; if it keeps crashing, update it."
                               : isMacOS
                                   ? "It is part of macOS: installing the latest macOS update usually fixes it."
                                   : "It is not part of macOS: check what installed it, and update or remove that.";
    const std::string times = std::to_string(appCrashes.size()) + " times " + when;
    build.findings.insert(
        build.findings.begin(),
        CheckupFinding{"crashes-today-" + app, CheckupArea::stability, CheckupStatus::attention,
                       app + " crashed " + times,
                       app + " crashed " + times + ", most recently " + relativeWhen(newest.date, now) + ". " + advice,
                       "A program that keeps crashing loses what it was doing each time.", revealAction(newest.path)});
  }

  // The app that crashed most in 30 days, unless it is named above already.
  auto byApp = groupedBy(crashes, [](const auto& r) { return r.app; });
  std::erase_if(byApp, [&](const auto& group) { return isRepeated(group.first); });
  const auto most = std::max_element(byApp.begin(), byApp.end(),
                                     [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
  // max_element keeps the first of equal largest groups.
  if (most != byApp.end() && most->second.size() >= 3) {
    const auto& [app, appCrashes] = *most;
    const auto n = std::to_string(appCrashes.size());
    const auto& newest = latestReport(appCrashes);
    lost += 2;
    const std::string why = "Repeated crashes lose work. The newest report shows what it was doing.";
    if (isDesktopApp(app, facts)) {
      build.finding("crashes-" + app, CheckupArea::stability, CheckupStatus::note, app + " keeps crashing",
                    app + " crashed " + n + " times in the last 30 days. Updating it often fixes this.", why,
                    revealAction(newest.path));
    } else if (std::any_of(appCrashes.begin(), appCrashes.end(), [](const auto& r) { return r.isMacOS == false; })) {
      build.finding("crashes-" + app, CheckupArea::stability, CheckupStatus::note, app + " keeps crashing",
                    app + " crashed " + n +
                        " times in the last 30 days. It is not part of macOS: check what installed it, and update or "
                        "remove that.",
                    why, revealAction(newest.path));
    } else {
      build.finding("crashes-" + app, CheckupArea::stability, CheckupStatus::note, "A part of macOS keeps crashing",
                    "macOS's " + app + " (" + app + ") crashed " + n +
                        " times in the last 30 days. It restarts by itself; installing the latest macOS update usually "
                        "fixes it.",
                    "A part of macOS that crashes again and again can make what it does unreliable, and wastes a "
                    "little energy each time.",
                    settingsAction(softwareUpdateAddress, "Software Update"));
    }
  }

  if (panics >= 1) {
    build.finding("panics", CheckupArea::stability, panics == 1 ? CheckupStatus::note : CheckupStatus::attention,
                  panics == 1 ? "macOS restarted after a problem"
                              : "macOS restarted after a problem " + std::to_string(panics) + " times",
                  "In the last 30 days. Updating macOS and unplugging accessories you do not need often helps.",
                  "Repeated restarts like these can point to a hardware or driver problem.",
                  settingsAction(softwareUpdateAddress, "Software Update"));
  }

  std::string verdict;
  if (!repeated.empty()) {
    verdict = repeated.size() == 1 ? repeated.front().first + " keeps crashing."
                                   : std::to_string(repeated.size()) + " programs keep crashing.";
    if (today == 0) verdict += " Nothing has crashed since midnight.";
  } else if (reports.empty()) {
    verdict = "No crashes or hangs in the last 30 days.";
  } else if (panics >= 1) {
    verdict = "macOS restarted after a problem in the last 30 days.";
  } else {
    const auto hangs =
        std::count_if(reports.begin(), reports.end(), [](const auto& r) { return r.kind == Kind::hang; });
    verdict = countWords(static_cast<std::int64_t>(crashes.size()), "crash", "crashes") + " and " +
              countWords(hangs, "hang", "hangs") + " in the last 30 days.";
  }
  const bool listsAny = !items.empty();
  build.section(CheckupArea::stability, verdict, std::move(readings), CheckupStatus::good,
                listsAny ? std::optional<std::string>("By app") : std::nullopt, std::move(items));
  build.part(CheckupArea::stability, lost, 10);
}

void startupArea(CheckupBuild& build, const CheckupReader::Slow& slow) {
  using Place = CheckupReader::Agent::Place;
  std::vector<const CheckupReader::Agent*> gone;
  std::vector<const CheckupReader::Agent*> unsignedAgents;
  std::vector<CheckupItem> items;
  for (const auto& agent : slow.agents) {
    const auto& item = agent.item;
    if (!agent.programExists) gone.push_back(&agent);
    if (agent.programExists && agent.signer && !agent.signer->isSigned) unsignedAgents.push_back(&agent);
    std::string where;
    switch (agent.place) {
      case Place::mine: where = "Runs for you"; break;
      case Place::everyone: where = "Runs for everyone on this Mac"; break;
    }
    const std::string when = item.disabled     ? "turned off"
                             : item.keepsAlive ? "always running"
                             : item.runsAtLoad ? "starts at login"
                                               : "starts when needed";
    std::string what;
    if (!item.program) {
      what = "starts nothing";
    } else if (!agent.programExists) {
      what = "its program is gone";
    } else if (item.script && isSystemPath(*item.program)) {
      what = "a script, " + lastComponent(*item.script) + ", run by macOS's " + lastComponent(*item.program);
    } else if (!agent.signer) {
      // Nothing on this system says who made a program.
      what = "runs " + lastComponent(*item.program) + ", no signature to check";
    } else if (isSystemPath(*item.program) && !agent.signer->isSigned) {
      what = "unsigned, runs macOS's " + lastComponent(*item.program);
    } else {
      what = agent.signer->shownName().value_or("unsigned");
    }
    const CheckupStatus status = !agent.programExists     ? CheckupStatus::note
                                 : !agent.signer          ? CheckupStatus::unknown
                                 : agent.signer->isSigned ? CheckupStatus::good
                                                          : CheckupStatus::note;
    // Only the person's own autostart entries are turned off here: the
    // others need an administrator, and a unit is stopped by systemd.
    const bool turnsOff = agent.place == Place::mine && !item.disabled && agent.file.ends_with(".desktop");
    items.push_back(CheckupItem{agent.file, item.label, where + " · " + when + " · " + what, std::nullopt, status,
                                agent.file,
                                turnsOff ? CheckupAction{CheckupAction::TurnOffLaunchAgent{agent.file, item.label}}
                                         : revealAction(agent.file)});
  }
  const auto turnOffOrReveal = [](const CheckupReader::Agent& agent) {
    if (agent.place == Place::mine && agent.file.ends_with(".desktop")) {
      return CheckupAction{CheckupAction::TurnOffLaunchAgent{agent.file, agent.item.label}};
    }
    return revealAction(agent.file);
  };
  const auto leftBehind =
      std::find_if(gone.begin(), gone.end(), [](const auto* agent) { return agent->place == Place::mine; });
  if (leftBehind != gone.end()) {
    const auto& agent = **leftBehind;
    build.finding(
        "orphan-" + agent.file, CheckupArea::startup, CheckupStatus::note, "A startup item was left behind",
        agent.item.program
            ? agent.item.label + " starts a program that is no longer on this Mac, probably from an app you removed."
            : agent.item.label + " is set to start at login but names no program, probably left by an app you removed.",
        "It does nothing but try to start at every login. Turning it off moves it to Ostrin's own folder, "
        "where it can be put back.",
        turnOffOrReveal(agent));
  }
  if (!unsignedAgents.empty()) {
    const auto& agent = *unsignedAgents.front();
    build.finding("unsigned-" + agent.file, CheckupArea::startup, CheckupStatus::note,
                  "An unsigned program starts with this Mac",
                  agent.item.label + " runs " + lastComponent(*agent.item.program) + ", which no developer has signed.",
                  "Most software is signed by its maker. If you did not install this yourself, look it up.",
                  turnOffOrReveal(agent));
  }
  const bool accounted = gone.empty() && unsignedAgents.empty();
  std::vector<CheckupReading> readings{
      checkupReading("agents", "Background items", std::to_string(slow.agents.size()),
                     "Programs set to run in the background: your own, everyone's on this Mac, and the system's.",
                     "Each one can use memory and energy all the time. Ones from apps you removed do nothing useful.",
                     accounted ? CheckupStatus::good : CheckupStatus::note,
                     "~/.config/autostart, ~/.config/systemd/user, /etc/xdg/autostart, /etc/systemd/user")};
  const auto verdict =
      accounted ? countWords(static_cast<std::int64_t>(slow.agents.size()), "background item", "background items") +
                      ", all accounted for."
                : std::string("Some background items are worth a look.");
  const bool listsAny = !items.empty();
  build.section(CheckupArea::startup, verdict, std::move(readings), CheckupStatus::good,
                listsAny ? std::optional<std::string>("Background items") : std::nullopt, std::move(items));
}

void securityArea(CheckupBuild& build, const CheckupReader::Slow& slow) {
  std::vector<CheckupReading> readings;
  std::int64_t lost = 0;
  struct SecuritySwitch {
    std::string id;
    std::string title;
    std::optional<bool> state;
    std::string meaning;
    std::string why;
    std::int64_t points;
    std::string source;
    std::optional<CheckupAction> action;
    CheckupStatus off;
    std::string noun;
  };
  for (const auto& s : std::vector<SecuritySwitch>{
           {"filevault", "FileVault", slow.fileVault,
            "Encrypts everything on the disk, so nobody can read it without your password.",
            "Without it, anyone who has your Mac can read your files, even without your password.", 6,
            "dm-crypt under /",
            settingsAction("x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?FileVault",
                           "FileVault Settings"),
            CheckupStatus::attention, "FileVault"},
           {"firewall", "Firewall", slow.firewall, "Blocks connections to this Mac that apps did not ask for.",
            "It matters most on public Wi-Fi, such as in cafés and airports.", 2, "socketfilterfw --getglobalstate",
            settingsAction("x-apple.systempreferences:com.apple.Network-Settings.extension?Firewall",
                           "Firewall Settings"),
            CheckupStatus::note, "the firewall"},
           {"sip", "System Integrity Protection", slow.integrity,
            "Stops anything, even with your password, from changing macOS's own files.",
            "With it off, malware can hide inside macOS. It is turned back on from Recovery.", 4, "csrutil status",
            std::nullopt, CheckupStatus::attention, "System Integrity Protection"},
           {"gatekeeper", "Gatekeeper", slow.gatekeeper,
            "Checks apps before they open for the first time, and blocks known malware.",
            "With it off, any app opens without a check.", 4, "spctl --status",
            settingsAction("x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension",
                           "Privacy & Security"),
            CheckupStatus::attention, "Gatekeeper"}}) {
    if (!s.state) {
      readings.push_back(
          checkupReading(s.id, s.title, checkupNotReadable, s.meaning, s.why, CheckupStatus::unknown, s.source));
    } else if (*s.state) {
      readings.push_back(checkupReading(s.id, s.title, "On", s.meaning, s.why, CheckupStatus::good, s.source));
    } else {
      readings.push_back(checkupReading(s.id, s.title, "Off", s.meaning, s.why, s.off, s.source, s.action));
      lost += s.points;
      build.finding(s.id, CheckupArea::security, s.off, "Turn on " + s.noun, s.meaning, s.why, s.action);
    }
  }
  build.section(CheckupArea::security,
                lost > 0 ? "Some of this Mac's protections are off." : "This Mac's protections are on.",
                std::move(readings), CheckupStatus::unknown);
  build.part(CheckupArea::security, lost, 15);
}

void updatesArea(CheckupBuild& build, const CheckupReader::Slow& slow, const CheckupReader::Facts& facts, Date now) {
  const auto& updates = slow.updates;
  const auto settings = settingsAction(softwareUpdateAddress, "Software Update");
  std::vector<CheckupReading> readings;
  readings.push_back(checkupReading("version", "macOS", facts.system.value_or(checkupNotReadable),
                                    "The version of macOS this Mac runs.", std::nullopt,
                                    facts.system ? CheckupStatus::good : CheckupStatus::unknown, "/etc/os-release"));
  std::optional<std::string> systemUpdate;
  if (updates.waiting) {
    for (const auto& name : *updates.waiting) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (lower.starts_with("macos")) {
        systemUpdate = name;
        break;
      }
    }
    const bool any = !updates.waiting->empty();
    readings.push_back(checkupReading("waiting", "Updates waiting", any ? joinedNames(*updates.waiting) : "None",
                                      "Updates Software Update found and has not installed yet.",
                                      "Updates fix security holes; installing them soon keeps this Mac safe.",
                                      systemUpdate ? CheckupStatus::attention
                                      : any        ? CheckupStatus::note
                                                   : CheckupStatus::good,
                                      "apt", any ? std::optional(settings) : std::nullopt));
  } else {
    readings.push_back(checkupReading("waiting", "Updates waiting", checkupNotReadable,
                                      "Updates Software Update found and has not installed yet.", std::nullopt,
                                      CheckupStatus::unknown, "apt"));
  }
  if (updates.installsSecurity) {
    const bool on = *updates.installsSecurity;
    readings.push_back(checkupReading("security-auto", "Security responses installed automatically", on ? "On" : "Off",
                                      "Rapid security fixes and malware rules that macOS can install by itself.",
                                      "With it off, urgent fixes wait for you.",
                                      on ? CheckupStatus::good : CheckupStatus::note,
                                      "apt.conf.d: APT::Periodic::Unattended-Upgrade, unattended-upgrades",
                                      on ? std::nullopt : std::optional(settings)));
  }
  if (updates.installsMacOS) {
    readings.push_back(checkupReading(
        "macos-auto", "macOS updates installed automatically", *updates.installsMacOS ? "On" : "Off",
        "Whether macOS installs its own updates overnight.", std::nullopt, CheckupStatus::good, "apt.conf.d"));
  }
  if (updates.lastCheck) {
    readings.push_back(checkupReading("checked", "Last checked", relativeWhen(*updates.lastCheck, now),
                                      "When Software Update last looked for updates.", std::nullopt,
                                      CheckupStatus::good, "/var/lib/apt/periodic/update-success-stamp"));
  }
  std::int64_t lost = 0;
  const bool securityOff = updates.installsSecurity == false;
  if (securityOff) lost += 2;
  if (systemUpdate) {
    lost += 3;
    build.finding("update-macos", CheckupArea::updates, CheckupStatus::attention, "Install " + *systemUpdate,
                  "Software Update has found " + *systemUpdate + " and it is not installed yet.",
                  "Updates fix security holes and bugs. Installing takes a restart.", settings);
  } else if (updates.waiting && !updates.waiting->empty()) {
    build.finding("update-other", CheckupArea::updates, CheckupStatus::note, "Updates are waiting",
                  joinedNames(*updates.waiting), "Updates fix security holes and bugs.", settings);
  }
  if (securityOff) {
    build.finding("security-auto", CheckupArea::updates, CheckupStatus::note,
                  "Let macOS install security fixes by itself",
                  "Security responses and system files are not installed automatically.",
                  "Urgent fixes then wait for you to notice them.", settings);
  }
  const std::string verdict = !updates.waiting            ? "Couldn't read the waiting updates."
                              : systemUpdate              ? "A macOS update is waiting."
                              : !updates.waiting->empty() ? "Updates are waiting."
                                                          : "macOS is up to date.";
  build.section(CheckupArea::updates, verdict, std::move(readings), CheckupStatus::good);
  build.part(CheckupArea::updates, lost, 5);
}

void backupsArea(CheckupBuild& build) {
  // There is no Time Machine to ask here, and no other backup this copy can
  // read: that is not "not set up".
  build.section(CheckupArea::backups, "Couldn't read the backups.",
                {checkupReading("destination", "Time Machine", checkupNotReadable, "Where Time Machine backs up to.",
                                std::nullopt, CheckupStatus::unknown, "no backup this computer reports")},
                CheckupStatus::good);
}

void networkArea(CheckupBuild& build, const std::optional<VitalsSnapshot>& snapshot,
                 const CheckupReader::Facts& facts) {
  std::vector<CheckupReading> readings;
  std::string verdict = "Not on Wi-Fi.";
  if (facts.wifi && facts.wifi->isOn && facts.wifi->rssi) {
    const auto rssi = *facts.wifi->rssi;
    const std::string word = rssi >= -60 ? "Excellent" : rssi >= -67 ? "Good" : rssi >= -75 ? "Fair" : "Weak";
    readings.push_back(checkupReading(
        "rssi", "Wi-Fi signal", word + " (" + std::to_string(rssi) + " dBm)",
        "How strongly this Mac hears the Wi-Fi router. Closer to 0 is stronger; −67 dBm is enough for video calls.",
        "A weak signal makes everything online slow and calls choppy. Moving closer to the router helps.",
        rssi >= -67 ? CheckupStatus::good : CheckupStatus::note, "/proc/net/wireless"));
    if (facts.wifi->noise) {
      const auto noise = *facts.wifi->noise;
      readings.push_back(checkupReading(
          "noise", "Noise", std::to_string(noise) + " dBm (" + std::to_string(rssi - noise) + " dB above it)",
          "Radio noise around the Mac. The further the signal is above it, the cleaner the connection; 25 dB or more "
          "is good.",
          std::nullopt, rssi - noise < 20 ? CheckupStatus::note : CheckupStatus::good, "/proc/net/wireless"));
    }
    if (facts.wifi->transmitRate && std::isfinite(*facts.wifi->transmitRate)) {
      readings.push_back(checkupReading(
          "rate", "Link speed", std::to_string(static_cast<std::int64_t>(*facts.wifi->transmitRate)) + " Mbit/s",
          "How fast this Mac and the router can talk right now. Your internet may be "
          "slower than this.",
          std::nullopt, CheckupStatus::good, "nl80211"));
    }
    std::string lower = word;
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    verdict = "Wi-Fi signal is " + lower + ".";
  } else if (facts.wifi && facts.wifi->isOn) {
    readings.push_back(checkupReading("wifi", "Wi-Fi", "Not connected", "Wi-Fi is on but not joined to a network.",
                                      std::nullopt, CheckupStatus::good, "/proc/net/wireless"));
  } else if (facts.wifi) {
    readings.push_back(checkupReading(
        "wifi", "Wi-Fi", "Off", "This Mac's Wi-Fi is turned off.", std::nullopt, CheckupStatus::good,
        "/sys/class/rfkill",
        settingsAction("x-apple.systempreferences:com.apple.wifi-settings-extension", "Wi-Fi Settings")));
    verdict = "Wi-Fi is off.";
  }
  const std::string trafficMeaning = "What this Mac is receiving and sending right now, over every connection.";
  if (snapshot) {
    const auto rate = [](double perSecond) {
      return checkupFileBytes(
          std::isfinite(perSecond) && perSecond > 0 ? static_cast<std::uint64_t>(std::min(perSecond, 9.2e18)) : 0);
    };
    readings.push_back(checkupReading(
        "traffic", "Network now",
        rate(snapshot->network.bytesInPerSecond) + "/s in, " + rate(snapshot->network.bytesOutPerSecond) + "/s out",
        trafficMeaning, std::nullopt, CheckupStatus::good, "/proc/net/dev",
        CheckupAction{CheckupAction::ShowActivity{ActivityTab::network}}));
  } else {
    readings.push_back(checkupReading("traffic", "Network now", "Couldn't read the network", trafficMeaning,
                                      std::nullopt, CheckupStatus::unknown, "/proc/net/dev"));
  }
  build.section(CheckupArea::network, verdict, std::move(readings), CheckupStatus::good);
}

void systemArea(CheckupBuild& build, const CheckupReader::Facts& facts) {
  std::vector<CheckupReading> readings;
  readings.push_back(checkupReading("model", "Model", facts.model.value_or("Mac"), "This Mac's model identifier.",
                                    std::nullopt, CheckupStatus::good, "/sys/class/dmi/id/product_name"));
  if (facts.chip) {
    readings.push_back(checkupReading("chip", "Chip", *facts.chip, "The processor.", std::nullopt, CheckupStatus::good,
                                      "/proc/cpuinfo"));
  }
  readings.push_back(checkupReading("ram", "Memory", checkupMemoryBytes(facts.installedMemory),
                                    "Memory built into this Mac.", std::nullopt, CheckupStatus::good,
                                    "sysconf(_SC_PHYS_PAGES)"));
  readings.push_back(checkupReading("spotlight", "Spotlight", checkupNotReadable,
                                    "Whether Spotlight keeps the startup disk's index, so search finds your files.",
                                    "With indexing off, Spotlight and many apps' searches find nothing new.",
                                    CheckupStatus::unknown, "no file index this computer reports"));
  // An index state that did not read leaves the section good.
  build.sections.push_back(CheckupSection{CheckupArea::system,
                                          facts.chip ? "A Mac with " + *facts.chip + "." : "This Mac.",
                                          CheckupStatus::good,
                                          std::move(readings),
                                          std::nullopt,
                                          {}});
}

}  // namespace ostrin::vitals
