#include "OstrinEngine/Chores/Zipping.hpp"

#include "OstrinEngine/Chores/ChoreSteps.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <algorithm>
#include <array>
#include <set>

namespace ostrin::engine::chores::Zipping {
namespace {

std::string zipTrimmed(std::string_view text) { return std::string(trimmingSpacesAndLineBreaks(text)); }

std::string zipPlaceWords() {
  return R"(((?:my\s+|the\s+)?(?:desktop|documents|downloads)(?:\s+folder)?(?:/[^,;]+)?|[a-z][\w ]*/[\w /.-]+)(?:\s+(?:as\s+)?(?:a\s+)?backup)?$)";
}

std::vector<std::string> zipNames(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const auto& path : paths) names.push_back(nameOf(path));
  return names;
}

}  // namespace

std::optional<ZipReading> read(std::string_view given) {
  static const TextPattern leadIn(R"((?i)^(?:(?:please|pls|can you|could you|would you|will you|just|ok|okay|now|then|and)[,\s]+)+)");
  static const TextPattern tail(R"((?i)[,\s]+(?:please|for me|for me please|thanks)$)");
  static const std::array<TextPattern, 4> destinations{
      TextPattern(R"((?i)[,\s]+(?:and\s+|then\s+)?(?:put|save|move|place|store|leave|drop|keep)\s+(?:it|the\s+zip(?:\s+file)?|the\s+archive|that)\s+(?:on|in|into|to|onto)\s+)" + zipPlaceWords()),
      TextPattern(R"((?i)[,\s]+(?:and\s+)?(?:save|put)\s+(?:the\s+zip|it)\s+(?:in|on|into|to)\s+)" + zipPlaceWords()),
      TextPattern(R"((?i)\s+(?:as\s+(?:a\s+)?zip(?:\s+file)?\s+)?(?:into|onto|to)\s+(?:a\s+(?:backup|zip)\s+in\s+)?)" + zipPlaceWords()),
      TextPattern(R"((?i)\s+(?:into|in)\s+(?:a\s+)?(?:backup|zip|zip file|archive)\s+(?:in|on|into)\s+)" + zipPlaceWords())};
  static const TextPattern archive(R"((?i)^archive\s+(.+?)(?:\s+as\s+(?:a\s+)?zip(?:\s+file)?)?$)");
  static const TextPattern saysZip(R"((?i)\bzip\b)");
  static const TextPattern backUp(R"((?i)^back\s*up\s+(.+?)(?:\s+as\s+(?:a\s+)?zip(?:\s+file)?)?$)");
  static const TextPattern refersBack(R"((?i)^(?:zip|compress)(?:\s+(?:it|them))?(?:\s+up)?$)");
  static const std::array<TextPattern, 3> verbs{
      TextPattern(R"(^(?i)(?:zip|compress)(?:\s+up)?\s+(.+?)(?:\s+(?:into|in|as|to)\s+(?:a\s+|one\s+)?(?:zip|zip file|zip archive|archive))?$)"),
      TextPattern(R"(^(?i)(?:make|create)\s+(?:a\s+)?zip(?:\s+file|\s+archive)?\s+(?:of|from|with)\s+(.+)$)"),
      TextPattern(R"(^(?i)(?:put|turn)\s+(.+?)\s+(?:into|in)\s+(?:a\s+|one\s+)?zip(?:\s+file|\s+archive)?$)")};
  static const TextPattern generalNoun(R"(^(?:files?|archives?|folders?)\b)");
  static const TextPattern goesOn(R"(\b(?:and|then)\s+(?:delete|move|send|email|remove|trash|copy|upload)\b)");
  static const TextPattern article(R"((?i)^(?:the|my|our)\s+)");
  static const TextPattern week(R"((?i)^(?:all\s+)?(?:the\s+)?week's\b)");
  static const std::set<std::string, std::less<>> backWords{"them", "it",      "those",  "these", "all of them",
                                                            "them all", "both",  "that",   "this",  "all",
                                                            "the lot", "them up", "it up", "the folder", "that folder"};

  std::string text(trimmingWhere(given, [](std::int32_t code) {
    return code == ' ' || code == '\t' || code == '\n' || code == '\r' || code == '\v' || code == '\f' ||
           code == 0x85 || code == 0xA0 || code == 0x2028 || code == 0x2029 || code == '.' || code == '!' ||
           code == '?';
  }));
  text = leadIn.replacingAll(text, "");
  text = tail.replacingAll(text, "");
  std::optional<std::string> target;
  for (const auto& destination : destinations) {
    const auto match = destination.find(text);
    if (!match || !match->group(1)) continue;
    target = zipTrimmed(match->text(text, 1));
    text = text.substr(0, match->group(0)->start);
    break;
  }
  text = archive.replacingAll(text, "zip $1");
  if (saysZip.find(text)) text = backUp.replacingAll(text, "zip $1");
  if (refersBack.matchWhole(text)) return ZipReading{"", true, false, target};
  std::string phrase;
  for (const auto& verb : verbs) {
    if (const auto match = verb.find(text)) {
      phrase = zipTrimmed(match->text(text, 1));
      break;
    }
  }
  if (phrase.empty()) return std::nullopt;
  const std::string lower = lowercased(phrase);
  if (generalNoun.find(lower) || goesOn.find(lower)) return std::nullopt;
  if (backWords.contains(lower)) return ZipReading{"", true, false, target};
  bool namesFolder = false;
  if (lower.ends_with(" folder")) {
    namesFolder = true;
    phrase.resize(phrase.size() - 7);
  }
  phrase = article.replacingFirst(phrase, "");
  phrase = week.replacingFirst(phrase, "this week's");
  if (phrase.empty()) return std::nullopt;
  return ZipReading{phrase, false, namesFolder, target};
}

std::optional<std::string> rootNamed(std::string_view phrase, const Scope& scope) {
  std::string words = zipTrimmed(lowercased(phrase));
  for (const std::string_view lead : {"my ", "the "}) {
    if (words.starts_with(lead)) words.erase(0, lead.size());
  }
  if (words.ends_with(" folder")) words.resize(words.size() - 7);
  for (const auto& root : scope.roots) {
    if (lowercased(ScopePlaces::lastComponentOf(root)) == words) return ScopePlaces::standardized(root);
  }
  return std::nullopt;
}

std::optional<std::string> folderNamed(std::string_view phrase, const Scope& scope, const World& world) {
  const auto words = RequestWords::words(phrase);
  if (words.empty()) return std::nullopt;
  std::optional<std::string> best;
  std::size_t bestDepth = 0;
  for (const auto& item : world.listFolder(scope, World::inventoryLimit).items) {
    if (!item.isFolder || RequestWords::words(nameOf(item.path)) != words) continue;
    const std::size_t depth = static_cast<std::size_t>(std::count(item.path.begin(), item.path.end(), '/'));
    if (!best || depth < bestDepth) {
      best = item.path;
      bestDepth = depth;
    }
  }
  return best;
}

std::optional<std::string> targetFolder(std::string_view phrase, const Scope& scope, const World& world) {
  if (auto root = rootNamed(phrase, scope)) return root;
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= phrase.size()) {
    const auto end = std::min(phrase.find('/', start), phrase.size());
    const std::string piece = zipTrimmed(phrase.substr(start, end - start));
    if (!piece.empty()) pieces.push_back(piece);
    start = end + 1;
  }
  if (pieces.size() >= 2) {
    if (const auto root = rootNamed(pieces.front(), scope)) {
      std::string joined = *root;
      for (std::size_t i = 1; i < pieces.size(); ++i) joined += "/" + pieces[i];
      // Pieces such as ".." or a link may lead anywhere: the folder counts
      // only where it really lies inside an allowed folder.
      const std::string real = world.canonicalPath(joined);
      const bool inside = std::any_of(scope.roots.begin(), scope.roots.end(), [&](const std::string& allowed) {
        const std::string realRoot = world.canonicalPath(allowed);
        return real == realRoot || real.starts_with(realRoot + "/");
      });
      if (inside && ScopePlaces::isFolder(real)) return ScopePlaces::standardized(joined);
      return std::nullopt;
    }
  }
  return folderNamed(phrase, scope, world);
}

std::string describeItems(const std::vector<std::string>& paths) {
  const auto names = zipNames(paths);
  if (names.size() == 1 && platform::filenameExtension(names.front()).empty()) return names.front();
  if (!names.empty() && std::all_of(names.begin(), names.end(), [](const std::string& name) {
        return name.starts_with("Screenshot ") || name.starts_with("Screen Shot ");
      })) {
    return "Screenshots";
  }
  std::set<std::string> extensions;
  for (const auto& name : names) extensions.insert(lowercased(platform::filenameExtension(name)));
  if (extensions.size() == 1 && !extensions.begin()->empty()) {
    const std::string& extension = *extensions.begin();
    std::string upper;
    for (const char c : extension) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    static const std::set<std::string, std::less<>> plural{"pdf", "apk", "dmg", "zip", "csv"};
    return upper + (plural.contains(extension) ? "s" : " files");
  }
  return "Files";
}

}  // namespace ostrin::engine::chores::Zipping
