#include "OstrinEngine/Reader/Reader.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/uchar.h>

#include <optional>

namespace ostrin::engine {
namespace {

std::string group(std::string_view text, const TextPattern::Match& match, std::size_t index) {
  return std::string(match.text(text, index));
}

// "Please, could you …?" loses its lead-in and the marks at its ends; line
// breaks stay, since later lines list items.
std::string withoutLeadIn(std::string_view request) {
  const std::string bare = text::pattern(R"((?i)^(?:(?:please|could you|can you|would you)\s+)+)").replacingAll(request, "");
  return std::string(trimmingWhere(bare, [](std::int32_t c) {
    return c == '\t' || c == '?' || c == '.' || c == '!' || (c >= 0 && u_charType(c) == U_SPACE_SEPARATOR);
  }));
}

// "dedupe my photos: keep the oldest, delete the others".
std::optional<std::string> dedupe(std::string_view s) {
  const auto match = text::pattern(
                         R"((?i)^(?:dedupe|de-dupe|deduplicate)\s+(?:my\s+|the\s+)?([\w-]+?)s?\s*:\s*keep\s+(.+?)\s*(?:,|and)\s*(?:trash|delete|remove|bin|get rid of)\s+(?:the\s+)?(?:others|rest|other\s+copies|other\s+ones)$)")
                         .matchWhole(s);
  if (!match) return std::nullopt;
  // "keep downloads/IMG_1.jpg" keeps that very copy, named as typed.
  const std::string keep = group(s, *match, 2);
  return "find the copies of my " + group(s, *match, 1) + ", keep " + keep + " and delete the rest";
}

// "delete duplicate photos" asks to find the copies and keep one; only the
// whole text counts, so a text with more words keeps them.
std::string applyingDuplicatesRule(std::string_view text) {
  return text::pattern(
             R"((?i)^(?:delete|trash|remove|get rid of|bin|throw away)\s+(?:the\s+|all\s+(?:the\s+)?|my\s+)?duplicates?\s+(?:copies\s+of\s+|of\s+)?(?:my\s+|the\s+)?([\w-]+?)s?$)")
      .replacingAll(text, "find the copies of my $1, keep the newest one and delete the rest");
}

}  // namespace

std::string Reader::rewriteShorthand(std::string_view request) {
  std::string s = withoutLeadIn(request);
  if (auto deduped = dedupe(s)) return std::move(*deduped);

  // "Desktop cleanup: …", "tidy my downloads: delete …": the folder is said once, up front.
  std::optional<std::string> folder;
  for (const auto source :
       {R"((?i)^(?:my\s+)?(desktop|downloads|documents)\s+(?:cleanup|clean[ -]?up|clear[ -]?out)\s*:\s*(?:delete\s+)?)",
        R"((?i)^(?:tidy|clean\s+up|clear\s+out|clean\s+out|declutter)\s+(?:my\s+|the\s+)?(desktop|downloads|documents)(?:\s+folder)?\s*(?::\s*(?:delete|remove|trash)|\s+by\s+(?:deleting|removing|trashing)|,\s*(?:delete|remove|trash))\s+)"}) {
    if (const auto match = text::pattern(source).find(s)) {
      folder = group(s, *match, 1);
      s = "delete " + s.substr(match->group(0)->end);
      break;
    }
  }

  s = text::pattern(R"(\s+\+\s+)").replacingAll(s, " and ");

  // ", but keep invoices" is cut off and put back at the end; ", but not the
  // PDFs" stays where it is.
  std::string tail;
  if (const auto match = text::pattern(R"((?i),?\s+(?:but\s+)?(?:keep|except|leave|not)\s+(?:every|all|any|the)?\s*.*$)").find(s)) {
    const std::string found = group(s, *match, 0);
    if (text::contains(found, R"((?i)\b(?:keep|except|leave)\b)")) {
      tail = found;
      s.erase(match->group(0)->start);
    }
  }

  const std::string place = folder ? " in my " + *folder : std::string();
  const auto two = text::pattern(
                       R"((?i)^(delete|trash|remove|get rid of|bin|throw away|clear out)\s+((?:the|my|all|any|old|duplicate|every)\b.+?|[\w-]+)\s+and\s+((?:the|my|all|any|anything|old|older|newer|bigger|larger|duplicate|every|everything)\b.+)$)")
                       .matchWhole(s);
  if (two && two->group(1) && two->group(2) && two->group(3)) {
    const std::string verb = group(s, *two, 1);
    const std::string first = group(s, *two, 2);
    std::string second = group(s, *two, 3);
    if (text::contains(lowercased(second), R"(^(?:older|newer|bigger|larger)\b)")) second = "anything " + second;
    if (folder) {
      if (lowercased(second).starts_with("anything")) {
        second = "anything in my " + *folder + second.substr(8);
      } else {
        second += place;
      }
    }
    return applyingDuplicatesRule(verb + " " + first + place) + ", and " + verb + " " + second + tail;
  }

  if (!folder && !text::contains(s, R"((?i)\bduplicate\b)")) return std::string(request);
  return applyingDuplicatesRule(s + place + tail);
}

}  // namespace ostrin::engine
