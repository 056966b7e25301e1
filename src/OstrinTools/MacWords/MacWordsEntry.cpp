#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/PhraseMatching.hpp"

namespace ostrin::tools::MacWords {
namespace {

// The last attempt: the pieces of the first line between commas and
// semicolons, from the last back to the second, each read alone.
std::optional<MacOrder> commaPieces(std::string_view request, bool carries) {
  const std::string line = RequestWords::firstLine(request);
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const auto end = line.find_first_of(",;", start);
    pieces.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (pieces.size() < 2) return std::nullopt;
  for (std::size_t i = pieces.size() - 1; i >= 1; --i) {
    auto piece = normalized(pieces[i]);
    if (!piece) continue;
    if (piece->ends_with('?')) {
      piece->pop_back();
      *piece = std::string(trimmingSpaces(*piece));
      if (!startsAsCommand(*piece) && !isPoliteAsk(pieces[i])) continue;
    }
    if (auto found = order(*piece, carries)) return found;
  }
  return std::nullopt;
}

}  // namespace

std::optional<MacOrder> wifiPasswordAnswer(std::string_view normalizedText) {
  static const TextPattern asksPassword(
      R"re(\b(?:wifi|wireless|wlan|network|internet|router|hotspot|home network|wifi network)(?:'s)? (?:password|passcode|pass|passphrase|key|code|pw)\b|\bpassword (?:for|of|to) (?:the |my |this |our )?(?:wifi|wireless|wlan|network|internet|router|hotspot|home network|wifi network)\b)re");
  static const TextPattern changes(R"re(\b(?:change|reset|set|update|make|create|new)\b)re");
  if (!holds(asksPassword, normalizedText) || holds(changes, normalizedText)) return std::nullopt;
  return paneOrder("Wi-Fi",
                   "click Details next to your network, then Copy Password (macOS asks for your Mac's password first)",
                   "Wi-Fi passwords are kept in your keychain, where only you can see them");
}

std::optional<MacOrder> read(std::string_view request) {
  static const TextPattern askAfterSentence(R"re([.?!,]\s+(?:so\s+)?(?:can|could|would|will) you\b)re");
  const bool carries = !RequestWords::listedLines(request).empty();
  auto text = normalized(request);
  if (!text) return std::nullopt;
  bool asked = false;
  if (text->ends_with('?')) {
    asked = true;
    text->pop_back();
    *text = std::string(trimmingSpaces(*text));
  }
  if (auto found = wifiPasswordAnswer(*text)) return found;
  if (auto found = howTo(*text)) return found;
  if (auto found = question(*text, asked)) return found;
  const bool polite = isPoliteAsk(request) || text->starts_with("can ") || text->starts_with("could ");
  if (!asked || polite || holds(askAfterSentence, *text) || startsAsCommand(*text)) {
    if (auto found = clauses(*text, carries)) return found;
    if (auto found = order(*text, carries)) return found;
  }
  return commaPieces(request, carries);
}

}  // namespace ostrin::tools::MacWords
