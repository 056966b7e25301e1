#pragma once
// The answers the engine makes by code before it routes a request or asks the
// model: help, the time and date, sums, refusals, the system's version,
// greetings and small talk. Each is a pure function of its arguments; the
// clock, zone, locale, abilities and home folder come in as arguments, so the
// same words always get the same answer. Every answer is English, with
// numbers and dates in the English form of the person's locale.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace ostrin::engine {

// The kinds of work this copy can do, by the words the answers test: "files",
// "apps", "system", "storage", "calendar", "calendar-files", "mail",
// "mail-drafts", "web", "routines", "zip".
using Abilities = std::set<std::string, std::less<>>;

// The request as every answer reads it: its first line, lower-cased, with
// typographic apostrophes made straight, surrounding white space and . ? ! ,
// trimmed, a greeting that names the assistant removed, runs of white space
// made one space.
std::string normalisedRequest(std::string_view request);

// Up to three things to try ("I can tidy your Desktop, check what's on today
// or draft an email."); empty when the abilities offer none.
std::string suggestionSentence(const Abilities& abilities);
// The full help, one line a kind of work, joined by line feeds.
std::string helpText(const Abilities& abilities);
// Said when a request cannot be understood at all.
std::string notFollowedText(const Abilities& abilities);

// The running system's name, version and build: "Debian GNU/Linux 12 (6.1.0-18-amd64)".
std::string macOSVersionText();
std::optional<std::string> macOSVersionAnswer(std::string_view normalised);

// The whole text matches the pattern (ICU syntax).
bool matchesWhole(std::string_view text, std::string_view pattern);
// The whole text matches the pattern followed directly by the tail pattern.
bool matchesWholeWithTail(std::string_view text, std::string_view pattern, std::string_view tail);

// The first answer made by code for a request, asked in their fixed order;
// none when code has no answer and the request goes on to routing. The home
// folder is where the installer refusal looks for the file named; without it
// that refusal names no place.
std::optional<std::string> answerByCode(std::string_view request, Date now, const TimeZone& zone,
                                        const Locale& locale, const Abilities& abilities,
                                        const std::optional<std::string>& home);

}  // namespace ostrin::engine
