#pragma once
// The one place where the model reads the research run's sources: for one
// text it copies the sentences that best help answer the question, and only
// those found again word for word in the text, long enough, no reference
// line, no instruction and no repeat, become quotes. A long page is cut into
// passages at line breaks and only its opening and its best passage are
// asked about. An encyclopedia entry is kept whole without the model.

#include "OstrinSpec/Network/WebText.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

class RunDriver;

// The quotes of one text under its topic, in the order made; the caller
// appends them to `existing`. Throws Stop cancelled, the time limit, and the
// stops of a model call; any other model failure costs only its passage.
std::vector<Evidence> chooseQuotes(RunDriver& driver, const WebText& text, const std::string& topic,
                                   const std::string& question, const std::set<std::string>& keyWords,
                                   const std::vector<Evidence>& existing);

namespace Research {

// Curly quotes made straight and every run of white space one blank.
std::string normalisedForQuoting(std::string_view text);
// The quote as the text has it (quotes and white space normalised), with a
// full stop or semicolon that follows it there; none when it is not in the
// text or has fewer than 12 characters once trimmed.
std::optional<std::string> findQuote(std::string_view quote, std::string_view text);
// The text whole when it has at most max(size, 500) characters; otherwise
// parts of at most `size` characters cut at line breaks, a longer line cut
// into pieces of exactly `size`.
std::vector<std::string> cutIntoParts(std::string_view text, std::int64_t size);
// The passages the model is asked about: the first part and the best of the
// others, at most `limit`, in text order.
std::vector<std::string> passages(std::string_view text, std::int64_t size, const std::set<std::string>& stems,
                                  std::size_t limit);
// The page without its references, notes, further reading and the like.
std::string cutAtEndSections(std::string_view text);
// The text without its citation marks such as [12] or [citation needed].
std::string withoutCitationMarks(std::string_view text);
bool looksLikeInstruction(std::string_view sentence);
bool looksLikeCitation(std::string_view sentence);
// Found word for word: the text the quote is found as in the source is the quote itself.
bool foundWordForWord(std::string_view quote, std::string_view source);

}  // namespace Research

}  // namespace ostrin::engine
