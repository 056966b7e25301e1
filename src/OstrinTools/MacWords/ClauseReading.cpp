#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/PhraseMatching.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

namespace ostrin::tools::MacWords {
namespace {

constexpr std::array<std::string_view, 12> connectiveOpeners{
    "and then ", "and also ", "and ", "then ", "also ", "plus ", "so ", "please ", "could you ", "can you ",
    "would you ", "just "};

constexpr std::array<std::string_view, 5> dockHideWords{"hidden", "hide", "autohide", "auto hide", "hide it"};

// Cut at every separator character, each piece trimmed, empty ones left out.
std::vector<std::string> piecesAt(std::string_view text, char separator, std::string_view trimmed) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto end = std::min(text.find(separator, start), text.size());
    const std::string_view piece = text.substr(start, end - start);
    const auto first = piece.find_first_not_of(trimmed);
    if (first != std::string_view::npos) {
      pieces.emplace_back(piece.substr(first, piece.find_last_not_of(trimmed) - first + 1));
    }
    start = end + 1;
  }
  return pieces;
}

// The wording's order, read by the one-clause readers, if the clause reader
// may keep it.
std::optional<std::vector<MacOrder>> keptOrders(const std::string& wording, const std::string& clause,
                                                const std::optional<std::string>& verb, bool carries) {
  const auto read = order(wording, carries);
  if (!read) return std::nullopt;
  if (read->is<MacOrder::Set>() || read->is<MacOrder::Awake>() || read->is<MacOrder::Act>() ||
      read->is<MacOrder::LetSleep>() || read->is<MacOrder::EmptyTrash>()) {
    return std::vector<MacOrder>{*read};
  }
  if (const auto* several = read->as<MacOrder::Several>()) return several->orders;
  if (read->is<MacOrder::Pane>()) {
    if (wording == clause || (verb && wording == *verb + " " + clause)) return std::vector<MacOrder>{*read};
    return std::nullopt;
  }
  if (read->is<MacOrder::Unclear>() && wording == clause && clause.find("awake") != std::string::npos) {
    return std::vector<MacOrder>{*read};
  }
  return std::nullopt;
}

std::vector<std::string> wordingsOf(const std::string& clause, const std::optional<std::string>& topic,
                                    const std::optional<std::string>& verb) {
  static const TextPattern dockLead(R"re(^(?:the |my )?dock )re");
  static const TextPattern magnifyOn(R"re(^(?:turn on |enable |switch on )?(?:magnif(?:y|ication)|magnify icons)(?: on)?$)re");
  static const TextPattern magnifyOff(R"re(^(?:magnif(?:y|ication)) off$|^(?:turn off|disable) magnification$)re");
  static const TextPattern dockSide(R"re(^(?:the )?dock (left|right|bottom)$)re");
  static const TextPattern trailingOn(R"re(\s+on$)re");
  static const TextPattern leadingAll(R"re(^(?:the |all ))re");
  static const TextPattern trailingOff(R"re(\s+off$)re");
  static const TextPattern shotsLead(R"re(^(?:into|in|to) )re");

  std::vector<std::string> wordings{clause};
  if (verb && !clause.starts_with(*verb)) wordings.push_back(*verb + " " + clause);
  if (topic == "the dock") {
    const std::string rest = dockLead.replacingAll(clause, "");
    wordings.push_back("move the dock to the " + rest);
    wordings.push_back("make the dock " + rest);
    wordings.push_back("the dock " + rest);
    if (holds(magnifyOn, rest)) wordings.push_back("turn on dock magnification");
    if (holds(magnifyOff, rest)) wordings.push_back("turn off dock magnification");
    if (std::find(dockHideWords.begin(), dockHideWords.end(), rest) != dockHideWords.end()) {
      wordings.push_back("hide the dock");
    }
  } else if (topic == "finder") {
    if (clause.ends_with(" off")) {
      wordings.push_back("hide " + trailingOff.replacingAll(clause, ""));
    } else {
      const std::string rest = leadingAll.replacingAll(trailingOn.replacingAll(clause, ""), "");
      wordings.push_back("show " + rest);
      wordings.push_back("show the " + rest);
      wordings.push_back("show file " + rest);
    }
  } else if (topic == "screenshots") {
    wordings.push_back("save screenshots as " + clause);
    wordings.push_back("save screenshots " + clause);
    wordings.push_back("save screenshots to " + shotsLead.replacingAll(clause, ""));
  } else {
    if (clause.ends_with(" on")) wordings.push_back("show " + clause.substr(0, clause.size() - 3));
    if (const auto match = dockSide.find(clause)) {
      wordings.push_back("move the dock to the " + std::string(match->text(clause, 1)));
    }
  }
  return wordings;
}

// How the question back names an order the request did understand.
std::optional<std::string> orderPhrase(const MacOrder& order) {
  if (const auto* set = order.as<MacOrder::Set>()) {
    if (const auto* flag = set->target.as<MacTarget::Flag>()) {
      if (set->setting == MacSetting::muted) return flag->on ? "turn off sound" : "turn on sound";
      return (flag->on ? "turn on " : "turn off ") + lowercased(title(set->setting));
    }
    return "change " + lowercased(title(set->setting));
  }
  if (order.is<MacOrder::Awake>()) return "keep your Mac awake";
  if (const auto* act = order.as<MacOrder::Act>()) {
    std::string words = title(act->act);
    if (!words.empty()) words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
    return words;
  }
  if (order.is<MacOrder::LetSleep>()) return "let your Mac sleep";
  if (order.is<MacOrder::EmptyTrash>()) return "empty the Trash";
  return std::nullopt;
}

// Where a setting order leaves the topic of the clauses after it.
std::optional<std::string> topicAfter(MacSetting setting, std::optional<std::string> topic) {
  switch (setting) {
    case MacSetting::volume:
    case MacSetting::muted: return "the sound";
    case MacSetting::wifi: return "wifi";
    case MacSetting::dockHides:
    case MacSetting::dockSize:
    case MacSetting::dockMagnifies:
    case MacSetting::dockPosition: return "the dock";
    case MacSetting::screenshotFolder:
    case MacSetting::screenshotFormat: return "screenshots";
    case MacSetting::appearance:
    case MacSetting::wallpaper:
    case MacSetting::hiddenFiles:
    case MacSetting::fileExtensions:
    case MacSetting::pathBar:
    case MacSetting::statusBar:
    case MacSetting::defaultBrowser: return topic;
  }
  return topic;
}

}  // namespace

std::optional<std::vector<MacOrder>> clause(std::string_view clause, const std::optional<std::string>& topic,
                                            const std::optional<std::string>& verb, bool carries) {
  static const TextPattern pronoun(R"re(\b(?:it|them)\b)re");
  static const TextPattern trailingWords(R"re(\s+(?:at the bottom|at the top|in the window|please|for me)$)re");
  static const TextPattern awakeShorthand(
      R"re(^(?:stay |keep )?awake (\d+(?:\.\d+)?\s*(?:h|hr|hrs|hours?|m|mins?|minutes?))$)re");
  static const TextPattern volumeShorthand(R"re(^vol(?:ume)? (\d{1,3})\s*%?$)re");
  static const TextPattern quiet(
      R"re((?:so )?(?:it's|it is|everything's|everything is|the mac is) (?:quiet|silent|muted)|(?:make (?:it|everything|the mac) )?(?:quiet|silent)|no sound|sound off)re");
  static const TextPattern soundOnAt(
      R"re(^(?:make sure |check )?(?:the )?(?:sound|volume|audio) (?:is )?(?:on|up|unmuted) (?:at|to) (\d{1,3})\s*(?:%|percent)?$)re");
  static const TextPattern keptFromSleeping(R"re(^(?:stop|keep|prevent) it from (?:sleeping|going to sleep|falling asleep))re");
  static const TextPattern dockHidden(R"re(^(?:the )?dock hidden$)re");

  if (topic && holds(pronoun, clause)) {
    if (auto alone = MacWords::clause(clause, std::nullopt, verb, carries)) return alone;
    return MacWords::clause(pronoun.replacingAll(clause, TextPattern::literalReplacement(*topic)), topic, verb, carries);
  }
  std::string text = trailingWords.replacingAll(clause, "");
  text = awakeShorthand.replacingAll(text, "keep my mac awake for $1");
  text = volumeShorthand.replacingAll(text, "set the volume to $1");
  if (wholly(quiet, text)) return std::vector<MacOrder>{setOrder(MacSetting::muted, {MacTarget::Flag{true}})};
  if (const auto match = soundOnAt.find(text)) {
    const double level = std::atof(std::string(match->text(text, 1)).c_str());
    if (level <= 100) {
      return std::vector<MacOrder>{setOrder(MacSetting::muted, {MacTarget::Flag{false}}),
                                   setOrder(MacSetting::volume, {MacTarget::Level{level}})};
    }
  }
  text = keptFromSleeping.replacingAll(text, "keep my mac awake");
  text = dockHidden.replacingAll(text, "hide the dock");
  if (auto both = screenshotFormatAndFolder(text)) return both;
  for (const auto& wording : wordingsOf(text, topic, verb)) {
    if (auto kept = keptOrders(wording, text, verb, carries)) return kept;
  }
  return std::nullopt;
}

std::pair<std::string, std::optional<std::string>> preamble(std::string_view sentence) {
  static const std::array<TextPattern, 7> occasions{
      TextPattern(R"re(^(?:get|make) (?:my |the |this )?(?:mac|computer|laptop) ready for (?:a |an |my |the )?[a-z0-9' ]+?(?:\s*:|,)\s*)re"),
      TextPattern(R"re(^(?:get|make) (?:my |the |this )?(?:mac|computer|laptop) ready for (?:a |an |my |the )?[a-z0-9' ]+$)re"),
      TextPattern(R"re(^(?:set|get) (?:me |things |it |everything )?up for (?:a |an |my |the |some )?[a-z0-9' ]+?(?:\s*:|,)\s*)re"),
      TextPattern(R"re(^(?:set|get) (?:me |things |it |everything )?up for (?:a |an |my |the |some )?[a-z0-9' ]+$)re"),
      TextPattern(R"re(^(?:i'm|i am|we're|we are) (?:about to|going to|getting ready to) [a-z0-9' ]+$)re"),
      TextPattern(R"re(^(?:i have|i've got|i've|we have) (?:a |an )[a-z0-9' ]+$)re"),
      TextPattern(R"re(^(?:i need to|i want to|time to|let's) (?:focus|concentrate|work|present|relax|watch [a-z ]+)(?:\s*:|,)?\s*)re"),
  };
  for (const auto& occasion : occasions) {
    const auto match = occasion.find(sentence);
    if (!match) continue;
    const auto range = *match->group(0);
    std::string rest = std::string(sentence.substr(0, range.start)) + std::string(sentence.substr(range.end));
    return {std::string(trimmingSpaces(rest)), topicNoun(sentence.substr(range.start, range.end - range.start))};
  }
  const auto colon = sentence.find(':');
  if (colon != std::string_view::npos) {
    const std::string lead(trimmingSpaces(sentence.substr(0, colon)));
    const auto leadWords = piecesAt(lead, ' ', " ");
    if (!lead.empty() && leadWords.size() <= 6) {
      const auto topic = topicNoun(lead);
      if (order(lead, false) && !topic) return {std::string(sentence), std::nullopt};
      return {std::string(trimmingSpaces(sentence.substr(colon + 1))), topic};
    }
  }
  return {std::string(sentence), std::nullopt};
}

std::vector<std::string> splitClauses(std::string_view sentence) {
  static const TextPattern splitter(R"re(\s*(?:,|;|&|\+)\s*|\s+(?:and then|and also|and|then|also|plus)\s+)re");
  return piecesAt(splitter.replacingAll(sentence, "\x1F"), '\x1F', " ");
}

std::optional<MacOrder> clauses(std::string_view text, bool carries) {
  static const TextPattern shotsMove(R"re(^(?:move|put) (?:the |my )?screen ?shots? (?:to|into|in) )re");
  static const TextPattern shotsOpening(R"re(^(?:move|put) (?:the |my )?)re");
  static const TextPattern formatWord(R"re(\b(?:png|jpe?g|jpgs|heic|heif|tiff?|gif)\b)re");
  static const TextPattern sentenceEnds(R"re([.?!]+\s+)re");
  static const TextPattern clauseMark(R"re(\b(?:and|then|also|plus)\b|,|&|\+|:|;)re");
  static const TextPattern finderLead(R"re(^(?:make|have|get|let) finder (?:to )?)re");
  static const TextPattern verbOpener(R"re(^(?:turn on|turn off|switch on|switch off|show|hide|mute|unmute|enable|disable)\b)re");
  static const TextPattern personal(R"re(\b(?:me|my|i|i'm|we|we're|us|everything|anything)\b)re");

  if (auto both = screenshotFormatAndFolder(text)) return MacOrder::Several{std::move(*both)};
  std::string read(text);
  std::optional<std::string> topic;
  if (holds(shotsMove, read) && holds(formatWord, read)) {
    topic = "screenshots";
    read = shotsOpening.replacingFirst(read, "save ");
  }
  const auto sentences = piecesAt(sentenceEnds.replacingAll(read, "\x1E"), '\x1E', " .?!");
  if (sentences.size() < 2) {
    const std::string one = sentences.empty() ? std::string() : sentences.front();
    if (!holds(clauseMark, one)) {
      auto orders = clause(one, std::nullopt, std::nullopt, carries);
      if (orders && orders->size() >= 2) return MacOrder::Several{std::move(*orders)};
      return std::nullopt;
    }
  }

  std::optional<std::string> verb;
  std::set<MacSetting> settings;
  std::vector<MacOrder> orders;
  std::vector<std::string> notFollowed;
  int clausesWithOrders = 0;
  bool preambleKeptSentence = true;
  for (const auto& sentence : sentences) {
    auto [rest, named] = preamble(sentence);
    if (rest != sentence) preambleKeptSentence = false;
    if (named) topic = named;
    if (rest.empty()) continue;
    const auto pieces = splitClauses(rest);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      std::string piece = pieces[i];
      for (const auto opener : connectiveOpeners) {
        if (piece.starts_with(opener)) piece.erase(0, opener.size());
      }
      piece = std::string(trimmingSpaces(piece));
      if (i == 0 && !verb) {
        const std::string lead = finderLead.replacingAll(piece, "");
        if (const auto match = verbOpener.find(lead)) verb = std::string(match->text(lead, 0));
      }
      auto found = clause(piece, topic, verb, carries);
      if (!found && i + 1 < pieces.size()) {
        found = clause(piece + " and " + pieces[i + 1], topic, verb, carries);
        if (found) ++i;
      }
      if (!found) {
        if (startsAsCommand(piece) && !piece.starts_with("i want") && !piece.starts_with("i need") &&
            !holds(personal, piece)) {
          notFollowed.push_back(piece);
        }
        continue;
      }
      for (auto& order : *found) {
        if (const auto* set = order.as<MacOrder::Set>()) {
          if (!settings.insert(set->setting).second) return std::nullopt;
          topic = topicAfter(set->setting, topic);
        }
        orders.push_back(std::move(order));
      }
      ++clausesWithOrders;
    }
  }
  if (orders.empty()) return std::nullopt;
  const auto panes = std::count_if(orders.begin(), orders.end(), [](const MacOrder& o) { return o.is<MacOrder::Pane>(); });
  if (panes >= 2 || static_cast<std::size_t>(panes) == orders.size()) return std::nullopt;
  if (!notFollowed.empty()) {
    std::vector<std::string> phrases;
    for (const auto& order : orders) {
      if (auto phrase = orderPhrase(order)) phrases.push_back(std::move(*phrase));
    }
    std::string joined;
    for (const auto& phrase : phrases) joined += (joined.empty() ? "" : ", ") + phrase;
    FollowUp followUp;
    followUp.question = "I can " + joined + ", but I didn't follow \u201C" + notFollowed.front() +
                        "\u201D. What should I do there?";
    followUp.request = read;
    followUp.joins.push_back(FollowUp::Join{"part", " ", {}, notFollowed.front()});
    return MacOrder::Unclear{std::move(followUp)};
  }
  if (sentences.size() == 1 && orders.size() == 1 && clausesWithOrders == 1 && preambleKeptSentence) {
    return std::nullopt;
  }
  if (orders.size() == 1) return orders.front();
  return MacOrder::Several{std::move(orders)};
}

}  // namespace ostrin::tools::MacWords
