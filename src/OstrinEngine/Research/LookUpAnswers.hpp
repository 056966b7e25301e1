#pragma once
// The answers the encyclopedia look-up makes by code, without the model, from
// an article's opening: who or what the subject is (its first sentences,
// pronunciations and notes taken out), and how old a person is, how long
// they lived, or how old a thing is, from the dates the opening gives.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Network/FactResult.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine::LookUp {

// The first `sentences` sentences of the opening without its asides, within
// 520 characters (the first always whole), with written dates in the
// locale's order; from the title and description when the opening is empty.
std::string identityAnswer(const FactResult& article, std::int64_t sentences, const Locale& locale);

// "… lived from … to …, and died at N.", "… is N, born ….", "… is N or N+1,
// born in Y." or "… is about N years old: it dates from Y.", from the first
// rule whose dates the text gives; none when it gives none.
std::optional<std::string> lifeDates(std::string_view title, std::string_view text, Date now, const Locale& locale);

// The text without its bracketed asides: a parenthesis keeps only its
// ";"-separated pieces that hold a number and no stress mark (life dates);
// pronunciations, translations and square-bracketed notes go.
std::string withoutAsides(std::string_view text);
// The text's sentences by ICU's sentence breaks, trimmed, empty ones left out.
std::vector<std::string> sentences(std::string_view text);
// "March 14, 1879" or "14 March 1879" as a moment in UTC; none otherwise.
std::optional<Date> writtenDate(std::string_view text);
// The whole years from one date to the other; none below 0 or above 199.
std::optional<std::int64_t> yearsBetween(Date from, Date to);

}  // namespace ostrin::engine::LookUp
