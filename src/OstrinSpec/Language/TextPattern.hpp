#pragma once
// A fixed regular expression in ICU syntax, compiled once and then matched
// from any thread. The request readers hold theirs as function-local statics;
// positions come back as byte offsets into the UTF-8 text that was matched.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ostrin {

class TextPattern {
 public:
  enum class Case { sensitive, insensitive };

  struct Range {
    std::size_t start;
    std::size_t end;
    bool operator==(const Range&) const = default;
  };

  struct Match {
    // Group 0 is the whole match; a group that took no part has no range.
    std::vector<std::optional<Range>> groups;

    const std::optional<Range>& group(std::size_t index) const { return groups.at(index); }
    // The group's text within the text that was matched; empty when it took no part.
    std::string_view text(std::string_view matched, std::size_t index) const;
  };

  // A pattern that does not compile matches nothing.
  explicit TextPattern(std::string_view source, Case letterCase = Case::sensitive);
  ~TextPattern();
  TextPattern(const TextPattern&) = delete;
  TextPattern& operator=(const TextPattern&) = delete;

  // The match that spans the whole text.
  std::optional<Match> matchWhole(std::string_view text) const;
  // The first match anywhere in the text.
  std::optional<Match> find(std::string_view text) const;
  // Every match, left to right, each search starting where the last match ended.
  std::vector<Match> findAll(std::string_view text) const;
  // The text with every match, or only the first, replaced. In the
  // replacement "$1" stands for group 1 and "\\$" for a dollar sign; a
  // pattern that did not compile replaces nothing.
  std::string replacingAll(std::string_view text, std::string_view replacement) const;
  std::string replacingFirst(std::string_view text, std::string_view replacement) const;

  // A text that, as a pattern, matches exactly itself.
  static std::string escaped(std::string_view text);
  // A text that, as a replacement, stands for exactly itself.
  static std::string literalReplacement(std::string_view text);

 private:
  struct Compiled;
  std::unique_ptr<const Compiled> compiled_;

  std::optional<Match> run(std::string_view text, bool whole) const;
  std::string replacing(std::string_view text, std::string_view replacement, bool all) const;
};

}  // namespace ostrin
