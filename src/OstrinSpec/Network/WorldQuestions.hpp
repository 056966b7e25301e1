#pragma once
// The reading of questions about the world that an encyclopedia look-up can
// answer. Before a text is read, rewriting brings the many ways people ask into
// a few plain question shapes: leading fillers go, indirect questions become
// direct ones and short bare phrases become questions. Pure functions; none fails.

#include "OstrinSpec/Network/WorldQuestion.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::WorldQuestions {

// The question about the world that the text's first line asks, or none when
// it asks about the person, the Mac, the app, files, the weather, places
// nearby, fresh news, opinions or arithmetic.
std::optional<WorldQuestion> tellMeAbout(std::string_view text);

// Whether a subject can be looked up: one to eight words, no arithmetic sign,
// mostly not numbers, and not only fillers such as "he" or "something".
bool isSubject(std::string_view subject);

// Without a leading "the", "a" or "an", trimmed of spaces.
std::string withoutArticle(std::string_view subject);

// Without greetings, "please", the product's name, "can you" before an asking
// verb and "I want to know", trimmed of spaces; a text that is only a filler stays.
std::string dropLeadingFillers(std::string_view text);

// "do you know how tall the Eiffel Tower is" as "how tall is the Eiffel Tower";
// any other text unchanged.
std::string unwrapIndirect(std::string_view text);

// "Einstein's age" as "how old is Einstein", "Albert Einstein" as "tell me
// about Albert Einstein"; any other text unchanged.
std::string expandBarePhrase(std::string_view text);

// Some word (lowercased) is about the person, the app or the here and now.
bool hasPersonalWord(const std::vector<std::string>& words);

// Some phrase of fresh news, weather, places nearby, the Mac, opinions, small
// talk or arithmetic occurs among the words (lowercased).
bool hasNotWorldPhrase(const std::vector<std::string>& words);

}  // namespace ostrin::WorldQuestions
