#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/PhraseMatching.hpp"

#include <array>

namespace ostrin::tools::MacWords {
namespace {

#define OSTRIN_STATUS_TAIL "(?: status| level| state| setting| now| right now| on| at the moment)?"

// A pattern, the setting it asks about, and the value it asks after.
struct StatusRow {
  TextPattern pattern;
  MacSetting setting;
  std::optional<SettingValue> asked;
};

struct QuestionRow {
  TextPattern pattern;
  MacSetting setting;
};

MacOrder settingQuestion(MacSetting setting, std::optional<SettingValue> asked) {
  return MacOrder::Question{MacQuestion{MacQuestion::Setting{setting, std::move(asked)}}};
}

// The value a question of the setting-question table asks after.
std::optional<SettingValue> askedValue(MacSetting setting, std::string_view text) {
  const bool yesNo = text.starts_with("is") || text.starts_with("am");
  switch (setting) {
    case MacSetting::appearance:
      if (!yesNo) return std::nullopt;
      if (text.find("dark") != std::string_view::npos) return SettingValue::ofText("dark");
      if (text.find("light") != std::string_view::npos) return SettingValue::ofText("light");
      return std::nullopt;
    case MacSetting::wifi:
      if (!yesNo) return std::nullopt;
      return SettingValue::ofFlag(text.find(" off") == std::string_view::npos);
    case MacSetting::dockHides:
    case MacSetting::hiddenFiles:
    case MacSetting::fileExtensions:
      return SettingValue::ofFlag(true);
    case MacSetting::volume:
    case MacSetting::muted:
    case MacSetting::wallpaper:
    case MacSetting::dockSize:
    case MacSetting::dockMagnifies:
    case MacSetting::dockPosition:
    case MacSetting::pathBar:
    case MacSetting::statusBar:
    case MacSetting::screenshotFolder:
    case MacSetting::screenshotFormat:
    case MacSetting::defaultBrowser:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<MacOrder> question(std::string_view text, bool askedAsQuestion) {
  static const TextPattern indirect(
      R"re(^(?:tell me|let me know|check|see|find out|can you tell me|could you tell me|do you know) (?:if|whether) (?:my |the )?(.+?) (?:is|are) (?:turned |switched |set )?(on|off|enabled|disabled|muted|hidden|showing|visible)$)re");
  static const TextPattern statusWords(R"re( (?:status|level|state|setting|now|right now|at the moment)\??$)re");
  static const std::array<StatusRow, 10> statusTable{{
      {TextPattern("(?:my |the |mac )?(?:dark mode|dark theme)" OSTRIN_STATUS_TAIL), MacSetting::appearance,
       SettingValue::ofText("dark")},
      {TextPattern("(?:my |the |mac )?(?:light mode|light theme)" OSTRIN_STATUS_TAIL), MacSetting::appearance,
       SettingValue::ofText("light")},
      {TextPattern("(?:my |the |mac )?(?:appearance|theme)" OSTRIN_STATUS_TAIL), MacSetting::appearance, std::nullopt},
      {TextPattern("(?:my |the |mac )?(?:volume|sound|volume level|sound level|output volume)" OSTRIN_STATUS_TAIL),
       MacSetting::volume, std::nullopt},
      {TextPattern("(?:my |the )?(?:mute|muted)" OSTRIN_STATUS_TAIL), MacSetting::muted, std::nullopt},
      {TextPattern("(?:my |the )?(?:wifi|wireless)(?: connection)?" OSTRIN_STATUS_TAIL), MacSetting::wifi,
       SettingValue::ofFlag(true)},
      {TextPattern("(?:my |the )?(?:wallpaper|desktop background|desktop picture)" OSTRIN_STATUS_TAIL),
       MacSetting::wallpaper, std::nullopt},
      {TextPattern("(?:my |the )?(?:screenshot folder|screenshot location|screenshots folder)"),
       MacSetting::screenshotFolder, std::nullopt},
      {TextPattern("(?:my |the )?(?:screenshot format|screenshot file type)"), MacSetting::screenshotFormat,
       std::nullopt},
      {TextPattern("(?:my |the )?default (?:web )?browser"), MacSetting::defaultBrowser, std::nullopt},
  }};
  static const TextPattern opener(
      R"re(^(?:is|are|what's|what is|whats|which|where|what|do i have|am i|tell me|check|how|is it)\b)re");
  static const TextPattern awake(
      R"re((?:is|are) (?:my |the )?(?:mac|computer) (?:being )?(?:kept awake|staying awake|set to stay awake|caffeinated)|is (?:caffeinate|caffeine|keep awake) (?:on|running|active)|(?:are|is) you keeping (?:my |the )?(?:mac|computer|it) awake|how long (?:is|will) (?:my |the )?(?:mac|computer) (?:stay|be kept) awake)re");
  static const TextPattern trashContents(
      R"re((?:how (?:much|many) (?:stuff |things |items |files )?(?:is|are) in|what's in|what is in|how big is|how full is) (?:the |my )?(?:trash|bin))re");
  static const std::array<QuestionRow, 12> settingTable{{
      {TextPattern(R"re((?:is|am i (?:in|using)|are you in) (?:my mac in |the mac in |it in )?(?:dark|light) mode(?: on)?|(?:is|am i using) (?:dark|light) mode (?:on|enabled|turned on)|what (?:appearance|mode|theme)(?: is| am i (?:using|in)|'s) (?:my mac |the mac |it )?(?:in|using|on)?|what's (?:my |the )?appearance|what is (?:my |the )?appearance)re"),
       MacSetting::appearance},
      {TextPattern(R"re((?:what's|what is|whats|how loud is|check) (?:my |the )?(?:volume|sound level|volume level)(?: at| set to)?|how loud is (?:my mac|it)|what (?:is|'s) the volume (?:at|set to))re"),
       MacSetting::volume},
      {TextPattern(R"re((?:is|am i) (?:my |the )?(?:mac|sound|volume|audio|computer)? ?(?:muted|on mute))re"),
       MacSetting::muted},
      {TextPattern(R"re((?:is|are) (?:my |the )?(?:wifi|wireless) (?:on|off|working|enabled|connected)|(?:am i|is my mac|is the mac) (?:on|connected to) (?:the )?(?:wifi|wireless)|check (?:my |the )?(?:wifi|wireless))re"),
       MacSetting::wifi},
      {TextPattern(R"re((?:what's|what is|whats|which) (?:my |the )?(?:wallpaper|desktop background|desktop picture|background)(?: picture| image)?)re"),
       MacSetting::wallpaper},
      {TextPattern(R"re((?:is|does) (?:my |the )?dock (?:hidden|hide|set to hide|auto ?hiding|hiding)(?: automatically)?)re"),
       MacSetting::dockHides},
      {TextPattern(R"re(where(?:'s| is) (?:my |the )?dock|(?:which|what) side is (?:my |the )?dock on)re"),
       MacSetting::dockPosition},
      {TextPattern(R"re((?:are|is) hidden files (?:shown|showing|visible|on)|(?:does|is) finder show(?:ing)? hidden files)re"),
       MacSetting::hiddenFiles},
      {TextPattern(R"re((?:are|is) (?:file ?)?extensions (?:shown|showing|visible|on))re"), MacSetting::fileExtensions},
      {TextPattern(R"re(where (?:do|are|will) (?:my |the )?screenshots? (?:go|get saved|saved|save|end up)|where(?:'s| is| are) (?:my |the )?screenshots? (?:saved|going|folder)|(?:what's|what is) (?:my |the )?screenshot (?:folder|location))re"),
       MacSetting::screenshotFolder},
      {TextPattern(R"re((?:what|which) (?:format|file type|type) (?:are|do) (?:my |the )?screenshots?(?: saved| save)?(?: in| as)?|(?:what's|what is) (?:my |the )?screenshot format)re"),
       MacSetting::screenshotFormat},
      {TextPattern(R"re((?:what's|what is|whats|which is|which) (?:my |the )?default (?:web )?browser|which browser (?:is|opens) (?:my )?(?:default|links))re"),
       MacSetting::defaultBrowser},
  }};

  std::string read(text);
  if (const auto match = indirect.find(read)) {
    read = "is " + std::string(match->text(read, 1)) + " " + std::string(match->text(read, 2));
  }
  const bool status = holds(statusWords, read);
  if (status || askedAsQuestion) {
    for (const auto& row : statusTable) {
      if (wholly(row.pattern, read)) return settingQuestion(row.setting, status ? std::nullopt : row.asked);
    }
  }
  if (wholly(trashSizePattern(), read)) return MacOrder::Question{MacQuestion{MacQuestion::Trash{}}};
  if (!holds(opener, read)) return std::nullopt;
  if (wholly(awake, read)) return MacOrder::Question{MacQuestion{MacQuestion::Awake{}}};
  if (wholly(trashContents, read)) return MacOrder::Question{MacQuestion{MacQuestion::Trash{}}};
  for (const auto& row : settingTable) {
    if (wholly(row.pattern, read)) return settingQuestion(row.setting, askedValue(row.setting, read));
  }
  return std::nullopt;
}

std::optional<MacOrder> howTo(std::string_view text) {
  static const TextPattern trailing(R"re(^(.+?) how(?: to| do i| do you do (?:it|that))?$)re");
  auto match = howToPattern().find(text);
  if (!match) match = trailing.find(text);
  if (!match) return std::nullopt;
  const std::string subject(match->text(text, 1));
  const auto read = order(subject, false);
  if (!read) return std::nullopt;
  const auto asked = [](MacHowTo howTo) -> std::optional<MacOrder> { return MacOrder::HowTo{std::move(howTo)}; };
  if (const auto* set = read->as<MacOrder::Set>()) return asked({MacHowTo::Setting{set->setting, set->target}});
  if (const auto* act = read->as<MacOrder::Act>()) return asked({MacHowTo::Act{act->act}});
  if (const auto* pane = read->as<MacOrder::Pane>()) return asked({MacHowTo::Pane{pane->order}});
  if (read->is<MacOrder::Awake>() || read->is<MacOrder::LetSleep>()) return asked({MacHowTo::Awake{}});
  if (read->is<MacOrder::EmptyTrash>()) return asked({MacHowTo::EmptyTrash{}});
  if (read->is<MacOrder::Unclear>()) {
    return asked({MacHowTo::Setting{topicSetting(subject).value_or(MacSetting::appearance), std::nullopt}});
  }
  return std::nullopt;
}

std::optional<std::string> howToSubject(std::string_view request) {
  auto text = normalized(request);
  if (!text) return std::nullopt;
  if (text->ends_with('?')) text->pop_back();
  const std::string trimmed(trimmingSpaces(*text));
  const auto match = howToPattern().find(trimmed);
  if (!match) return std::nullopt;
  return std::string(match->text(trimmed, 1));
}

#undef OSTRIN_STATUS_TAIL

}  // namespace ostrin::tools::MacWords
