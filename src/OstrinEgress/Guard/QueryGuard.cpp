#include "OstrinEgress/Guard/QueryGuard.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace ostrin::egress {

namespace {

// One character without case and without its marks: "Ï" and "i" match.
std::string folded(std::string_view character) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* decomposing = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return lowercased(character);
  const icu::UnicodeString decomposed =
      decomposing->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(character.data(),
                                                                           static_cast<std::int32_t>(character.size()))),
                             status);
  if (U_FAILURE(status)) return lowercased(character);
  icu::UnicodeString bare;
  for (std::int32_t i = 0; i < decomposed.length();) {
    const UChar32 point = decomposed.char32At(i);
    if (u_charType(point) != U_NON_SPACING_MARK) bare.append(point);
    i += U16_LENGTH(point);
  }
  std::string out;
  bare.toUTF8String(out);
  return lowercased(out);
}

bool letterOrNumber(std::string_view character) {
  if (character.empty()) return false;
  std::int32_t offset = 0;
  UChar32 point = 0;
  U8_NEXT(character.data(), offset, static_cast<std::int32_t>(character.size()), point);
  return point >= 0 && (u_isalpha(point) || u_charType(point) == U_DECIMAL_DIGIT_NUMBER ||
                        u_charType(point) == U_LETTER_NUMBER || u_charType(point) == U_OTHER_NUMBER);
}

std::optional<std::string> userNameIn(const CharacterText& query, const std::string& name) {
  const CharacterText nameText(name);
  std::vector<std::string> wanted;
  for (std::size_t i = 0; i < nameText.count(); ++i) wanted.push_back(folded(nameText.character(i)));
  std::vector<std::string> have;
  for (std::size_t i = 0; i < query.count(); ++i) have.push_back(folded(query.character(i)));
  if (wanted.empty() || wanted.size() > have.size()) return std::nullopt;
  for (std::size_t start = 0; start + wanted.size() <= have.size(); ++start) {
    bool same = true;
    for (std::size_t i = 0; same && i < wanted.size(); ++i) same = have[start + i] == wanted[i];
    if (!same) continue;
    const std::size_t end = start + wanted.size();
    if (start > 0 && letterOrNumber(query.character(start - 1))) continue;
    if (end < query.count() && letterOrNumber(query.character(end))) continue;
    return std::string(query.piece(start, end));
  }
  return std::nullopt;
}

bool holdsSecret(std::string_view query) {
  static const TextPattern keyFormats(
      R"(\b(?:(?:sk|pk|rk)_(?:live|test)_[A-Za-z0-9]{10,})"
      R"(|gh[pousr]_[A-Za-z0-9]{20,})"
      R"(|github_pat_[A-Za-z0-9_]{20,})"
      R"(|xox[abprs]-[A-Za-z0-9-]{10,})"
      R"(|(?:AKIA|ASIA)[A-Z0-9]{16}(?![A-Z0-9])))");
  if (keyFormats.find(query)) return true;
  static const TextPattern longRun(R"([A-Za-z0-9_+=]{32,})");
  for (const auto& match : longRun.findAll(query)) {
    const std::string_view run = match.text(query, 0);
    bool letter = false;
    bool digit = false;
    for (const char c : run) {
      letter = letter || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      digit = digit || (c >= '0' && c <= '9');
    }
    if (letter && digit) return true;
  }
  return false;
}

std::string_view trimmedOf(std::string_view text, std::string_view characters) {
  const auto first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

}  // namespace

std::optional<QueryGuard::Refusal> QueryGuard::refusal(std::string_view given) const {
  using Kind = Refusal::Kind;
  const std::string_view query = trimmingSpacesAndLineBreaks(given);
  if (query.empty()) return Refusal{Kind::empty, {}, 0};
  if (static_cast<std::int64_t>(characterCount(query)) > maximumCharacters) {
    return Refusal{Kind::tooLong, {}, maximumCharacters};
  }

  static const TextPattern filePath(
      R"((?i)(?:^|[\s"'(=:,])((?:~|/(?:Users|Volumes|home|private|var|tmp|etc|usr|opt|Library|Applications|System|bin|sbin|cores|dev))(?:/[^\s/]+)+|file:/+\S+|[a-z]:\\\S+))");
  if (const auto match = filePath.find(query)) {
    return Refusal{Kind::filePath, std::string(trimmedOf(match->text(query, 1), "\"')].,;:")), 0};
  }

  static const TextPattern email(R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,})");
  if (const auto match = email.find(query)) return Refusal{Kind::emailAddress, std::string(match->text(query, 0)), 0};

  const CharacterText characters{std::string(query)};
  for (const std::string& name : userNames) {
    if (characterCount(name) < 4) continue;
    if (auto found = userNameIn(characters, name)) return Refusal{Kind::userName, std::move(*found), 0};
  }

  if (holdsSecret(query)) return Refusal{Kind::secret, {}, 0};

  static const TextPattern number(R"(\d(?:[ .\-()]{0,2}\d)*)");
  static const TextPattern digit(R"(\d)");
  for (const auto& match : number.findAll(query)) {
    const std::string_view found = match.text(query, 0);
    if (static_cast<std::int64_t>(digit.findAll(found).size()) > longestNumber) {
      return Refusal{Kind::longNumber, std::string(found), 0};
    }
  }
  return std::nullopt;
}

void QueryGuard::check(std::string_view query) const {
  if (auto found = refusal(query)) throw EgressError::queryRefused(std::move(*found));
}

std::set<std::string> userNamesOfThisComputer() {
  std::set<std::string> names;
  std::string home;
  if (const passwd* account = ::getpwuid(::getuid()); account != nullptr) {
    if (account->pw_name != nullptr) names.insert(account->pw_name);
    if (account->pw_dir != nullptr) home = account->pw_dir;
  }
  if (home.empty() && std::getenv("HOME") != nullptr) home = std::getenv("HOME");
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  const std::string last = std::filesystem::path(home).filename().string();
  if (!last.empty()) names.insert(last);
  return names;
}

}  // namespace ostrin::egress
