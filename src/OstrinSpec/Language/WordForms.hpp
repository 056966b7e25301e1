#pragma once
// The word forms used to compare what a person says with the names of files:
// words are runs of letters and digits of any script, and two words match when
// their matching forms (composed, lower case, singular) are equal. Pure and
// safe from any thread.

#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

// The words of a text in order: maximal runs of user-perceived characters
// that are letters or numbers; everything else separates words.
std::vector<std::string> letterWords(std::string_view text);

// A word made singular by one simple rule, its case unchanged: five or more
// characters ending in "ies" end in "y" instead; three or more ending in "s"
// but not "ss" lose the "s". Irregular plurals are left alone.
std::string singularWord(std::string_view word);

// The matching forms of a text's words: composed, lower-cased, split as
// letterWords does and made singular, in order, repeats kept.
std::vector<std::string> matchingWords(std::string_view text);

// The matching forms of the words of a file or folder name. Unless takeWhole
// is set, the extension (the last dot and what follows) is dropped first,
// except where that would leave nothing.
std::vector<std::string> fileNameWords(std::string_view name, bool takeWhole);

// January to December, in English, capitalised.
const std::vector<std::string>& monthNames();

}  // namespace ostrin
