#pragma once
// The small word tests and trims the task reader uses while it walks a
// clause: the words that say what to do are cut away before the words that
// say which files are read.

#include "OstrinEngine/Reader/ReaderWords.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace ostrin::engine::ReaderTrimming {

// The run from its first word that is neither a filler nor a number word.
std::vector<Word> dropLeadingFillers(const std::vector<Word>& run);
// Removes every "there" and "here".
void dropThereHere(std::vector<Word>& words);
bool isCopiesWord(const Word& word);
// The word at the index names a summary.
bool isSummaryWord(const std::vector<Word>& words, std::size_t index);
// The word at the index is "into", "as" or "in" with a note word among the
// three words after it ("save it as a note").
bool isAsNoteWord(const std::vector<Word>& words, std::size_t index);
// The words' texts from `from` up to `to`, joined with single spaces.
std::string typedText(const std::vector<Word>& words, std::size_t from, std::size_t to);
std::string typedText(const std::vector<Word>& words);

}  // namespace ostrin::engine::ReaderTrimming
