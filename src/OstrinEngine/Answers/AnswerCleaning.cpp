#include "OstrinEngine/Answers/AnswerCleaning.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>
#include <array>

namespace ostrin::engine {
namespace {

const std::array<TextPattern, 9>& fillerPatterns() {
  static const std::array<TextPattern, 9> patterns{
      TextPattern("^\\(?\\s*(?:note|disclaimer|please note)\\s*:"),
      TextPattern("^this\\s+(?:letter|cover\\s+letter|email|e-mail|message|note|poem|draft|text|response|reply|piece|"
                  "story|essay|bio|speech|toast|post|caption|summary|template|version|document|introduction)\\s+(?:is|"
                  "was|has\\s+been)\\s+(?:based|written|tailored|generated|created|crafted|drafted|kept|designed|"
                  "structured|adapted)\\b"),
      TextPattern("\\b(?:based|built|drawn)\\s+(?:only\\s+|solely\\s+|entirely\\s+)?(?:on|from)\\s+(?:the\\s+)?(?:"
                  "information|details|context|input)\\s+(?:you\\s+)?(?:provided|given|available|shared|supplied)\\b"),
      TextPattern("^(?:no|there\\s+are\\s+no|there\\s+is\\s+no)\\s+(?:additional|further|more|other|specific)\\s+(?:"
                  "details|information|context)\\b"),
      TextPattern("\\b(?:details|information)\\s+(?:about|on|regarding)\\s+.{0,60}\\s+(?:are|is|were|was)\\s+(?:not\\s+)"
                  "?(?:available|provided|given|known)\\b"),
      TextPattern("^(?:as\\s+an\\s+ai|i\\s+am\\s+an\\s+ai|i'm\\s+an\\s+ai|as\\s+a\\s+language\\s+model)\\b"),
      TextPattern("^i\\s+(?:don't|do\\s+not|didn't|did\\s+not)\\s+have\\s+(?:any\\s+)?(?:more|additional|further|"
                  "enough|specific)\\s+(?:information|details|context)\\b"),
      TextPattern("^(?:feel\\s+free\\s+to|you\\s+(?:can|may|might\\s+want\\s+to|should)|please)\\s+(?:adjust|customi["
                  "sz]e|personali[sz]e|tailor|tweak|fill\\s+in|replace\\s+(?:the\\s+)?(?:placeholders?|brackets?|"
                  "bracketed)|(?:edit|modify|change|update)\\s+(?:this|the)\\s+(?:letter|email|draft|text|template|"
                  "message|note|poem))\\b"),
      TextPattern("^(?:i\\s+hope\\s+this\\s+helps|let\\s+me\\s+know\\s+if|i\\s+can\\s+(?:adjust|revise|change|tailor)|"
                  "if\\s+you\\s+(?:share|provide|give\\s+me)\\s+(?:more|additional))\\b"),
  };
  return patterns;
}

// The piece as the patterns read it.
std::string key(std::string_view piece) {
  std::string_view trimmed = piece;
  const auto isTrimmed = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '*' || c == '_'; };
  std::size_t size = 0;
  while (size != trimmed.size()) {
    size = trimmed.size();
    while (!trimmed.empty() && isTrimmed(trimmed.front())) trimmed.remove_prefix(1);
    while (!trimmed.empty() && isTrimmed(trimmed.back())) trimmed.remove_suffix(1);
    trimmed = trimmingSpacesAndLineBreaks(trimmed);
  }
  return replacingAll(lowercased(trimmed), "\u2019", "'");
}

bool isFiller(std::string_view piece) {
  const std::string text = key(piece);
  if (text.empty()) return false;
  return std::any_of(fillerPatterns().begin(), fillerPatterns().end(),
                     [&](const TextPattern& pattern) { return pattern.find(text).has_value(); });
}

}  // namespace

std::vector<std::string> sentencePieces(std::string_view text) {
  std::vector<std::string> pieces;
  std::string current;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    current += c;
    ++i;
    const bool isLast = i == text.size();
    const bool ends = c == '\n' || ((c == '.' || c == '!' || c == '?') &&
                                    (isLast || text[i] == ' ' || text[i] == '\n'));
    if (!ends) continue;
    while (i < text.size() && text[i] == ' ') current += text[i++];
    pieces.push_back(std::move(current));
    current.clear();
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

std::string cleanAnswerBlock(std::string_view text) {
  const auto pieces = sentencePieces(text);
  if (std::none_of(pieces.begin(), pieces.end(), [](const std::string& piece) { return isFiller(piece); })) {
    return std::string(text);
  }
  std::string kept;
  for (const auto& piece : pieces) {
    if (!isFiller(piece)) kept += piece;
  }
  return std::string(trimmingSpacesAndLineBreaks(kept));
}

std::string cleanAnswer(std::string_view text) {
  std::string joined;
  bool first = true;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find("\n\n", start), text.size());
    const std::string paragraph = cleanAnswerBlock(text.substr(start, end - start));
    if (!trimmingSpacesAndLineBreaks(paragraph).empty()) {
      if (!first) joined += "\n\n";
      joined += paragraph;
      first = false;
    }
    start = end + 2;
  }
  return joined;
}

}  // namespace ostrin::engine
