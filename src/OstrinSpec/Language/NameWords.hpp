#pragma once
// Matching the name words a person says against the name of a file or folder,
// through the words' matching forms: never by plain substring search, so that
// "invoice" does not match "investment.pdf". The takeWhole flag is passed to
// fileNameWords (true for folders, whose names have no extension).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

// Abbreviations accepted for a one-word phrase, by matching form: "invoice"
// also matches the name word "inv", "receipt" also "rcpt".
const std::map<std::string, std::vector<std::string>, std::less<>>& nameWordFamilies();

// Whether a phrase matches a name: by its family of abbreviations (one-word
// phrases), as a run of consecutive name words, or with the phrase's words
// run together matching one to four consecutive name words run together
// ("screen shot" matches "Screenshot 2024", "screenshot" matches "Screen
// Shot 2024"), for phrases of three or more characters.
bool nameWordMatches(std::string_view phrase, std::string_view name, bool takeWhole);

// Whether every word of a phrase of two or more words, each of three or more
// characters, occurs among the name's words, in any order.
bool isNamePhrase(std::string_view phrase, std::string_view name, bool takeWhole);

}  // namespace ostrin
