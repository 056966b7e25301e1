#pragma once
// The phrase readers of requests about the Mac: they turn the person's words
// into one MacOrder without the model. Every reader works on one normalised,
// lower-case form of the request's first line, is a pure function of its
// arguments (the awake reader also of the clock it is given), and gives no
// order rather than failing when it cannot read a phrase.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinTools/MacWords/MacOrder.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin {
class TextPattern;
}  // namespace ostrin

namespace ostrin::tools::MacWords {

// Basics.

// Lower case, single spaces, no outer punctuation or polite words, at most 260
// characters, ending in "?" exactly when the person's words did; none when
// that leaves nothing or too much.
std::optional<std::string> normalized(std::string_view request);
// The pattern covers the whole text.
bool matchesWhole(std::string_view text, const TextPattern& pattern);
// The request opens as a polite ask ("could you …").
bool isPoliteAsk(std::string_view request);
// The text starts as a command ("turn …", "make …", "i want …").
bool startsAsCommand(std::string_view text);

// Questions and how-to phrases. Both take the normalised text without its
// final "?".
std::optional<MacOrder> question(std::string_view text, bool askedAsQuestion);
std::optional<MacOrder> howTo(std::string_view text);
// What a how-to question asks to have done ("lock the screen"), from the
// request as written.
std::optional<std::string> howToSubject(std::string_view request);

// Awake, sleep and lock phrases.

// A duration in minutes ("for 2 hours"); none above seven days.
std::optional<double> minutes(std::string_view text);
// Whole minutes from now until a clock time ("until 5pm"), rounded up.
std::optional<double> minutesUntil(std::string_view text, Date now, const Calendar& calendar);
std::optional<MacOrder> awakeOrder(std::string_view clause, Date now, const Calendar& calendar);
std::optional<MacOrder> powerOrder(std::string_view clause);
std::optional<MacOrder> screenOrder(std::string_view clause);

// Appearance, sound and Wi-Fi phrases.
std::optional<MacOrder> appearanceOrder(std::string_view clause);
std::optional<MacOrder> soundOrder(std::string_view clause);
std::optional<MacOrder> wifiOrder(std::string_view clause);

// Dock and Finder phrases.
std::optional<MacOrder> dockOrder(std::string_view clause);
std::optional<MacOrder> finderOrder(std::string_view clause);

// Screenshot, wallpaper and browser phrases.
std::optional<MacOrder> screenshotOrder(std::string_view clause);
// "save screenshots as png in my pictures folder": the format and the folder.
std::optional<std::vector<MacOrder>> screenshotFormatAndFolder(std::string_view clause);
std::optional<MacOrder> wallpaperOrder(std::string_view clause, bool carries);
std::optional<MacOrder> browserOrder(std::string_view clause);

// One clause.

// The first order the area readers give, in their fixed order, read at the
// present moment in the system's calendar.
std::optional<MacOrder> order(std::string_view clause, bool carries);
// A clause that only looks like a request to change a setting this system
// leaves to System Settings.
std::optional<MacOrder> paneLikeOrder(std::string_view clause);
// The setting the clause's words are about.
std::optional<MacSetting> topicSetting(std::string_view clause);
// "finder", "the dock", "screenshots" or "the sound".
std::optional<std::string> topicNoun(std::string_view clause);
// The system's calendar now, as the awake reader reads clock times.
Calendar currentCalendar();

// Pane words.

// One thing the person may ask for that the application leaves to System
// Settings, with the pane, what to do there and why.
struct PaneWords {
  std::vector<std::string> words;
  std::string pane;
  std::string there;
  std::optional<std::string> why;
};
const std::vector<PaneWords>& paneTable();
// "Which picture? …", asked when a wallpaper request gives no picture.
const FollowUp& pictureFollowUp();
// The how-to openers, with the subject in group 1.
const TextPattern& howToPattern();
// The questions about how much the Trash holds, as one alternation.
const TextPattern& trashSizePattern();

// Several clauses.

// The sentence without an occasion preamble, and the topic the preamble names.
std::pair<std::string, std::optional<std::string>> preamble(std::string_view sentence);
std::vector<std::string> splitClauses(std::string_view sentence);
// Several orders of one request, or a question back about a clause not
// understood; none for a single order without a preamble.
std::optional<MacOrder> clauses(std::string_view text, bool carries);
// One clause cut from a longer request, read with the topic and the verb
// carried from the clauses before it.
std::optional<std::vector<MacOrder>> clause(std::string_view clause, const std::optional<std::string>& topic,
                                            const std::optional<std::string>& verb, bool carries);

// The entry.

// The one order the request asks for.
std::optional<MacOrder> read(std::string_view request);
// Where to find the Wi-Fi password, for a request asking for it.
std::optional<MacOrder> wifiPasswordAnswer(std::string_view normalizedText);

}  // namespace ostrin::tools::MacWords
