#include "OstrinEngine/Answers/SmallTalk.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinEngine/Driver/RequestKinds.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <map>
#include <mutex>
#include <random>

namespace ostrin::engine {
namespace {

constexpr std::string_view keyboardRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};

constexpr std::string_view alarmPatterns[] = {
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?(?:just\s+)?(?:go\s+ahead\s+and\s+)?(?:set|make|create|add|put|start)\s+(?:me\s+|up\s+)?(?:an?\s+|my\s+)?(?:\w+\s+)?alarms?\b)re",
    R"re(^alarms?(?:\s+clock)?(?:\s+(?:for|at|tomorrow|tonight))?(?:\s+\S+){0,3}$)re",
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?(?:just\s+)?(?:go\s+ahead\s+and\s+)?wake\s+me(?:\s+up)?\s+(?:at|tomorrow|in|by|before)\b)re",
};

constexpr std::string_view screenshotPatterns[] = {
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?(?:just\s+)?(?:go\s+ahead\s+and\s+)?(?:take|grab|capture|make|do|get|snap)\s+(?:me\s+)?(?:an?\s+|another\s+|one\s+more\s+)?(?:screenshot|screen\s*shot|screengrab|screen\s+grab|screen\s+capture|screencap)(?:\s+(?:of\s+)?(?:my|the|this)\s+(?:screen|desktop|window|page))?(?:\s+(?:now|please|for\s+me))*$)re",
    R"re(^(?:screenshot|screen\s*shot|screengrab|screen\s+grab|screen\s+capture|screencap)(?:\s+(?:now|please|this|it|my\s+screen|the\s+screen))+$)re",
    R"re(^(?:how\s+(?:do|can|could|should)\s+i|how\s+to)\s+(?:take|make|grab|capture|do)\s+(?:an?\s+)?(?:screenshot|screen\s*shot|screengrab|screen\s+grab|screen\s+capture|screencap)(?:\s+on\s+(?:my|a|this)\s+mac)?$)re",
};

constexpr std::string_view musicPattern =
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?(?:just\s+)?(?:go\s+ahead\s+and\s+)?(?:play|put\s+on|start|stream)\s+(?:me\s+|us\s+)?(?:some\s+|a\s+|my\s+|any\s+|the\s+)?(?:\w+\s+)?(?:music|songs?|tunes|playlist|track|album|something\s+to\s+listen\s+to)\b)re";

constexpr std::string_view foodPattern =
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?(?:just\s+)?(?:go\s+ahead\s+and\s+)?(?:make|cook|bake|brew|fix|get|fetch|bring|pour|whip\s+up)\s+(?:me\s+|us\s+)?((?:an?\s+|some\s+|the\s+|my\s+)?(?:(?:nice|hot|cold|quick|big|small|cup\s+of|mug\s+of|glass\s+of|slice\s+of|bowl\s+of|pot\s+of|plate\s+of|cheese|ham|chicken|green|black|iced)\s+)*(?:sandwich|sandwiches|tea|coffee|cuppa|breakfast|lunch|dinner|toast|pizza|food|snack|drink|beer|pancakes|cake|smoothie|soup|salad|burger|meal|cocktail|juice|eggs|omelette|omelet|latte|cappuccino|espresso|hot\s+chocolate|cookies|biscuits))(?:\s+(?:please|now|for\s+me|pls))*$)re";
constexpr std::string_view bareFoodPattern =
    R"re(^((?:an?\s+|some\s+)?(?:(?:cup\s+of|mug\s+of|glass\s+of)\s+)?(?:sandwich|sandwiches|tea|coffee|cuppa|breakfast|lunch|dinner|toast|pizza|food|snack|drink|beer|pancakes|cake|smoothie|soup|salad|burger|meal|cocktail|juice|eggs|omelette|omelet|latte|cappuccino|espresso|hot\s+chocolate|cookies|biscuits))(?:\s+(?:please|pls|plz|now|for\s+me))+$)re";

constexpr std::string_view flightsPattern = R"re(^(?:a\s+|cheap\s+|return\s+|one\s+way\s+)*flights?\s+(?:to|from|for)\s+\S+)re";
constexpr std::string_view bookingPattern =
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?(?:just\s+)?(?:go\s+ahead\s+and\s+)?(?:book|reserve|get|find|buy)\s+(?:me\s+|us\s+)?(?:an?\s+|the\s+|some\s+|two\s+|2\s+|cheap\s+|return\s+)*(flights?|plane\s+tickets?|airline\s+tickets?|train\s+tickets?|trains?|hotels?|hotel\s+rooms?|airbnb|tables?|taxis?|cabs?|ubers?|lyfts?|rides?|holidays?|vacations?|cruises?|concert\s+tickets?|tickets?)\b)re";

constexpr std::string_view jokePattern =
    R"re(^(?:(?:can|could|would|will)\s+you\s+)?(?:please\s+)?(?:(?:tell|give)\s+(?:me|us)\s+(?:a|another|one\s+more|one|some)?\s*(?:good\s+|funny\s+|quick\s+|short\s+|dad\s+|bad\s+|tech\s+|computer\s+|nerdy\s+|silly\s+)*jokes?|jokes?|another(?:\s+one|\s+joke)?|one\s+more\s+joke|say\s+something\s+funny|make\s+me\s+laugh|(?:do\s+you\s+)?know\s+any\s+(?:good\s+)?jokes|do\s+you\s+know\s+(?:a|any)\s+(?:good\s+)?jokes?)(?:\s+(?:please|pls))?$)re";

bool isRideWord(std::string_view word) {
  static const std::set<std::string, std::less<>> words{"taxi",  "taxis", "cab",  "cabs", "uber",
                                                        "ubers", "lyft",  "lyfts", "ride", "rides"};
  return words.contains(word);
}

bool inKeyboardRow(std::string_view word) {
  for (const auto row : keyboardRows) {
    const std::string backwards(row.rbegin(), row.rend());
    if (row.find(word) != std::string_view::npos || backwards.find(word) != std::string::npos) return true;
  }
  return false;
}

std::string bookingPage(std::string_view kind) {
  static const std::map<std::string, std::string, std::less<>> pages{
      {"flights", "the airline's or a travel site's own page"},
      {"hotels", "the hotel's or a travel site's own page"},
      {"tables", "the restaurant's own page or app"},
      {"rides", "the taxi company's own app"},
      {"trains", "the rail company's own page"},
      {"tickets", "the seller's own page"},
      {"trips", "a travel site"},
  };
  return pages.at(std::string(kind));
}

}  // namespace

bool isKeyboardMash(std::string_view normalised) {
  const auto words = text::pieces(normalised, " ");
  if (words.empty() || words.size() > 4) return false;
  std::size_t letters = 0;
  for (const auto& word : words) {
    const std::size_t length = text::characters(word).size();
    if (length < 3 || !inKeyboardRow(word)) return false;
    letters += length;
  }
  return letters >= 6;
}

bool asksForAlarm(std::string_view normalised) {
  for (const auto source : alarmPatterns) {
    if (text::contains(normalised, source)) return true;
  }
  return false;
}

bool asksForScreenshot(std::string_view normalised) {
  for (const auto source : screenshotPatterns) {
    if (text::contains(normalised, source)) return true;
  }
  return false;
}

std::optional<std::string> musicAppFor(std::string_view normalised) {
  if (!text::contains(normalised, musicPattern)) return std::nullopt;
  return normalised.find("spotify") != std::string_view::npos ? "Spotify" : "Music";
}

std::optional<std::string> foodAskedFor(std::string_view normalised) {
  if (const auto match = text::pattern(foodPattern).find(normalised)) return std::string(match->text(normalised, 1));
  const auto match = text::pattern(bareFoodPattern).find(normalised);
  if (!match) return std::nullopt;
  std::string food(match->text(normalised, 1));
  static const std::set<std::string, std::less<>> takesA{"sandwich", "burger", "pizza", "snack", "drink", "meal"};
  if (!food.starts_with("a ") && !food.starts_with("an ") && !food.starts_with("some ") && takesA.contains(food)) {
    food = "a " + food;
  }
  return food;
}

std::optional<std::string> bookingAskedFor(std::string_view normalised) {
  if (text::contains(normalised, flightsPattern)) return "flights";
  const auto match = text::pattern(bookingPattern).find(normalised);
  if (!match) return std::nullopt;
  const std::string_view thing = match->text(normalised, 1);
  if (thing.starts_with("table")) return "tables";
  if (isRideWord(thing)) return "rides";
  if (thing.starts_with("hotel") || thing == "airbnb") return "hotels";
  if (thing.find("ticket") != std::string_view::npos && thing.find("plane") == std::string_view::npos &&
      thing.find("airline") == std::string_view::npos) {
    return "tickets";
  }
  if (thing.starts_with("train")) return "trains";
  static const std::set<std::string, std::less<>> tripWords{"holiday",  "holidays", "vacation",
                                                            "vacations", "cruise",   "cruises"};
  if (tripWords.contains(thing)) return "trips";
  return "flights";
}

std::optional<std::string> outOfScopeReply(std::string_view normalised, const Abilities& abilities) {
  const bool apps = abilities.contains("apps");
  const bool calendar = abilities.contains("calendar");
  if (asksForAlarm(normalised)) {
    std::string reply = "I can't set alarms. The Clock app on your Mac does";
    reply += apps ? ": I can open it for you." : ".";
    if (calendar) reply += " Or I can remind you at that time instead: say \u201Cremind me at 7 to \u2026\u201D.";
    return reply;
  }
  if (asksForScreenshot(normalised)) {
    const std::string keys =
        "Press Shift-Command-3 for the whole screen, Shift-Command-4 to drag over part of it, or Shift-Command-5 "
        "for every option, recording too.";
    std::string reply = text::contains(normalised, R"re(^(?:how\s|what's the way|what is the way))re")
                            ? keys
                            : "I can't take screenshots myself. " + keys;
    if (abilities.contains("system")) reply += " I can change where they're saved.";
    return reply;
  }
  if (const auto app = musicAppFor(normalised)) {
    if (apps) return "I can't choose or play songs myself, but I can open " + *app + " for you, and you pick what plays.";
    return "I can't play music myself.";
  }
  if (const auto food = foodAskedFor(normalised)) {
    std::string reply = "I can't make " + *food + ": I work on this Mac, not in the kitchen.";
    if (const auto suggestion = suggestionSentence(abilities); !suggestion.empty()) reply += " While you make it, " + suggestion;
    return reply;
  }
  if (const auto kind = bookingAskedFor(normalised)) {
    std::string reply = "I can't book " + *kind + " or pay for anything: " + bookingPage(*kind) + " does that.";
    if (calendar) {
      reply += " I can remind you to book it at a time you say, like \u201Cremind me tomorrow at 9 to book it\u201D.";
    } else if (abilities.contains("web")) {
      reply += " I can find places for you on Apple Maps, like \u201Chotels near Covent Garden in London\u201D.";
    }
    return reply;
  }
  return std::nullopt;
}

std::optional<ReplyOffer> outOfScopeOffer(std::string_view normalised, const Abilities& abilities) {
  if (!abilities.contains("apps")) return std::nullopt;
  if (asksForAlarm(normalised)) return ReplyOffer{"Open Clock", "open Clock", {}, {}, {}, {}};
  if (const auto app = musicAppFor(normalised)) return ReplyOffer{"Open " + *app, "open " + *app, {}, {}, {}, {}};
  return std::nullopt;
}

std::optional<FollowUp> jobLetterQuestion(std::string_view request) {
  constexpr std::string_view letterKinds =
      R"re(\b(?:cover(?:ing)?\s+letters?|personal\s+statement|(?:my\s+)?bio|linkedin\s+(?:summary|about|headline)|reference\s+letter|letter\s+of\s+recommendation|resignation\s+letter|letter\s+of\s+resignation)\b)re";
  const std::string line = RequestWords::firstLine(request);
  const std::string lower = lowercased(line);
  if (!text::contains(lower, letterKinds)) return std::nullopt;
  const bool writing = isWritingRequest(request) || isShortCreativePiece(request) ||
                       text::contains(lower, R"re(\b(?:write|draft|make|create|prepare|put\s+together|help\s+(?:me\s+)?with)\b)re");
  if (!writing) return std::nullopt;
  if (const auto colon = line.find(':'); colon != std::string::npos) {
    if (RequestWords::words(std::string_view(line).substr(colon + 1)).size() >= 3) return std::nullopt;
  }
  std::string rest = text::pattern(
                         R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+you\s+)?(?:please\s+)?(?:help\s+me\s+(?:to\s+)?)?(?:write|draft|make|create|do|prepare|put\s+together)?\s*(?:me\s+)?(?:an?\s+|my\s+)?)re")
                         .replacingAll(lower, "");
  rest = text::pattern(letterKinds).replacingAll(rest, "");
  rest = text::pattern(
             R"re(\b(?:for\s+(?:a|an|the|my)\s+job(?:\s+application)?|for\s+(?:a\s+)?job\s+applications?|for\s+me|please)\b)re")
             .replacingAll(rest, "");
  if (RequestWords::words(rest).size() >= 4) return std::nullopt;
  std::string question;
  if (lower.find("resign") != std::string::npos) {
    question = "Sure. Who is it to, and when is your last day?";
  } else if (lower.find("cover") != std::string::npos || lower.find("statement") != std::string::npos) {
    question =
        "Sure. What's the job, and what should it say about you? A line or two on your experience and why you want "
        "it is enough.";
  } else {
    question =
        "Sure. What should it say about you? A line or two on what you do and what you'd like people to know is "
        "enough.";
  }
  return FollowUp{question, line, {FollowUp::Join{"details", ": ", {}, std::nullopt}}, {}};
}

const std::vector<std::string>& jokes() {
  static const std::vector<std::string> all{
      "Why don't scientists trust atoms? Because they make up everything.",
      "I told my Mac I needed a break. It said, \u201CNo problem, I'll go to sleep.\u201D",
      "Why did the scarecrow win an award? Because he was outstanding in his field.",
      "What do you call a fake noodle? An impasta.",
      "Why don't skeletons fight each other? They don't have the guts.",
      "I'm reading a book about anti-gravity. It's impossible to put down.",
      "Why did the bicycle fall over? It was two tired.",
      "What do you call a bear with no teeth? A gummy bear.",
      "Why was the math book sad? It had too many problems.",
      "How do you organize a space party? You planet.",
      "Parallel lines have so much in common. It's a shame they'll never meet.",
      "Why can't you trust stairs? They're always up to something.",
      "What did the ocean say to the beach? Nothing. It just waved.",
      "Why did the computer go to the doctor? It had a virus.",
  };
  return all;
}

std::optional<std::string> jokeReply(std::string_view normalised) {
  if (normalised == "another" || normalised == "another one") return std::nullopt;
  if (!text::contains(normalised, jokePattern)) return std::nullopt;
  static std::mutex lock;
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, jokes().size() - 1);
  const std::lock_guard guard(lock);
  return jokes()[pick(generator)];
}

}  // namespace ostrin::engine
