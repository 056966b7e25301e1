#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/PhraseMatching.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace ostrin::tools::MacWords {
namespace {

// Seven days.
constexpr double longestAwakeMinutes = 10080;

constexpr std::array<std::string_view, 13> durationPrefixes{
    "for the next ", "for another ", "for about ", "for around ", "for ",   "another ", "next ",
    "about ",        "like ",        "roughly ",   "approximately ", "around ", "maybe "};

constexpr std::array<std::pair<std::string_view, double>, 24> numberWords{{
    {"a", 1},       {"an", 1},     {"one", 1},     {"two", 2},          {"three", 3},      {"four", 4},
    {"five", 5},    {"six", 6},    {"seven", 7},   {"eight", 8},        {"nine", 9},       {"ten", 10},
    {"twelve", 12}, {"fifteen", 15}, {"twenty", 20}, {"thirty", 30},    {"forty", 40},     {"forty five", 45},
    {"sixty", 60},  {"ninety", 90}, {"a couple of", 2}, {"a couple", 2}, {"a few", 3},     {"couple of", 2},
}};

// A decimal number that is the whole text.
std::optional<double> awakeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> numberWordValue(std::string_view word) {
  for (const auto& [name, value] : numberWords) {
    if (name == word) return value;
  }
  return std::nullopt;
}

const TextPattern& keepAwakeOpener(std::size_t index) {
  static const std::array<TextPattern, 12> openers{
      TextPattern(R"re(^(?:caffeinate(?: (?:my |the |this )?(?:mac|macbook|imac|computer|laptop|machine|system|device))?))re"),
      TextPattern(R"re(^(?:(?:keep|leave) (?:my |the |this )?(?:mac|macbook|imac|computer|laptop|machine|system|device) (?:awake|on|running|from sleeping|from going to sleep)))re"),
      TextPattern(R"re(^(?:(?:keep|leave) it (?:awake|from sleeping|from going to sleep)))re"),
      TextPattern(R"re(^(?:(?:keep|leave) (?:the |my )?(?:screen|display|displays|monitor) (?:awake|on|from sleeping|from going to sleep|from turning off)))re"),
      TextPattern(R"re(^(?:(?:keep|stay) awake))re"),
      TextPattern(R"re(^(?:(?:don't|do not|dont|never) let (?:my |the |this )?(?:mac|macbook|imac|computer|laptop|machine|it|screen|display|displays) (?:go to )?sleep))re"),
      TextPattern(R"re(^(?:(?:don't|do not|dont) (?:go to )?sleep))re"),
      TextPattern(R"re(^(?:(?:stop|prevent|keep) (?:my |the |this )?(?:mac|macbook|imac|computer|laptop|machine|system|device) from (?:sleeping|going to sleep|falling asleep)))re"),
      TextPattern(R"re(^(?:(?:prevent|disable|block|no) (?:the )?(?:mac |computer )?sleep(?:ing)?))re"),
      TextPattern(R"re(^(?:(?:turn on|start|enable) (?:caffeinate|caffeine|keep awake)))re"),
      TextPattern(R"re(^(?:(?:make sure|ensure) (?:that )?(?:my |the |this )?(?:mac|macbook|imac|computer|laptop|machine|it|screen|display) (?:doesn't|does not|dont|won't|will not|never) (?:go to sleep|fall asleep|sleep)s?))re"),
      TextPattern(R"re(^(?:(?:stay )?awake\b))re"),
  };
  return openers[index];
}

}  // namespace

std::optional<double> minutes(std::string_view text) {
  static const TextPattern halfHour(R"re(half an? hour)re");
  static const TextPattern hourAndHalf(R"re((?:an?|one) hour and a half|(?:an?|one) and a half hours?)re");
  static const TextPattern quarterHour(R"re((?:a|one) quarter of an hour|(?:a )?quarter hour)re");
  static const TextPattern amount(
      R"re(^(\d+(?:\.\d+)?|a couple of|a couple|couple of|a few|forty five|[a-z]+)\s*(hours?|hrs?|h|minutes?|mins?|m)(?:\s+and\s+(\d+)\s*(?:minutes?|mins?|m))?$)re");

  std::string rest(trimmingSpaces(text));
  for (const auto prefix : durationPrefixes) {
    if (rest.starts_with(prefix)) rest.erase(0, prefix.size());
  }
  if (wholly(halfHour, rest)) return 30;
  if (wholly(hourAndHalf, rest)) return 90;
  if (wholly(quarterHour, rest)) return 15;
  const auto match = amount.find(rest);
  if (!match) return std::nullopt;
  const std::string count(match->text(rest, 1));
  auto value = awakeNumber(count);
  if (!value) value = numberWordValue(count);
  if (!value || !(*value > 0)) return std::nullopt;
  if (match->text(rest, 2).starts_with('h')) *value *= 60;
  if (const auto extra = captured(*match, rest, 3)) {
    if (const auto more = awakeNumber(*extra)) *value += *more;
  }
  if (*value > longestAwakeMinutes) return std::nullopt;
  return value;
}

std::optional<double> minutesUntil(std::string_view text, Date now, const Calendar& calendar) {
  static const TextPattern clockTime(
      R"re(^(?:until|till|til|up to) (\d{1,2})(?:[:.](\d{2}))?\s*(am|pm|a\.m\.|p\.m\.|o'clock)?(?: today| tonight| this (?:afternoon|evening))?$)re");
  const auto match = clockTime.find(text);
  if (!match) return std::nullopt;
  const int hour = std::atoi(std::string(match->text(text, 1)).c_str());
  if (hour >= 24) return std::nullopt;
  const int minute = match->group(2) ? std::atoi(std::string(match->text(text, 2)).c_str()) : 0;
  if (minute >= 60) return std::nullopt;
  std::string marker;
  for (const char c : match->text(text, 3)) {
    if (c != '.') marker += c;
  }
  std::vector<int> candidates;
  if (marker == "pm") {
    candidates.push_back(hour == 12 ? 12 : hour + 12);
  } else if (marker == "am") {
    candidates.push_back(hour == 12 ? 0 : hour);
  } else if (hour >= 1 && hour <= 12) {
    candidates.push_back(hour);
    candidates.push_back(hour == 12 ? 12 : hour + 12);
  } else {
    candidates.push_back(hour);
  }
  const auto today = calendar.startOfDay(now);
  if (!today) return std::nullopt;
  std::optional<Date> best;
  for (const int candidate : candidates) {
    if (candidate >= 24) continue;
    Date time = *today + std::chrono::hours(candidate) + std::chrono::minutes(minute);
    if (time <= now) time = calendar.adding(Calendar::Unit::day, 1, time).value_or(time);
    if (!best || time < *best) best = time;
  }
  if (!best) return std::nullopt;
  const double seconds = std::chrono::duration<double>(*best - now).count();
  return std::ceil(seconds / 60);
}

std::optional<MacOrder> awakeOrder(std::string_view clause, Date now, const Calendar& calendar) {
  static const TextPattern letSleep(
      R"re((?:let|allow) (?:my |the |this )?(?:mac|macbook|imac|computer|laptop|machine|it)? ?(?:to )?(?:go to )?sleep(?: again| now| normally| as usual)*|(?:stop|quit|end|cancel|turn off|switch off|disable) (?:keeping (?:my |the |this )?(?:mac |macbook |computer |it )?awake|caffeinat(?:e|ing)|caffeine|keep awake|the keep awake|staying awake)|decaffeinate|uncaffeinate|(?:it|my mac|the mac) can sleep(?: now| again)?|allow sleep|sleep is ok|go back to normal sleep)re");
  static const TextPattern displayWord(R"re(\b(?:screen|display|displays|monitor)\b)re");
  static const TextPattern screenOn(R"re(^(?:and (?:the |my )?(?:screen|display|displays) on|with the (?:screen|display) on)\s*)re");
  static const TextPattern untilTold(
      R"re((?:now|for now|please|for a while|indefinitely|forever|until i say|until i tell you|until i say so|until i tell you otherwise|until further notice|for the time being))re");
  static const TextPattern untilDownload(
      R"re((?:until|till|til|while) (?:this|the|my|that) (?:download|downloads)(?: (?:finishes|is done|is finished|completes|ends|are done|finish))?|(?:until|till|while) (?:it|this|that) (?:finishes|is done) downloading|(?:until|till) (?:the |my |this )?downloads? (?:finish|finishes|are done|is done|complete|completes)|while (?:it's|it is|i'm|i am) downloading)re");

  if (wholly(letSleep, clause)) return MacOrder::LetSleep{};
  std::optional<TextPattern::Match> opened;
  for (std::size_t i = 0; i < 12 && !opened; ++i) opened = keepAwakeOpener(i).find(clause);
  if (!opened) return std::nullopt;
  std::string rest(trimmingSpaces(clause.substr(opened->group(0)->end)));
  const bool display = holds(displayWord, clause);
  rest = screenOn.replacingAll(rest, "");
  if (rest.empty() || wholly(untilTold, rest)) return MacOrder::Awake{std::nullopt, display, false};
  if (wholly(untilDownload, rest)) return MacOrder::Awake{std::nullopt, display, true};
  if (const auto length = minutes(rest)) return MacOrder::Awake{length, display, false};
  if (const auto length = minutesUntil(rest, now, calendar)) return MacOrder::Awake{length, display, false};
  if (rest.starts_with("while ") || rest.starts_with("during ") || rest.starts_with("so ") ||
      rest.starts_with("because ")) {
    return MacOrder::Awake{std::nullopt, display, false};
  }
  return MacOrder::Unclear{joinedFollowUp(
      "For how long? Say how long, like 2 hours, or \u201Cuntil this download finishes\u201D.", "keep my Mac awake",
      "how long", " for ", {"for", "until", "till", "while"})};
}

std::optional<MacOrder> powerOrder(std::string_view clause) {
  static const TextPattern sleep(
      R"re((?:put|send) (?:my |the |this )?(?:mac|macbook|imac|computer|laptop|machine|system|device) to sleep(?: now)?|(?:sleep|hibernate)(?: (?:my|the|this) (?:mac|macbook|imac|computer|laptop|machine|system)| (?:mac|computer))?(?: now| right away| immediately)?|go to sleep(?: now)?|make (?:my |the |this )?(?:mac|macbook|imac|computer|laptop|machine|system|device) sleep(?: now)?)re");
  static const TextPattern restart(
      R"re((?:restart|reboot)(?: (?:my|the|this) (?:mac|macbook|imac|computer|laptop|machine|system)| (?:mac|computer))?(?: now| right away| immediately)?)re");
  static const TextPattern shutDown(
      R"re((?:shut ?down|power off|power down)(?: (?:my|the|this) (?:mac|macbook|imac|computer|laptop|machine|system)| (?:mac|computer))?(?: now| right away| immediately)?|(?:turn|switch) off (?:my |the |this )?(?:mac|macbook|imac|computer|laptop|machine|system|device)(?: now)?|(?:turn|switch) (?:my |the |this )?(?:mac|macbook|imac|computer|laptop|machine|system|device) off(?: now)?)re");
  static const TextPattern logOut(
      R"re((?:log ?out|logout|log off|sign out|log me out|sign me out|log out of (?:my |this )?(?:account|user|mac))(?: of (?:my |this |the )?(?:account|user account|user|mac|macbook|computer))?(?: (?:my|the|this) (?:mac|macbook|imac|computer|laptop|machine|system)| (?:mac|computer))?(?: now| right away| immediately)?)re");
  if (wholly(sleep, clause)) return MacOrder::Act{MacAct::sleep};
  if (wholly(restart, clause)) return MacOrder::Act{MacAct::restart};
  if (wholly(shutDown, clause)) return MacOrder::Act{MacAct::shutDown};
  if (wholly(logOut, clause)) return MacOrder::Act{MacAct::logOut};
  return std::nullopt;
}

std::optional<MacOrder> screenOrder(std::string_view clause) {
  static const TextPattern lock(
      R"re(lock (?:my |the |this )?(?:screen|mac|macbook|imac|computer|laptop|machine)(?: now)?|lock screen|lock it up|lock up|lock(?: it| now| it now)?)re");
  static const TextPattern saver(
      R"re((?:start|turn on|run|show|activate|launch|open|put on|begin) (?:the |my )?screen ?saver(?: now)?|screen ?saver(?: on| now)?)re");
  static const TextPattern displaysOff(
      R"re((?:turn|switch|shut) off (?:the |my |this )?(?:display|displays|screen|screens|monitor|monitors)(?: now)?|(?:turn|switch|shut) (?:the |my |this )?(?:display|displays|screen|screens|monitor|monitors) off(?: now)?|(?:put|send) (?:the |my |this )?(?:display|displays|screen|screens|monitor|monitors) to sleep(?: now)?|sleep (?:the |my |this )?(?:display|displays|screen|screens|monitor|monitors)(?: now)?|(?:display|displays|screen|monitor) (?:off|sleep)(?: now)?|blank (?:the |my |this )?(?:display|displays|screen|screens|monitor|monitors))re");
  static const TextPattern brightnessWord(
      R"re(\b(?:bright|brighter|brightness|dim|dimmer|darker screen|screen darker|lighter screen|screen lighter)\b)re");
  static const TextPattern brightnessShape(R"re((?:screen|display|brightness) (?:up|down|brighter|dimmer)|brightness .*)re");
  if (wholly(lock, clause)) return MacOrder::Act{MacAct::lockScreen};
  if (wholly(saver, clause)) return MacOrder::Act{MacAct::startScreenSaver};
  if (wholly(displaysOff, clause)) return MacOrder::Act{MacAct::sleepDisplays};
  if (holds(brightnessWord, clause) && (startsAsCommand(clause) || wholly(brightnessShape, clause))) {
    return paneOrder("Displays", "drag the Brightness slider there; the brightness keys work too",
                     "macOS doesn't let apps change the brightness");
  }
  return std::nullopt;
}

}  // namespace ostrin::tools::MacWords
