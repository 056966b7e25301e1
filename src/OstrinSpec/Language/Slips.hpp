#pragma once
// Typo-tolerant matching of a typed word against a known name, so that a
// request still finds the file or word it meant. The tolerance grows with the
// length of the known name, and the first letter must be right (or swapped
// with the second). Pure and safe from any thread.

#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

struct Slips {
  // Whether `typed` is `name`, or `name` with typing errors within the
  // allowance for name's length: none up to 4 characters (but a swap of two
  // neighbours, or one character added to a 4-character name, passes), 1 up
  // to 7, 2 from 8. Both are lowercased and compared as user-perceived
  // characters by canonical equivalence. Not symmetric: the allowance follows
  // `name`.
  static bool isNear(std::string_view name, std::string_view typed);

  // The optimal string alignment distance between two lists of characters
  // (each one user-perceived character in UTF-8), compared by canonical
  // equivalence: insertions, deletions, substitutions and swaps of neighbours
  // count 1 each, and no character is edited twice.
  static int distance(const std::vector<std::string>& first, const std::vector<std::string>& second);
};

}  // namespace ostrin
