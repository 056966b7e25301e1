#pragma once
// Mac orders as short texts, so that tables of requests and what they read
// into stay readable and a failure shows what was read.

#include "OstrinTools/MacWords/MacOrder.hpp"

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

namespace ostrin::tools {

inline std::string numberText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

inline std::string targetText(const MacTarget& target) {
  if (const auto* flag = target.as<MacTarget::Flag>()) return flag->on ? "on" : "off";
  if (const auto* level = target.as<MacTarget::Level>()) return "level " + numberText(level->amount);
  if (const auto* by = target.as<MacTarget::By>()) return "by " + numberText(by->step);
  if (const auto* word = target.as<MacTarget::Word>()) return "word " + word->word;
  if (const auto* named = target.as<MacTarget::Named>()) return "named " + named->name;
  return "carried";
}

inline std::string paneText(const PaneOrder& pane) {
  return "pane " + pane.pane + (pane.why ? " (why)" : "");
}

inline std::string valueText(const SettingValue& value) {
  return value.text();
}

inline std::string orderText(const MacOrder& order) {
  if (const auto* set = order.as<MacOrder::Set>()) {
    return "set " + std::string(toString(set->setting)) + " " + targetText(set->target);
  }
  if (const auto* awake = order.as<MacOrder::Awake>()) {
    return "awake" + (awake->minutes ? " " + numberText(*awake->minutes) : std::string()) +
           (awake->display ? " display" : "") + (awake->untilDownload ? " download" : "");
  }
  if (order.is<MacOrder::LetSleep>()) return "let sleep";
  if (const auto* act = order.as<MacOrder::Act>()) return "act " + std::string(toString(act->act));
  if (order.is<MacOrder::EmptyTrash>()) return "empty trash";
  if (const auto* pane = order.as<MacOrder::Pane>()) return paneText(pane->order);
  if (const auto* question = order.as<MacOrder::Question>()) {
    if (const auto* setting = question->question.as<MacQuestion::Setting>()) {
      return "question " + std::string(toString(setting->setting)) +
             (setting->asked ? " " + valueText(*setting->asked) : std::string());
    }
    return question->question.as<MacQuestion::Trash>() ? "question trash" : "question awake";
  }
  if (const auto* howTo = order.as<MacOrder::HowTo>()) {
    if (const auto* setting = howTo->howTo.as<MacHowTo::Setting>()) {
      return "how to " + std::string(toString(setting->setting)) +
             (setting->target ? " " + targetText(*setting->target) : std::string());
    }
    if (const auto* act = howTo->howTo.as<MacHowTo::Act>()) return "how to act " + std::string(toString(act->act));
    if (const auto* pane = howTo->howTo.as<MacHowTo::Pane>()) return "how to " + paneText(pane->order);
    return howTo->howTo.as<MacHowTo::Awake>() ? "how to awake" : "how to empty trash";
  }
  if (const auto* unclear = order.as<MacOrder::Unclear>()) return "ask " + unclear->followUp.question;
  std::string text = "several:";
  for (const auto& each : order.as<MacOrder::Several>()->orders) text += " [" + orderText(each) + "]";
  return text;
}

inline std::string orderText(const std::optional<MacOrder>& order) {
  return order ? orderText(*order) : "none";
}

inline void PrintTo(const MacOrder& order, std::ostream* out) {
  *out << orderText(order);
}

}  // namespace ostrin::tools
