#pragma once
// Answers a planned run's report says by code from what its steps showed:
// the places found on the map, and the free space of the disk a reading of
// the Mac showed; and the tests of a short request that asks for nothing,
// which the report and the run driver answer with the help text. Pure; the
// word tests are given the lexical-class tagger and the English word list,
// either of which may be missing.

#include "OstrinEngine/Answers/CodeAnswers.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrin {
struct Locale;
struct PlacesFound;
}  // namespace ostrin

namespace ostrin::platform {
class EnglishWords;
class WordTagger;
}  // namespace ostrin::platform

namespace ostrin::engine {

// "<name> is at <address>." for one place; for more, how many Apple Maps
// found (near the area searched), and the nearest when distances are known.
std::string placesAnswer(const PlacesFound& found, const Locale& locale);

// The request asks about the disk itself: a disk word, no word of another
// part of the Mac or of what fills it, and not about its activity.
bool asksAboutDisk(std::string_view request, bool asksAboutDiskActivity);

// The disk's free space, with one closing sentence: that nothing was freed
// for a request that begins with "free", else where to ask what fills it.
std::string diskSpaceAnswer(std::string_view request, std::uint64_t totalBytes, std::uint64_t availableBytes,
                            bool asksAboutDisk);

// A short phrase that asks for nothing: a first line of one to four words,
// without "?", a file name or a question word first, in which the tagger
// finds no verb. Without the tagger no verb can be ruled out, so no request
// is one.
bool notUnderstood(std::string_view request, const platform::WordTagger* tagger);

// A bare topic of three or four plain words, such as a heading: not
// understood, no digit, no word of news, weather or prices, every word an
// English word, only nouns and adjectives, and no name of a person, place
// or organization. False without the tagger or the word list.
bool bareTopic(std::string_view request, const platform::WordTagger* tagger, const platform::EnglishWords* english);

// What is said to a request that is not understood: the question what to
// do, then the help text.
std::string notUnderstoodAnswer(const Abilities& abilities);

}  // namespace ostrin::engine
