#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/PhraseMatching.hpp"

#include <array>

namespace ostrin::tools::MacWords {
namespace {

constexpr std::size_t longestNormalized = 260;

constexpr std::array<std::string_view, 38> politePrefixes{
    "please ",   "can you ",     "could you ",      "would you ",  "will you ", "can u ",     "could u ",
    "hey ostrin ", "hey ostrin, ", "ostrin, ",      "ostrin ",     "i want to ", "i'd like to ", "i would like to ",
    "i need to ", "go ahead and ", "just ",          "now ",        "ok ",        "okay ",      "ok, ",
    "okay, ",    "you can ",     "help me ",        "pls ",        "plz ",       "kindly ",    "thanks, ",
    "thanks ",   "thank you, ",  "thank you ",      "great, ",     "cool, ",     "actually, ", "actually ",
    "oh and ",   "and ",         "also "};

constexpr std::array<std::string_view, 17> politeSuffixes{
    " please",    " for me",   " right now",  " thanks",        " thank you",    " pls",
    " plz",       " for now",  " for a bit",  " if you can",    " if possible",  " real quick",
    " quickly",   " at the moment", " at present", " currently", " now"};

// The text without any of the given characters at either end.
std::string trimmedOf(std::string_view text, std::string_view characters) {
  const auto first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(characters);
  return std::string(text.substr(first, last - first + 1));
}

std::string withoutPoliteWords(std::string text) {
  for (int pass = 0; pass < 3; ++pass) {
    for (const auto prefix : politePrefixes) {
      if (text.starts_with(prefix)) text.erase(0, prefix.size());
    }
    for (const auto suffix : politeSuffixes) {
      if (text.ends_with(suffix)) text.erase(text.size() - suffix.size());
    }
    text = trimmedOf(text, " ,");
  }
  return text;
}

}  // namespace

std::optional<std::string> normalized(std::string_view request) {
  static const TextPattern wifiWord(R"re(\bwi\s*fi\b)re");
  static const TextPattern spaces(R"re(\s+)re");
  static const TextPattern overTo(R"re(\bover to\b)re");
  static const TextPattern fillers(R"re(\s+(?:currently|presently|actually)\s+)re");
  static const TextPattern wholeThing(
      R"re(\b(?:the whole|the entire|my whole|my entire) (mac|computer|screen|system)\b)re");
  static const TextPattern switchTheMacTo(
      R"re(^(switch|set|change|turn) (?:my |the |this )(?:mac|macbook|imac|computer|system|laptop|screen|display) to )re");

  std::string text = lowercased(RequestWords::firstLine(request));
  text = replacingAll(replacingAll(text, "\u2019", "'"), "-", " ");
  text = spaces.replacingAll(wifiWord.replacingAll(text, "wifi"), " ");
  text = trimmedOf(text, " \t\n\v\f\r.!,");
  bool asked = false;
  if (text.ends_with('?')) {
    asked = true;
    text.pop_back();
    text = trimmedOf(text, " ,.!");
  }
  text = overTo.replacingAll(text, "to");
  text = fillers.replacingAll(text, " ");
  text = wholeThing.replacingAll(text, "my $1");
  text = withoutPoliteWords(std::move(text));
  text = switchTheMacTo.replacingAll(text, "$1 to ");
  if (text.empty() || characterCount(text) > longestNormalized) return std::nullopt;
  if (asked) text += "?";
  return text;
}

bool matchesWhole(std::string_view text, const TextPattern& pattern) {
  return wholly(pattern, text);
}

bool isPoliteAsk(std::string_view request) {
  static const TextPattern politeAsk(
      R"re(^(?:hey ostrin,? |ostrin,? |ok,? |okay,? |thanks,? |actually,? )?(?:please,? )?(?:can|could|would|will) (?:you|u)(?: please)? )re");
  const std::string line = lowercased(trimmingSpaces(RequestWords::firstLine(request)));
  return holds(politeAsk, line);
}

bool startsAsCommand(std::string_view text) {
  static const TextPattern commandOpener(
      R"re(^(?:turn|switch|set|change|make|enable|disable|open|show|adjust|increase|decrease|raise|lower|reduce|put|go to|mute|unmute|use|activate|deactivate|start|stop|connect|disconnect|hide|move|keep|let|lock|sleep|restart|shut|log|empty|save|fix|customi[sz]e|edit|update|add|remove|allow|give|take|reset|i want|i need|silence|quiet|shrink|enlarge|grow|dim|brighten|darken|lighten|sign|caffeinate|unhide|magnify|bring|crank|bump|boost|get|ensure|reboot|power)\b)re");
  return holds(commandOpener, text);
}

}  // namespace ostrin::tools::MacWords
