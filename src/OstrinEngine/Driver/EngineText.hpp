#pragma once
// Small text steps that the engine's readers and answers share: trimming a
// given set of characters, telling letters, capitals and numbers by their
// Unicode properties, capitalising a first character, splitting and joining.
// Texts are UTF-8; characters are user-perceived characters unless a function
// says code points.

#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
class TextPattern;
}

namespace ostrin::engine::text {

// The pattern of a fixed source text, compiled on its first use and kept; safe
// from any thread. Meant for the fixed patterns of the readers, not for
// patterns made from what a person typed.
const TextPattern& pattern(std::string_view source);
// A match of the pattern is found anywhere in the text.
bool contains(std::string_view text, std::string_view source);

// Without any of the given code points at either end.
std::string_view trimmed(std::string_view text, std::u32string_view characters);
// Without white space at either end (spaces, tabs and line breaks).
std::string_view trimmedOfWhiteSpace(std::string_view text);
// Without white space and any of the given code points at either end.
std::string_view trimmedOfWhiteSpaceAnd(std::string_view text, std::u32string_view characters);

// The text's code points; an invalid byte reads as U+FFFD.
std::u32string codePoints(std::string_view text);
std::string utf8(std::u32string_view codePoints);

// By the first code point of a user-perceived character.
bool isLetter(std::string_view character);
bool isUppercase(std::string_view character);
// A digit or any other number character.
bool isNumeric(std::string_view character);

// The text's user-perceived characters, in order.
std::vector<std::string> characters(std::string_view text);

// The first character upper-cased (or lower-cased), the rest unchanged.
std::string withCapitalFirst(std::string_view text);
std::string withSmallFirst(std::string_view text);

// The pieces between separators, empty pieces kept.
std::vector<std::string> split(std::string_view text, std::string_view separator);
// The pieces between separators, empty pieces dropped.
std::vector<std::string> pieces(std::string_view text, std::string_view separator);
std::string joined(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace ostrin::engine::text
