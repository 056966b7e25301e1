#pragma once
// A free answer of the model without its filler: notes and disclaimers,
// remarks on how the text was written or what it rests on, statements that it
// is a language model, invitations to adjust the text and offers of more help.
// A paragraph without such a sentence comes back exactly as it was.

#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

// The text cut after each line break, and after ".", "!" or "?" that a space,
// a line break or the end follows; each piece keeps the spaces after it, so
// the pieces joined give the text back.
std::vector<std::string> sentencePieces(std::string_view text);

// One block without its filler pieces, trimmed; unchanged when it has none.
std::string cleanAnswerBlock(std::string_view text);

// Each paragraph (split at blank lines) cleaned as a block; paragraphs left
// empty are dropped.
std::string cleanAnswer(std::string_view text);

}  // namespace ostrin::engine
