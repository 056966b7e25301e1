#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/PhraseMatching.hpp"

#include <array>
#include <cstdlib>
#include <utility>

namespace ostrin::tools::MacWords {
namespace {

#define OSTRIN_FINDER_PLACE "(?: (?:in|on) (?:the )?finder(?: windows?)?| (?:in|on) finder windows?)?(?: again)?"
#define OSTRIN_SHOW_VERB "(?:show|reveal|display|unhide|turn on|enable|see|view|switch on)"
#define OSTRIN_HIDE_VERB "(?:hide|stop showing|don't show|do not show|turn off|disable|switch off)"
#define OSTRIN_HIDDEN_THINGS \
  " (?:(?:the |all |all the )?(?:hidden|invisible|dot) ?(?:files|folders|items|files and folders|dotfiles)|(?:the |all )?dot ?files)"
#define OSTRIN_EXTENSIONS \
  " (?:all |the |all the )?(?:file ?(?:name )?|filename )?extensions(?: of files| for (?:all )?files)?"

// One Finder setting turned on or off by the phrases the pattern covers.
struct FinderRow {
  TextPattern pattern;
  MacSetting setting;
  bool on;
};

constexpr double dockStep = 15;
constexpr double smallDockStep = 8;

constexpr std::array<std::pair<std::string_view, double>, 7> namedDockSizes{
    {{"tiny", 10}, {"small", 25}, {"medium", 50}, {"normal", 50}, {"large", 75}, {"big", 75}, {"huge", 95}}};

FollowUp dockFollowUp() {
  FollowUp followUp;
  followUp.question = "What should change about the Dock: hide it, its size, magnification, or which side it's on?";
  followUp.request = "change the dock";
  const auto option = [&](std::string label, std::vector<std::string> words, std::string with) {
    followUp.options.push_back(FollowUp::Option{std::move(label), std::move(words), "change the dock", std::move(with)});
  };
  option("Hide it", {"hide", "hidden", "autohide", "auto hide"}, "hide the dock");
  option("Always show it", {"show", "always", "unhide"}, "always show the dock");
  option("Make it smaller", {"smaller", "small", "shrink", "tiny"}, "make the dock smaller");
  option("Make it bigger", {"bigger", "larger", "big", "grow"}, "make the dock bigger");
  option("Magnify it", {"magnification", "magnify"}, "turn on dock magnification");
  option("Move it left", {"left"}, "move the dock to the left");
  option("Move it right", {"right"}, "move the dock to the right");
  option("Move it to the bottom", {"bottom"}, "move the dock to the bottom");
  return followUp;
}

}  // namespace

std::optional<MacOrder> dockOrder(std::string_view clause) {
  static const TextPattern dockWord(R"re(\bdock\b)re");
  static const TextPattern hide(
      R"re((?:auto ?hide|hide|automatically hide|autohide) (?:the |my )?dock(?: automatically| when (?:i'm |i am )?not using it)?|make (?:the |my )?dock (?:disappear|vanish|go away)(?: (?:automatically|when (?:i'm |i am )?not using it))?|(?:turn on|enable|switch on|use) (?:dock )?(?:auto ?hide|auto ?hiding|automatic hiding)(?: (?:for|of|on) (?:the |my )?dock)?|make (?:the |my )?dock (?:auto ?)?hide(?: (?:itself|automatically))?|(?:the |my )?dock (?:auto ?)?hid(?:e|ing)(?: on)?|get rid of (?:the |my )?dock|(?:automatically )?hide and show (?:the |my )?dock)re");
  static const TextPattern show(
      R"re((?:show|unhide|bring back) (?:the |my )?dock(?: again| always)?|always show (?:the |my )?dock|(?:stop|don't|do not) (?:auto ?)?hid(?:e|ing) (?:the |my )?dock|(?:turn off|disable|switch off) (?:dock )?(?:auto ?hide|auto ?hiding|automatic hiding)(?: (?:for|of|on) (?:the |my )?dock)?|keep (?:the |my )?dock (?:visible|showing|shown))re");
  static const TextPattern magnify(
      R"re((?:turn on|enable|switch on|use) (?:dock )?magnification(?: (?:on|for|in) (?:the |my )?dock)?|magnify (?:the |my )?dock(?: icons)?|make (?:the |my )?dock (?:icons )?magnify|(?:the |my )?dock magnification on|make (?:the |my )?dock icons (?:grow|get bigger|bigger|magnify|zoom)(?: when i (?:hover|mouse)(?: over (?:them|it))?)?)re");
  static const TextPattern noMagnify(
      R"re((?:turn off|disable|switch off|stop) (?:dock )?magnification(?: (?:on|for|in) (?:the |my )?dock)?|(?:stop|don't) magnif(?:y|ying) (?:the |my )?dock(?: icons)?|(?:the |my )?dock magnification off)re");
  static const TextPattern position(
      R"re(^(?:move|put|place|pin|position|set|switch|change|attach) (?:the |my )?dock (?:position )?(?:to |on |at |onto )?(?:the )?(left|right|bottom)(?: side| edge| hand side)?(?: of (?:the|my) screen)?$|^(?:the |my )?dock (?:on |to )?(?:the )?(left|right|bottom)(?: side)?$|^(?:left|right|bottom) side dock$)re");
  static const TextPattern size(
      R"re(^(?:set|change|make|resize) (?:the |my )?dock (?:size )?(?:to )?(\d{1,3})\s*(?:%|percent)?$|^(?:the |my )?dock size (?:to )?(\d{1,3})\s*(?:%|percent)?$)re");
  static const TextPattern bigger(
      R"re((?:make|set) (?:the |my )?dock (?:a lot |much |a bit |a little |slightly )?(?:bigger|larger)|(?:enlarge|grow) (?:the |my )?dock(?: a (?:little|bit))?|(?:increase|raise) (?:the |my )?dock size|(?:the |my )?dock bigger|(?:a )?bigger dock)re");
  static const TextPattern smaller(
      R"re((?:make|set) (?:the |my )?dock (?:a lot |much |a bit |a little |slightly )?(?:smaller|tinier)|(?:shrink|reduce) (?:the |my )?dock(?: size)?(?: a (?:little|bit)| slightly)?|(?:decrease|lower) (?:the |my )?dock size|(?:the |my )?dock smaller|(?:a )?smaller dock)re");
  static const TextPattern namedSize(
      R"re(^(?:make|set) (?:the |my )?dock (?:size )?(?:to )?(small|tiny|medium|normal|large|big|huge)(?: size)?$)re");
  static const TextPattern change(R"re((?:change|adjust|customi[sz]e|edit|fix) (?:the |my )?dock(?: settings| preferences)?)re");
  static const TextPattern otherDock(
      R"re(\b(?:minimi[sz]e|recent apps|recent applications|indicators|animate|stage manager|hot corners?)\b)re");

  if (!holds(dockWord, clause)) return std::nullopt;
  if (wholly(hide, clause)) return setOrder(MacSetting::dockHides, {MacTarget::Flag{true}});
  if (wholly(show, clause)) return setOrder(MacSetting::dockHides, {MacTarget::Flag{false}});
  if (wholly(magnify, clause)) return setOrder(MacSetting::dockMagnifies, {MacTarget::Flag{true}});
  if (wholly(noMagnify, clause)) return setOrder(MacSetting::dockMagnifies, {MacTarget::Flag{false}});
  if (const auto match = position.find(clause)) {
    auto side = captured(*match, clause, 1);
    if (!side) side = captured(*match, clause, 2);
    if (!side) side = std::string(clause.substr(0, clause.find(' ')));
    return setOrder(MacSetting::dockPosition, {MacTarget::Word{*side}});
  }
  if (const auto match = size.find(clause)) {
    auto number = captured(*match, clause, 1);
    if (!number) number = captured(*match, clause, 2);
    const double amount = std::atof(number->c_str());
    if (amount <= 100) return setOrder(MacSetting::dockSize, {MacTarget::Level{amount}});
  }
  const bool small = clause.find("a bit") != std::string_view::npos ||
                     clause.find("a little") != std::string_view::npos ||
                     clause.find("slightly") != std::string_view::npos;
  const double step = small ? smallDockStep : dockStep;
  if (wholly(bigger, clause)) return setOrder(MacSetting::dockSize, {MacTarget::By{step}});
  if (wholly(smaller, clause)) return setOrder(MacSetting::dockSize, {MacTarget::By{-step}});
  if (const auto match = namedSize.find(clause)) {
    const std::string_view name = match->text(clause, 1);
    for (const auto& [word, level] : namedDockSizes) {
      if (word == name) return setOrder(MacSetting::dockSize, {MacTarget::Level{level}});
    }
  }
  if (wholly(change, clause)) return MacOrder::Unclear{dockFollowUp()};
  if (startsAsCommand(clause) && holds(otherDock, clause)) {
    return paneOrder("Desktop & Dock", "make the change there",
                     "Ostrin changes the Dock's hiding, size, magnification and position, not that");
  }
  return std::nullopt;
}

std::optional<MacOrder> finderOrder(std::string_view clause) {
  static const TextPattern finderLead(R"re(^(?:make|have|get|let) finder (?:to )?)re");
  static const TextPattern everyExtension(R"re(\b(?:every|each) file'?s extensions?\b)re");
  static const TextPattern barOn(R"re(^(?:finder )?(path|status) ?bar (?:on|in finder on)$)re");
  static const TextPattern barOff(R"re(^(?:finder )?(path|status) ?bar off$)re");
  static const std::array<FinderRow, 8> rows{{
      {TextPattern(OSTRIN_SHOW_VERB OSTRIN_HIDDEN_THINGS OSTRIN_FINDER_PLACE
                   "|make (?:the )?(?:hidden|invisible) (?:files|folders|items) (?:visible|show)"),
       MacSetting::hiddenFiles, true},
      {TextPattern(OSTRIN_HIDE_VERB OSTRIN_HIDDEN_THINGS OSTRIN_FINDER_PLACE), MacSetting::hiddenFiles, false},
      {TextPattern("(?:always )?" OSTRIN_SHOW_VERB OSTRIN_EXTENSIONS OSTRIN_FINDER_PLACE),
       MacSetting::fileExtensions, true},
      {TextPattern(OSTRIN_HIDE_VERB OSTRIN_EXTENSIONS OSTRIN_FINDER_PLACE), MacSetting::fileExtensions, false},
      {TextPattern(OSTRIN_SHOW_VERB " (?:the )?path ?bar" OSTRIN_FINDER_PLACE), MacSetting::pathBar, true},
      {TextPattern(OSTRIN_HIDE_VERB " (?:the )?path ?bar" OSTRIN_FINDER_PLACE), MacSetting::pathBar, false},
      {TextPattern(OSTRIN_SHOW_VERB " (?:the )?status ?bar (?:in|on) (?:the )?finder(?: windows?)?|" OSTRIN_SHOW_VERB
                   " (?:the )?finder(?:'s)? status ?bar|" OSTRIN_SHOW_VERB " (?:the )?status ?bar"),
       MacSetting::statusBar, true},
      {TextPattern(OSTRIN_HIDE_VERB " (?:the )?status ?bar (?:in|on) (?:the )?finder(?: windows?)?|" OSTRIN_HIDE_VERB
                   " (?:the )?finder(?:'s)? status ?bar|" OSTRIN_HIDE_VERB " (?:the )?status ?bar"),
       MacSetting::statusBar, false},
  }};

  std::string text = finderLead.replacingAll(clause, "");
  text = everyExtension.replacingAll(text, "all file extensions");
  text = barOn.replacingAll(text, "show the $1 bar");
  text = barOff.replacingAll(text, "hide the $1 bar");
  for (const auto& row : rows) {
    if (wholly(row.pattern, text)) return setOrder(row.setting, {MacTarget::Flag{row.on}});
  }
  return std::nullopt;
}

#undef OSTRIN_FINDER_PLACE
#undef OSTRIN_SHOW_VERB
#undef OSTRIN_HIDE_VERB
#undef OSTRIN_HIDDEN_THINGS
#undef OSTRIN_EXTENSIONS

}  // namespace ostrin::tools::MacWords
