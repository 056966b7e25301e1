#include "OstrinEngine/Chores/BatchRename.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>

namespace ostrin::engine::chores::BatchRename {
namespace {

bool isSpaceSeparatorOrTab(std::int32_t code) {
  return code == '\t' || (code >= 0 && u_charType(code) == U_SPACE_SEPARATOR);
}

std::string trimmedOfSpaces(std::string_view text) {
  return std::string(trimmingWhere(text, isSpaceSeparatorOrTab));
}

bool isAllNumbers(std::string_view text) {
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  if (unicode.isEmpty()) return false;
  for (std::int32_t at = 0; at < unicode.length(); at = unicode.moveIndex32(at, 1)) {
    const auto type = u_charType(unicode.char32At(at));
    if (type != U_DECIMAL_DIGIT_NUMBER && type != U_LETTER_NUMBER && type != U_OTHER_NUMBER) return false;
  }
  return true;
}

enum class RenameTake { datesItems, prefixOf12, suffixOf12, prefixOf21, suffixOf21, namesOf12 };

struct RenamePattern {
  TextPattern pattern;
  RenameTake take;
};

const std::array<RenamePattern, 7>& renamePatterns() {
  static const std::string lead = R"(^(?:(?:please|pls|can you|could you|would you|will you|just)\s+)*)";
  static const std::string open = "[\"\u201C'\u2018]?";
  static const std::string close = "[\"\u201D'\u2019]?";
  static const std::string who =
      R"(\s+so\s+(?:that\s+)?(?:they|their names|each(?:\s+(?:one|name|file))?|the names|every name|all of them)\s+(?:all\s+)?)";
  static const auto insensitive = TextPattern::Case::insensitive;
  static const std::array<RenamePattern, 7> patterns{
      RenamePattern{TextPattern(lead + R"((?:re)?name\s+(.+?)\s+(?:by|with|using|to|after|according to)\s+(?:the\s+|their\s+|its\s+|each\s+one's\s+)?(?:own\s+)?(?:dates?|days?|date\s+and\s+time|dates?\s+(?:taken|created|made|modified|added))(?:\s+(?:they|it)\s+(?:were|was)\s+(?:taken|made|created|saved|added))?(?:\s+(?:taken|created|made|modified|added))?$)",
                                insensitive),
                    RenameTake::datesItems},
      RenamePattern{TextPattern(lead + R"(rename\s+(.+?))" + who + R"((?:start|starts|begin|begins)\s+with\s+)" + open +
                                    "(.+?)" + close + "$",
                                insensitive),
                    RenameTake::prefixOf12},
      RenamePattern{TextPattern(lead + R"(rename\s+(.+?))" + who + R"((?:end|ends)\s+with\s+)" + open + "(.+?)" + close +
                                    "$",
                                insensitive),
                    RenameTake::suffixOf12},
      RenamePattern{TextPattern(lead + R"(prefix\s+(.+?)\s+with\s+)" + open + "(.+?)" + close + "$", insensitive),
                    RenameTake::prefixOf12},
      RenamePattern{TextPattern(lead + R"(add\s+)" + open + "(.+?)" + close +
                                    R"(\s+to\s+the\s+(?:start|beginning|front)\s+of\s+(?:the\s+names?\s+of\s+)?(.+)$)",
                                insensitive),
                    RenameTake::prefixOf21},
      RenamePattern{TextPattern(lead + R"(add\s+)" + open + "(.+?)" + close +
                                    R"(\s+to\s+the\s+end\s+of\s+(?:the\s+names?\s+of\s+)?(.+)$)",
                                insensitive),
                    RenameTake::suffixOf21},
      RenamePattern{TextPattern(lead + R"(rename\s+(.+?)\s+(?:to|as|into)\s+(.+)$)", insensitive), RenameTake::namesOf12}};
  return patterns;
}

}  // namespace

std::optional<Reading> read(std::string_view request) {
  static const TextPattern trailingPlease(R"((?i),?\s*please$)");
  std::string text = std::string(trimmingWhere(RequestWords::firstLine(request), [](std::int32_t code) {
    return isSpaceSeparatorOrTab(code) || code == '.' || code == '?' || code == '!';
  }));
  text = trailingPlease.replacingAll(text, "");
  for (const auto& [pattern, take] : renamePatterns()) {
    const auto match = pattern.matchWhole(text);
    if (!match) continue;
    const std::string first(match->text(text, 1));
    const std::string second = match->groups.size() > 2 ? trimmedOfSpaces(match->text(text, 2)) : "";
    std::optional<Reading> reading;
    switch (take) {
      case RenameTake::datesItems: return Reading{first, Naming{Naming::ByDate{}}};
      case RenameTake::prefixOf12: reading = Reading{first, Naming{Naming::Prefix{second}}}; break;
      case RenameTake::suffixOf12: return Reading{first, Naming{Naming::Suffix{second}}};
      case RenameTake::prefixOf21: reading = Reading{second, Naming{Naming::Prefix{first}}}; break;
      case RenameTake::suffixOf21: return Reading{second, Naming{Naming::Suffix{first}}};
      case RenameTake::namesOf12: {
        auto names = splitNames(match->text(text, 2));
        if (names.size() < 2) return std::nullopt;
        return Reading{first, Naming{Naming::Names{std::move(names)}}};
      }
    }
    // A prefix that is empty or too long makes the request no batch rename at all.
    const std::string& prefix = reading->naming.as<Naming::Prefix>()->text;
    if (prefix.empty() || characterCount(prefix) > 40) return std::nullopt;
    return reading;
  }
  return std::nullopt;
}

std::vector<std::string> splitNames(std::string_view text) {
  static const TextPattern separators(R"(\s*,\s*(?:and\s+)?|\s+and\s+|\s*&\s*)");
  static const TextPattern trailingDigits(R"(\d+$)");
  const std::string marked = separators.replacingAll(text, "\x1F");
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= marked.size()) {
    const auto end = std::min(marked.find('\x1F', start), marked.size());
    const std::string_view piece = trimmingWhere(std::string_view(marked).substr(start, end - start), [](std::int32_t code) {
      return code == ' ' || code == '"' || code == 0x201C || code == 0x201D || code == '\'' || code == 0x2018 ||
             code == 0x2019;
    });
    if (!piece.empty()) names.emplace_back(piece);
    start = end + 1;
  }
  if (names.size() < 2) return {};
  const std::string stem = trailingDigits.replacingAll(names.front(), "");
  if (stem != names.front()) {
    for (std::size_t i = 1; i < names.size(); ++i) {
      if (isAllNumbers(names[i])) names[i] = stem + names[i];
    }
  }
  return names;
}

}  // namespace ostrin::engine::chores::BatchRename
