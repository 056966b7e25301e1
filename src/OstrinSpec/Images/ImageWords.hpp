#pragma once
// Tells by code alone whether a sentence asks for images to be made, and reads
// it into what to draw, the style, how many and the picture to start from.
// Beside the reader, the small pieces of wording the image feature shares:
// count words, words that only point at the attached picture, and the
// person's words turned to the second person for the reply. Pure functions
// over fixed tables and patterns built once; none fails.

#include "OstrinSpec/Images/ImageRequest.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::ImageWords {

// None when the text does not ask for images.
std::optional<ImageRequest> read(std::string_view text);

// Count words and their numbers ("a couple of" 2, "some" 4).
const std::map<std::string, std::int64_t, std::less<>>& countWords();
// A count word's number, else the word read as a decimal integer with an
// optional sign.
std::optional<std::int64_t> countOf(std::string_view word);

// Words that only point at the attached picture ("this photo").
const std::vector<std::string>& pictureWords();
// The words, lowercased and trimmed, are picture words or the picture's own
// file name.
bool meansThePicture(std::string_view words, const std::optional<std::string>& picture);

// First-person words and their second-person swaps ("my" "your").
const std::map<std::string, std::string, std::less<>>& swaps();
// Every first-person word of the text in the second person, written in lower
// case; everything else unchanged. Echoes a request back in a reply.
std::string replaceWords(std::string_view text);

}  // namespace ostrin::ImageWords
