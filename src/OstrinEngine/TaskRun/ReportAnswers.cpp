#include "OstrinEngine/TaskRun/ReportAnswers.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinEngine/Answers/StorageAnswer.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Network/PlacesFound.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "Platform/Language/EnglishWords.hpp"
#include "Platform/Language/WordTagger.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine {
namespace {

using LexicalClass = platform::WordTagger::LexicalClass;

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// Known as written in lower case, or as a name is written.
bool isEnglishWord(const std::string& word, const platform::EnglishWords& english) {
  return english.contains(word) || english.contains(text::withCapitalFirst(word));
}

}  // namespace

bool notUnderstood(std::string_view request, const platform::WordTagger* tagger) {
  const std::string line = RequestWords::firstLine(request);
  const auto words = RequestWords::words(line);
  if (words.empty() || words.size() > 4) return false;
  if (line.find('?') != std::string::npos) return false;
  if (text::contains(lowercased(line), R"(\b[\w-]+\.[a-z0-9]{2,5}\b)")) return false;
  if (isOneOf(words.front(), {"what", "who", "where", "when", "why", "how", "which", "is", "are", "can", "do", "does"})) {
    return false;
  }
  if (tagger == nullptr) return false;
  const auto tagged = tagger->lexicalClasses(line);
  return std::none_of(tagged.begin(), tagged.end(), [](const platform::WordTagger::Word& word) {
    return word.lexicalClass == LexicalClass::verb;
  });
}

bool bareTopic(std::string_view request, const platform::WordTagger* tagger, const platform::EnglishWords* english) {
  const std::string line = RequestWords::firstLine(request);
  const auto words = RequestWords::words(line);
  if (words.size() < 3 || words.size() > 4) return false;
  if (!notUnderstood(request, tagger)) return false;
  if (text::contains(line, R"(\d)")) return false;
  for (const auto& word : words) {
    if (isOneOf(word, {"news", "today", "tonight", "tomorrow", "weather", "score", "scores", "price", "prices", "stock",
                       "stocks", "latest", "headlines", "update", "updates", "results", "forecast"})) {
      return false;
    }
  }
  if (english == nullptr || english->empty()) return false;
  if (!std::all_of(words.begin(), words.end(), [&](const std::string& word) { return isEnglishWord(word, *english); })) {
    return false;
  }
  for (const auto& word : tagger->lexicalClasses(line)) {
    if (word.lexicalClass && word.lexicalClass != LexicalClass::noun && word.lexicalClass != LexicalClass::adjective) {
      return false;
    }
  }
  return tagger->names(line).empty();
}

std::string notUnderstoodAnswer(const Abilities& abilities) {
  return "I didn't quite follow that. What would you like to do? " + helpText(abilities);
}

std::string placesAnswer(const PlacesFound& found, const Locale& locale) {
  if (found.places.size() == 1) return found.places[0].name + " is at " + found.places[0].address + ".";
  std::string text = "Here are " + std::to_string(found.places.size()) + " places Apple Maps found";
  if (found.area) text += " near " + *found.area;
  text += ".";
  if (!found.area) return text;
  const PlaceResult* nearest = nullptr;
  for (const auto& place : found.places) {
    if (place.metres && (!nearest || *place.metres < *nearest->metres)) nearest = &place;
  }
  if (nearest) text += " The nearest is " + nearest->name + ", " + distanceText(*nearest->metres, locale) + " away.";
  return text;
}

bool asksAboutDisk(std::string_view request, bool asksAboutDiskActivity) {
  const auto list = RequestWords::words(request);
  const std::set<std::string> words(list.begin(), list.end());
  const auto holds = [&](std::initializer_list<std::string_view> any) {
    return std::any_of(any.begin(), any.end(), [&](std::string_view word) { return words.contains(std::string(word)); });
  };
  return holds({"disk", "storage", "ssd", "drive"}) &&
         !holds({"memory", "ram", "cpu", "processor", "battery", "temperature", "hot", "slow", "network", "using",
                 "taking", "fills", "filling", "what", "why"}) &&
         !asksAboutDiskActivity;
}

std::string diskSpaceAnswer(std::string_view request, std::uint64_t totalBytes, std::uint64_t availableBytes,
                            bool asksAboutDisk) {
  std::string text;
  if (asksFreeSpaceAmount(request)) {
    text = "You have " + fileSizeText(availableBytes) + " free of " + fileSizeText(totalBytes) + ".";
  } else {
    text = "Your disk has " + fileSizeText(availableBytes) + " free of " + fileSizeText(totalBytes) + ": " +
           fileSizeText(totalBytes > availableBytes ? totalBytes - availableBytes : 0) + " is in use.";
  }
  const auto words = RequestWords::words(request);
  if (!words.empty() && words.front() == "free") {
    text += " Nothing was freed: Free up space is off in Ostrin's Settings. Turn it on there, then ask again, or ask "
            "\u201Cwhat's using my disk space\u201D to see what could go.";
  } else if (asksAboutDisk) {
    text += " Ask \u201Cwhat's using my disk space\u201D to see what fills it.";
  }
  return text;
}

}  // namespace ostrin::engine
