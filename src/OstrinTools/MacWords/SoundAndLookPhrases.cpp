#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/PhraseMatching.hpp"

#include <cstdlib>

namespace ostrin::tools::MacWords {
namespace {

// The verbs that set an appearance.
#define OSTRIN_LOOK_VERB \
  "(?:turn on|switch on|enable|activate|use|switch to|change to|go to|go|set|set it to|set my mac to|put (?:it |my mac |the mac )?(?:in|into|on)|make it|change it to|change my mac to|switch my mac to|set appearance to|change (?:the )?appearance to|switch (?:the )?appearance to|get|have)"
#define OSTRIN_SOUND_THING "(?:volume|sound|audio|speaker volume|speakers|output volume|system volume)"
#define OSTRIN_SOUND_AMOUNT "(?: (?:a (?:little|bit|touch|lot)|a little bit|slightly|way|much))?"
#define OSTRIN_MAC_THING "(?:mac|macbook|imac|computer|laptop|machine|system|device)"
#define OSTRIN_WIFI_THING "(?:the |my )?(?:wifi|wireless|wlan|airport)(?: network| connection| radio)?"

// Points a volume moves by: a little, by default, a lot.
constexpr double smallVolumeStep = 6;
constexpr double volumeStep = 12;
constexpr double largeVolumeStep = 25;

}  // namespace

std::optional<MacOrder> appearanceOrder(std::string_view clause) {
  static const TextPattern automatic(
      "(?:automatic|auto) (?:dark mode|appearance|mode|theme)"
      "|(?:dark mode|appearance|theme) (?:on |to )?(?:auto|automatic|automatically)"
      "|" OSTRIN_LOOK_VERB " (?:auto|automatic)(?: mode| appearance| dark mode)?"
      "|(?:switch|change) (?:between )?(?:dark and light|light and dark) (?:mode )?automatically"
      "|dark mode at night"
      "|" OSTRIN_LOOK_VERB
      " (?:dark mode|dark theme|dark appearance|night mode|dark)(?: mode)? (?:at night|automatically|at sunset|in the evening|when it(?:'s| is| gets) dark)");
  static const TextPattern accentWords(R"re(\b(?:accent|highlight) colou?r\b)re");
  static const TextPattern accentShape(R"re((?:accent|highlight)(?: colou?r)? (?:to )?[a-z]+)re");
  static const TextPattern dark(
      OSTRIN_LOOK_VERB
      " (?:dark mode|dark theme|dark appearance|night mode|dark)(?: mode)?(?: on (?:my |the |this )?mac)?"
      "|(?:dark mode|dark theme|dark appearance|night mode|dark) mode on"
      "|(?:turn|switch) (?:dark mode|dark theme|dark appearance|night mode|dark) mode on"
      "|(?:turn off|switch off|disable|deactivate|stop) (?:light mode|light theme|light appearance|day mode|light)"
      "|make (?:it|my mac|the mac|everything|the screen|my screen) dark(?:er)?|dark mode(?: please)?|darkmode|go dark");
  static const TextPattern light(
      OSTRIN_LOOK_VERB
      " (?:light mode|light theme|light appearance|day mode|light)(?: mode)?(?: on (?:my |the |this )?mac)?"
      "|(?:light mode|light theme|light appearance|day mode|light) mode on"
      "|(?:turn off|switch off|disable|deactivate|stop|get rid of|exit|leave) (?:dark mode|dark theme|dark appearance|night mode|dark)(?: mode)?"
      "|(?:dark mode|dark theme|dark appearance|night mode|dark) mode off"
      "|(?:turn|switch) (?:dark mode|dark theme|dark appearance|night mode|dark) mode off"
      "|make (?:it|my mac|the mac|everything|the screen|my screen) light(?:er)?|light mode(?: please)?|lightmode");
  if (wholly(automatic, clause)) {
    return paneOrder("Appearance", "choose Auto there", "macOS lets apps choose Light or Dark, but not Auto");
  }
  if ((holds(accentWords, clause) && startsAsCommand(clause)) || wholly(accentShape, clause)) {
    return paneOrder("Appearance", "choose a color under Theme there", "macOS doesn't let apps change the accent color");
  }
  if (wholly(dark, clause)) return setOrder(MacSetting::appearance, {MacTarget::Word{"dark"}});
  if (wholly(light, clause)) return setOrder(MacSetting::appearance, {MacTarget::Word{"light"}});
  return std::nullopt;
}

std::optional<MacOrder> soundOrder(std::string_view clause) {
  static const TextPattern mute(
      "(?:mute|silence)(?: (?:my |the |this )?" OSTRIN_MAC_THING "| (?:the |my |your )?" OSTRIN_SOUND_THING
      "| everything| it| all sound)?(?: now)?"
      "|(?:turn|switch) off (?:the |my |your )?" OSTRIN_SOUND_THING
      "|(?:turn|switch) (?:the |my |your )?" OSTRIN_SOUND_THING " off"
      "|sound off|volume off|no sound|kill the sound");
  static const TextPattern unmute(
      "unmute(?: (?:my |the |this )?" OSTRIN_MAC_THING "| (?:the |my |your )?" OSTRIN_SOUND_THING
      "| it| everything)?"
      "|(?:turn|switch) (?:on )?(?:the |my |your )?" OSTRIN_SOUND_THING "(?: back)? on"
      "|(?:turn|switch) on (?:the |my |your )?" OSTRIN_SOUND_THING "|sound (?:back )?on|bring (?:the )?sound back");
  static const TextPattern level(
      "^(?:(?:set|change|put|turn|make|adjust|bring) (?:the |my |your )?" OSTRIN_SOUND_THING
      " (?:to|at|up to|down to) |(?:the |my |your )?" OSTRIN_SOUND_THING
      " (?:to |at )?)(\\d{1,3})\\s*(?:%|percent)?$|^(\\d{1,3})\\s*(?:%|percent)? volume$");
  static const TextPattern full(
      "(?:set |turn |crank |put |make )?(?:the |my |your )?" OSTRIN_SOUND_THING
      " (?:all the way up|to (?:the )?max(?:imum)?|to full|up all the way|to 100)"
      "|max(?:imum)? volume|full volume|(?:turn|crank) it (?:all the way )?up all the way");
  static const TextPattern smallStep(R"re(\b(?:a (?:little|bit|touch)|slightly|a little bit)\b)re");
  static const TextPattern largeStep(R"re(\b(?:a lot|way|much)\b)re");
  static const TextPattern louder(
      "(?:turn|crank|bump|pump|put) (?:the |my |your )?" OSTRIN_SOUND_THING " up" OSTRIN_SOUND_AMOUNT
      "|(?:turn|crank|bump) up (?:the |my |your )?" OSTRIN_SOUND_THING OSTRIN_SOUND_AMOUNT
      "|(?:raise|increase|boost) (?:the |my |your )?" OSTRIN_SOUND_THING OSTRIN_SOUND_AMOUNT
      "|(?:make it|make the sound|make the volume|make (?:my |the |this )?" OSTRIN_MAC_THING
      ")? ?louder" OSTRIN_SOUND_AMOUNT
      "|(?:the |my |your )?" OSTRIN_SOUND_THING " up" OSTRIN_SOUND_AMOUNT "|louder please");
  static const TextPattern quieter(
      "(?:turn|bring|put) (?:the |my |your )?" OSTRIN_SOUND_THING " down" OSTRIN_SOUND_AMOUNT
      "|(?:turn) down (?:the |my |your )?" OSTRIN_SOUND_THING OSTRIN_SOUND_AMOUNT
      "|(?:lower|decrease|reduce|drop) (?:the |my |your )?" OSTRIN_SOUND_THING OSTRIN_SOUND_AMOUNT
      "|(?:make it|make the sound|make the volume|make (?:my |the |this )?" OSTRIN_MAC_THING
      ")? ?(?:quieter|softer)" OSTRIN_SOUND_AMOUNT
      "|(?:the |my |your )?" OSTRIN_SOUND_THING " down" OSTRIN_SOUND_AMOUNT
      "|turn it down" OSTRIN_SOUND_AMOUNT " a bit|(?:the )?volume is too (?:loud|high)|(?:it's|it is) too loud");
  static const TextPattern tooQuiet("(?:the )?volume is too (?:low|quiet)|(?:it's|it is) too quiet|i can't hear (?:anything|it)"
                                    "|turn it up" OSTRIN_SOUND_AMOUNT "|crank it up");
  static const TextPattern turnItDown("turn it down" OSTRIN_SOUND_AMOUNT);
  static const TextPattern bare("(?:set|change|adjust|fix) (?:the |my |your )?" OSTRIN_SOUND_THING "(?: level)?");
  static const TextPattern otherSound(
      R"re(\b(?:alert sound|sound effects|startup sound|input volume|microphone volume|output device|sound output|sound input|balance)\b)re");

  if (wholly(mute, clause)) return setOrder(MacSetting::muted, {MacTarget::Flag{true}});
  if (wholly(unmute, clause)) return setOrder(MacSetting::muted, {MacTarget::Flag{false}});
  if (const auto match = level.find(clause)) {
    const auto number = captured(*match, clause, 1) ? captured(*match, clause, 1) : captured(*match, clause, 2);
    const double amount = std::atof(number->c_str());
    if (amount <= 100) return setOrder(MacSetting::volume, {MacTarget::Level{amount}});
  }
  if (wholly(full, clause)) return setOrder(MacSetting::volume, {MacTarget::Level{100}});
  const double step = holds(smallStep, clause)   ? smallVolumeStep
                      : holds(largeStep, clause) ? largeVolumeStep
                                                 : volumeStep;
  if (wholly(louder, clause)) return setOrder(MacSetting::volume, {MacTarget::By{step}});
  if (wholly(quieter, clause)) return setOrder(MacSetting::volume, {MacTarget::By{-step}});
  if (wholly(tooQuiet, clause)) return setOrder(MacSetting::volume, {MacTarget::By{step}});
  if (wholly(turnItDown, clause)) return setOrder(MacSetting::volume, {MacTarget::By{-step}});
  if (wholly(bare, clause)) {
    return MacOrder::Unclear{joinedFollowUp("What should the volume be? Say a level, like 40%.", "set the volume",
                                            "level", " to ", {"to", "at"})};
  }
  if (holds(otherSound, clause) && startsAsCommand(clause)) return paneOrder("Sound", "make the change there", std::nullopt);
  return std::nullopt;
}

std::optional<MacOrder> wifiOrder(std::string_view clause) {
  static const TextPattern off("(?:turn|switch) off " OSTRIN_WIFI_THING "|(?:turn|switch) " OSTRIN_WIFI_THING
                               " off|(?:disable|deactivate|stop) " OSTRIN_WIFI_THING "|" OSTRIN_WIFI_THING
                               " off|disconnect (?:from )?" OSTRIN_WIFI_THING);
  static const TextPattern on("(?:turn|switch) on " OSTRIN_WIFI_THING "|(?:turn|switch) " OSTRIN_WIFI_THING
                              " (?:back )?on|(?:enable|activate|start) " OSTRIN_WIFI_THING "|" OSTRIN_WIFI_THING " on");
  static const TextPattern network(
      R"re((?:connect|join|switch) (?:to |me to )?(?:a |another |the |my |a different )?(?:wifi|wireless) network.*|connect to .+ wifi|join .+ (?:wifi|network)|forget (?:this |the )?(?:wifi )?network)re");
  if (wholly(off, clause)) return setOrder(MacSetting::wifi, {MacTarget::Flag{false}});
  if (wholly(on, clause)) return setOrder(MacSetting::wifi, {MacTarget::Flag{true}});
  if (wholly(network, clause)) {
    return paneOrder("Wi-Fi", "choose the network there", "Ostrin doesn't join networks or handle their passwords");
  }
  return std::nullopt;
}

#undef OSTRIN_LOOK_VERB
#undef OSTRIN_SOUND_THING
#undef OSTRIN_SOUND_AMOUNT
#undef OSTRIN_MAC_THING
#undef OSTRIN_WIFI_THING

}  // namespace ostrin::tools::MacWords
