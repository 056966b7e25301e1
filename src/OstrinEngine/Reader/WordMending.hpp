#pragma once
// Mends the words of a request line before any reader looks at it: shorthand
// written out (tmrw, w/o), a weekday shorthand before a time, apostrophes put
// back (whats, dont), and a misspelled request word corrected to the nearest
// word of a fixed vocabulary. Names, capitalised words in mid-sentence, words
// with digits or symbols, short words and real English words are left alone.
// Pure and safe from any thread.

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace ostrin::platform {
class EnglishWords;
}

namespace ostrin::engine {

// The line with each of its words mended; spacing and punctuation kept.
std::string mendWords(std::string_view line);
// As above, testing real English words against the given list (none: no
// word is corrected).
std::string mendWords(std::string_view line, const platform::EnglishWords* english);

// One word mended, or the word unchanged.
std::string mendWord(std::string_view word, const platform::EnglishWords* english);

// The vocabulary word a lower-case word is taken to be a misspelling of.
std::optional<std::string> nearestKnownWord(std::string_view word);

// The optimal string alignment distance between two texts, by characters.
std::size_t wordDistance(std::string_view a, std::string_view b);
// One is the other with two neighbouring characters swapped.
bool isAdjacentSwap(std::string_view a, std::string_view b);

// Words the request reader's shorthand rewrite tests against.
const std::set<std::string, std::less<>>& commandWords();
const std::set<std::string, std::less<>>& fileWords();

}  // namespace ostrin::engine
