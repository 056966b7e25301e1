#include "Subcommands.hpp"

#include "OstrinEngine/Answers/CodeAnswers.hpp"
#include "OstrinEngine/Answers/SmallTalk.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Language/KnownSettings.hpp"
#include "OstrinSpec/Runs/ReplyOffer.hpp"
#include "Platform/Language/LocaleSetting.hpp"
#include "Platform/Language/TimeZoneSetting.hpp"

#include <cstdlib>
#include <iostream>
#include <string>

namespace ostrin::dev {
namespace {

engine::Abilities everyAbility() {
  return {"files", "apps", "system", "storage", "calendar", "calendar-files",
          "mail",  "mail-drafts", "web", "routines", "zip"};
}

engine::Abilities abilitiesFrom(std::string_view list) {
  engine::Abilities abilities;
  std::size_t start = 0;
  while (start <= list.size()) {
    auto end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view word = list.substr(start, end - start);
    if (!word.empty()) abilities.emplace(word);
    start = end + 1;
  }
  return abilities;
}

int usage(std::string_view problem) {
  std::cerr << "ostrin-dev answer: " << problem
            << ". Usage: ostrin-dev answer [--now ISO-8601] [--zone ZONE] [--locale LOCALE] [--abilities LIST] "
               "WORDS\n";
  return 2;
}

}  // namespace

int runAnswer(Arguments arguments) {
  Date now = std::chrono::system_clock::now();
  TimeZone zone{platform::currentTimeZoneIdentifier()};
  Locale locale{platform::currentLocaleIdentifier()};
  engine::Abilities abilities = everyAbility();
  std::string words;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool option = argument == "--now" || argument == "--zone" || argument == "--locale" || argument == "--abilities";
    if (option && words.empty()) {
      if (i + 1 == arguments.size()) return usage(std::string(argument) + " needs a value");
      const std::string_view value = arguments[++i];
      if (argument == "--now") {
        const auto instant = dateFromISOText(value);
        if (!instant) return usage("\"" + std::string(value) + "\" is not an ISO-8601 date");
        now = *instant;
      } else if (argument == "--zone") {
        if (!isKnownTimeZone(value)) {
          return usage("\"" + std::string(value) + "\" is not a time zone this computer knows; give an IANA name such as Europe/Zurich");
        }
        zone = TimeZone{std::string(value)};
      } else if (argument == "--locale") {
        if (!isKnownLocale(value)) {
          return usage("\"" + std::string(value) + "\" is not a locale this computer knows; give a language and region such as de_CH");
        }
        locale = Locale{std::string(value)};
      } else {
        abilities = abilitiesFrom(value);
      }
      continue;
    }
    if (!words.empty()) words += " ";
    words += argument;
  }
  if (words.empty()) return usage("give the words to answer");
  const char* home = std::getenv("HOME");
  const auto answer = engine::answerByCode(words, now, zone, locale, abilities,
                                           home != nullptr && *home != '\0' ? std::optional<std::string>(home) : std::nullopt);
  if (!answer) return 1;
  std::cout << *answer << "\n";
  if (const auto offer = engine::outOfScopeOffer(engine::normalisedRequest(words), abilities)) {
    std::cout << encodedValue(*offer).jsonText() << "\n";
  }
  return 0;
}

}  // namespace ostrin::dev
