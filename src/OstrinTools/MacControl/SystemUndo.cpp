#include "OstrinTools/MacControl/SystemUndo.hpp"

#include "OstrinSpec/Health/ProcessIdentity.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/MacControl/SettingWords.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <variant>

namespace ostrin::tools {
namespace {

// One step's outcome: put back with the change's path and a sentence, or
// left with the reason.
struct PutBack {
  bool back = false;
  std::string path;
  std::string sentence;
};

PutBack backAt(std::string path, std::string said) { return {true, std::move(path), std::move(said)}; }
PutBack notBack(std::string reason) { return {false, {}, std::move(reason)}; }

double secondsSince1970(Date date) { return std::chrono::duration<double>(date.time_since_epoch()).count(); }

Date dateOfSeconds(double seconds) {
  return Date(std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(seconds)));
}

std::optional<SettingValue> payloadSetting(const JSONValue& value) {
  if (const auto on = value.boolValue()) return SettingValue::ofFlag(*on);
  if (const auto number = value.numberValue()) return SettingValue::ofLevel(*number);
  if (const auto* text = value.stringValue()) return SettingValue::ofText(*text);
  return std::nullopt;
}

std::string undoTitleLowered(MacSetting setting) {
  std::string name = title(setting);
  if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return name;
}

bool downloadStillThere(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

JSONValue awakeUndoValue(const std::optional<AwakeState>& hold, const std::optional<std::string>& downloadPath) {
  if (!hold) return JSONValue(nullptr);
  JSONValue::Object object{{"since", JSONValue(secondsSince1970(hold->since))}, {"display", JSONValue(hold->display)}};
  if (hold->until) object.emplace("until", JSONValue(secondsSince1970(*hold->until)));
  if (downloadPath) object.emplace("download", JSONValue(*downloadPath));
  return JSONValue(std::move(object));
}

std::optional<HoldBefore> awakeFromUndoValue(const JSONValue& value) {
  const auto* since = value.member("since");
  const auto seconds = since ? since->numberValue() : std::nullopt;
  if (!seconds) return std::nullopt;
  HoldBefore before;
  before.hold.since = dateOfSeconds(*seconds);
  if (const auto* until = value.member("until"); until && until->numberValue()) {
    before.hold.until = dateOfSeconds(*until->numberValue());
  }
  if (const auto* display = value.member("display"); display && display->boolValue()) {
    before.hold.display = *display->boolValue();
  }
  if (const auto* download = value.member("download"); download && download->stringValue()) {
    before.downloadPath = *download->stringValue();
    before.hold.download = downloadName(*before.downloadPath);
  }
  return before;
}

SystemUndo::SystemUndo(std::shared_ptr<MacControl> control, std::shared_ptr<ProcessControl> processes,
                       std::chrono::milliseconds pause)
    : control_(std::move(control)), processes_(std::move(processes)), pause_(pause) {}

SystemUndo::~SystemUndo() = default;

namespace {

struct SystemUndoWork {
  MacControl* control;
  ProcessControl* processes;
  std::chrono::milliseconds pause;

  PutBack setting(MacSetting setting, const SettingValue& value) const {
    const std::string name = undoTitleLowered(setting);
    if (!control) return notBack("Ostrin can't reach the Mac's settings in this copy, so " + name + " stays as it is.");
    try {
      control->changeSetting(setting, value);
    } catch (const MacControlFailure& failure) {
      return notBack(failure.toolFailure("put " + name + " back").message);
    } catch (const std::exception&) {
      return notBack("macOS didn't put " + name + " back.");
    }
    for (int read = 0; read < 20; ++read) {
      if (const auto now = control->readSetting(setting); now && now->matches(value)) {
        return backAt("system:setting:" + key(setting), SettingWords::againSentence(setting, *now));
      }
      platform::sleepUntil(platform::ContinuousClock::now() + pause, {});
    }
    return notBack("Ostrin asked macOS to put " + name + " back to " + value.words(setting) +
                   ", but it doesn't read that way.");
  }

  PutBack letSleep() const {
    control->letSleep();
    if (control->keepAwake()) return notBack("macOS still shows Ostrin keeping this Mac awake.");
    return backAt("system:awake", "Your Mac sleeps as it usually does again.");
  }

  PutBack hold(const JSONValue& value) const {
    if (!control) return notBack("Ostrin can't reach the Mac in this copy, so the Mac sleeps as it did.");
    const auto before = awakeFromUndoValue(value);
    // A hold that waited for a download that has finished since would have
    // ended by now, so the Mac sleeps as it would have.
    if (!before || (before->downloadPath && !downloadStillThere(*before->downloadPath))) return letSleep();
    std::optional<double> minutes;
    if (before->hold.until) {
      minutes = std::chrono::duration<double>(*before->hold.until - std::chrono::system_clock::now()).count() / 60;
      if (*minutes < 1) {
        control->letSleep();
        return backAt("system:awake", "Your Mac sleeps as it usually does again.");
      }
    }
    try {
      control->holdAwake(AwakeRequest{minutes, before->hold.display, before->downloadPath});
    } catch (const std::exception&) {
      return notBack("Ostrin couldn't keep this Mac awake again.");
    }
    if (!control->keepAwake()) return notBack("macOS doesn't show this Mac kept awake again.");
    return backAt("system:awake", "Your Mac is kept awake again, as before.");
  }

  PutBack load(const JSONValue::Array& balance, const std::vector<std::string>& quit) const {
    if (!processes) {
      return notBack("Ostrin can't reach the background tasks in this copy, so they stay where they are.");
    }
    std::int64_t back = 0;
    std::set<std::string> stuck;
    for (const auto& entry : balance) {
      const auto* keyText = entry.member("key") ? entry.member("key")->stringValue() : nullptr;
      const auto identity = keyText ? processIdentity(*keyText) : std::nullopt;
      if (!identity) continue;
      const auto* nameText = entry.member("name") ? entry.member("name")->stringValue() : nullptr;
      const std::string name = nameText ? *nameText : "a task";
      try {
        processes->setBackground(identity->pid, identity->started, false);
      } catch (const ProcessControlFailure& failure) {
        // One that has ended leaves nothing to put back.
        if (!std::holds_alternative<ProcessControlFailure::Gone>(failure.value)) stuck.insert(name);
        continue;
      } catch (const std::exception&) {
        stuck.insert(name);
        continue;
      }
      const auto still = processes->isInBackground(identity->pid, identity->started);
      if (still == true) {
        stuck.insert(name);
      } else if (still == false) {
        ++back;
      }
    }
    if (!stuck.empty()) {
      return notBack("macOS still runs " + namesWithMore({stuck.begin(), stuck.end()}, 12) + " in the background.");
    }
    const auto every = static_cast<std::int64_t>(balance.size());
    std::string said;
    if (back == 0) {
      said = "The background tasks have ended, so there was nothing to put back.";
    } else if (back == every && back == 1) {
      said = "Your background task is back at its usual priority.";
    } else if (back == every) {
      said = "Your " + std::to_string(back) + " background tasks are back at their usual priority.";
    } else {
      said = groupedDigits(back) + (back == 1 ? " background task is back at its" : " background tasks are back at their") +
             " usual priority; the others have ended.";
    }
    if (!quit.empty()) said += " " + namesWithMore(quit, 12) + (quit.size() == 1 ? " stays" : " stay") + " closed.";
    return backAt("system:balance", said);
  }

  PutBack payload(const JSONValue& payload) const {
    if (const auto* balance = payload.member("balance"); balance && balance->arrayValue()) {
      std::vector<std::string> quit;
      if (const auto* names = payload.member("quit"); names && names->arrayValue()) {
        for (const auto& name : *names->arrayValue()) {
          if (const auto* text = name.stringValue()) quit.push_back(*text);
        }
      }
      return load(*balance->arrayValue(), quit);
    }
    if (const auto* awake = payload.member("awake")) return hold(*awake);
    const auto* settingKey = payload.member("setting");
    const auto setting = settingKey && settingKey->stringValue() ? SettingWords::named(*settingKey->stringValue())
                                                                 : std::nullopt;
    const auto* valueText = payload.member("value");
    const auto value = valueText ? payloadSetting(*valueText) : std::nullopt;
    if (setting && value) return this->setting(*setting, *value);
    return notBack("Ostrin couldn't read how to put that back.");
  }
};

}  // namespace

UndoReport SystemUndo::replay(const std::vector<UndoStep>& steps, const Scope&, const Progress& progress) {
  UndoReport report;
  const SystemUndoWork work{control_.get(), processes_.get(), pause_};
  // Failures are gathered by the step's place so they keep the steps' order.
  std::vector<std::pair<std::size_t, std::string>> left;
  for (std::size_t index = steps.size(); index-- > 0;) {
    const auto* domain = steps[index].as<UndoStep::Domain>();
    if (!domain || domain->undo.domain != "system") {
      left.emplace_back(index, "That change isn't one of the Mac's settings.");
      if (progress) progress(index, StepState::left);
      continue;
    }
    if (progress) progress(index, StepState::trying);
    const PutBack outcome = work.payload(domain->undo.payload);
    if (outcome.back) {
      report.restored.push_back(Change{UUID::random(), Change::Kind::setting, outcome.path, std::nullopt,
                                       outcome.sentence, std::nullopt, std::nullopt, std::nullopt});
      if (progress) progress(index, StepState::finished);
    } else {
      left.emplace_back(index, outcome.sentence);
      if (progress) progress(index, StepState::left);
    }
  }
  std::reverse(left.begin(), left.end());
  for (auto& [index, reason] : left) {
    report.remaining.push_back(steps[index]);
    report.failures.push_back(std::move(reason));
  }
  return report;
}

}  // namespace ostrin::tools
