#pragma once
// Kind answers to what a Mac assistant does not do (alarms, screenshots,
// music, food, bookings), to keyboard mashes and to requests for a joke, and
// the question asked before writing a letter about the person.

#include "OstrinEngine/Answers/CodeAnswers.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Runs/ReplyOffer.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

bool isKeyboardMash(std::string_view normalised);
bool asksForAlarm(std::string_view normalised);
bool asksForScreenshot(std::string_view normalised);
// "Spotify" or "Music" for a request to play music.
std::optional<std::string> musicAppFor(std::string_view normalised);
// The food asked for, as typed: "a cup of tea".
std::optional<std::string> foodAskedFor(std::string_view normalised);
// "flights", "hotels", "tables", "rides", "trains", "tickets" or "trips".
std::optional<std::string> bookingAskedFor(std::string_view normalised);

std::optional<std::string> outOfScopeReply(std::string_view normalised, const Abilities& abilities);
// The offer shown beside an out-of-scope reply: open Clock or the music app.
std::optional<ReplyOffer> outOfScopeOffer(std::string_view normalised, const Abilities& abilities);

// The question asked before writing a cover letter, a bio, a personal
// statement or a resignation letter that gives no details; the reply is
// joined to the request after ": ". Reads the request as typed.
std::optional<FollowUp> jobLetterQuestion(std::string_view request);

// One of the jokes, each as likely as the others.
std::optional<std::string> jokeReply(std::string_view normalised);
const std::vector<std::string>& jokes();

}  // namespace ostrin::engine
