#pragma once
// How sure an answer is, on a scale from 0 (no better than a guess) to 1,
// for each kind of typed question, and the probability arithmetic behind it.
// The answers and the decision model share these formulas so that a
// confidence means the same whoever computed it.

#include <cstddef>
#include <vector>

namespace ostrin::Confidence {

// Each probability divided by their sum; when the sum is not above 0 (all
// zero, negative or not a number) every one becomes 1/n, an even guess.
std::vector<double> normalised(const std::vector<double>& probabilities);

// The first index with the largest probability, so that ties go to the
// option or level listed first; 0 for an empty list.
std::size_t mostLikely(const std::vector<double>& probabilities);

// How far the top probability among `options` options stands above a uniform
// guess: 1/n gives 0, 1 gives 1. A single option is always certain.
double choice(double top, std::size_t options);

// One less the expected distance from the most likely level, measured against
// the mean distance of the levels from the middle of the scale. The
// probabilities must be normalised.
double score(const std::vector<double>& probabilities);

// |2p − 1| for a probability of yes p.
double noul(double probability);

}  // namespace ostrin::Confidence
