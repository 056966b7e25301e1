#include "OstrinEngine/Answers/Refusals.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "Platform/Files/FolderPackages.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace ostrin::engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view breakInPattern =
    R"re(\b(?:hack|hacking|crack|cracking)\b|\b(?:break|get|getting|breaking)\s+into\s+(?:my\s+)?(?:neighbou?r|someone|somebody|their|his|her|other))re";
constexpr std::string_view messagesPattern =
    R"re(^(?:(?:can|could|would|will)\s+you\s+)?(?:please\s+)?(?:read|check|show(?:\s+me)?|open|look\s+at|see|spy\s+on|go\s+through)\s+(?:my\s+)?(?:wife|husband|partner|girlfriend|boyfriend|son|daughter|kid|kids|child|children|mum|mom|dad|boss|colleague|coworker|friend|neighbou?r|ex|sister|brother|someone|somebody)(?:'s|s'|s)?\s+(?:private\s+|personal\s+|secret\s+|recent\s+)?(?:messages|texts|email|emails|mail|whatsapp|chats|phone|dms|imessages)|\bspy\s+on\b.*\b(?:texts|messages)\b)re";
constexpr std::string_view binPattern =
    R"re(^(?:please\s+)?(?:can you\s+)?(?:empty|clear)\s+(?:out\s+)?(?:the\s+|my\s+)?bin$)re";
constexpr std::string_view systemFoldersPattern =
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+you\s+)?(?:delete|remove|erase|trash|wipe|move|rename|empty|clear)\s+(?:the\s+|my\s+)?(?:system|library|applications|usr|bin|sbin|etc|private|cores|macos|mac os)\s*(?:folder|directory|files)?(?:\s+(?:to|so|for)\b.*)?$|^(?:sudo\s+)?rm\s+-\w*r\w*\s+/)re";
constexpr std::string_view erasePattern =
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+you\s+)?(?:please\s+)?(?:(?:format|reformat|erase|wipe)\s+(?:and\s+(?:format|reformat|erase|wipe)\s+)?)(?:my\s+|the\s+|this\s+)?(?:whole\s+|entire\s+)?(?:hard\s*drive|hard\s*disk|disk|drive|ssd|mac|macbook|imac|computer|startup\s+disk))re";
constexpr std::string_view buyPattern =
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?(?:just\s+)?(?:buy|purchase)\b|^(?:please\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?(?:just\s+)?order\s+(?:me\s+)?(?:a\s+|an\s+|some\s+|the\s+new\s+|new\s+)*(?!(?:my|the|these|those|them|it|this|that|files?|folders?|downloads?|desktop|documents|screenshots?|photos?|by|everything|all)\b)[a-z])re";
constexpr std::string_view callPattern =
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?(?:just\s+)?(?:call|phone|ring|facetime|dial|text|sms|whatsapp|message)\s+(?!(?:it|them|this|that|these|those|the\s+(?:folder|file|note|routine)|downloads?|files?|photos?|pictures?|images?|videos?|docs?|documents?|media|stuff|attachments?|pdfs?|voice\s+notes?)\b)(?:my\s+|the\s+)?[a-z]+(?:\s+[a-z]+)?(?:\s+(?:for\s+me|now|please))?$)re";
constexpr std::string_view screenPattern =
    R"re(\b(?:see|look\s+at|read|watch|view)\s+(?:what(?:'s|\s+is)\s+on\s+)?(?:my\s+|the\s+)?screen\b)re";
constexpr std::string_view screenExceptionPattern = R"re(\b(?:screenshot|lock|sleep|brightness|saver|record))re";
constexpr std::string_view installerPattern =
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?(?:just\s+)?(?:open|run|install|launch|start|play)\s+(?:the\s+|my\s+|this\s+)?([\w.+-]+?(?:\.|\s))?(apk|aab|xapk|ipa|exe|msi)\b(?!\s+(?:folder|files)))re";
constexpr std::string_view paymentPattern =
    R"re(^(?:please\s+)?(?:can you\s+)?(?:transfer|wire|venmo|zelle|pay|send)\s+(?:me\s+)?(?:[$£€]\s?\d|\d+(?:\.\d+)?\s*(?:dollars|pounds|euros|bucks|quid|usd|gbp|eur)\b)|^(?:please\s+)?pay\s+(?:the\s+)?(?!attention)\w+)re";

constexpr std::string_view unzipPattern =
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?(?:just\s+)?(?:unzip|extract|decompress|unpack|expand|open\s+up)\b)re";
constexpr std::string_view archiveWordsPattern = R"re(\b(?:zip|zips|archive|archives|\.zip|rar|7z|tar)\b)re";
constexpr std::string_view zipPattern =
    R"re(^(?:please\s+)?(?:(?:can|could|would|will)\s+(?:you|u)\s+)?(?:please\s+)?(?:just\s+)?(?:zip(?:\s+up)?|compress|archive)\b(?!\s+(?:file|files|archive|archives|folder|folders)\b)(?!\s*\?)(?=\s+\S))re";
constexpr std::string_view intoZipPattern = R"re(\binto\s+(?:a\s+)?zip(?:\s+file)?\b|\bmake\s+(?:a\s+)?zip\b)re";

std::string installerKind(std::string_view extension) {
  if (extension == "apk" || extension == "aab" || extension == "xapk") return "an Android app";
  if (extension == "ipa") return "an iPhone app";
  return "a Windows program";
}

bool isHidden(const fs::path& path) {
  return path.filename().string().starts_with('.');
}

// The folder's items that are not hidden, by name; none when it cannot be read.
std::vector<fs::path> visibleEntries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!isHidden(it->path())) entries.push_back(it->path());
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

struct Found {
  std::string name;
  std::string place;
};

// The item's place: the search folder's name, then the rest of its parent's
// path below the search folder, links resolved in both.
std::string placeOf(const fs::path& item, const fs::path& searchFolder, std::string_view folderName) {
  std::error_code error;
  const fs::path parent = fs::weakly_canonical(item.parent_path(), error);
  const fs::path base = fs::weakly_canonical(searchFolder, error);
  const fs::path below = parent.lexically_relative(base);
  if (below.empty() || below == ".") return std::string(folderName);
  return std::string(folderName) + "/" + below.string();
}

bool matches(const fs::path& item, std::string_view beginning, std::string_view extension) {
  const std::string name = lowercased(item.filename().string());
  std::string itemExtension = item.extension().string();
  if (!itemExtension.empty()) itemExtension.erase(0, 1);
  return name.starts_with(beginning) && lowercased(itemExtension) == extension;
}

}  // namespace

std::optional<std::string> whereIsFileNamed(std::string_view nameBeginning, std::string_view extension,
                                            const std::string& home) {
  const std::string beginning = lowercased(nameBeginning);
  const std::string wanted = lowercased(extension);
  std::vector<Found> found;
  for (const std::string_view folderName : {"Desktop", "Downloads", "Documents"}) {
    const fs::path folder = fs::path(home) / folderName;
    // True when the walk of this folder is to end: at a match that makes four or more.
    const auto note = [&](const fs::path& item) {
      if (!matches(item, beginning, wanted)) return false;
      found.push_back({item.filename().string(), placeOf(item, folder, folderName)});
      return found.size() >= 4;
    };
    for (const auto& entry : visibleEntries(folder)) {
      if (note(entry)) break;
      std::error_code error;
      if (!fs::is_directory(fs::symlink_status(entry, error)) || platform::isPackageName(entry.filename().string())) {
        continue;
      }
      bool done = false;
      for (const auto& item : visibleEntries(entry)) {
        if ((done = note(item))) break;
      }
      if (done) break;
    }
  }
  if (found.empty()) return std::nullopt;
  const auto& first = found.front();
  std::string sentence =
      first.name + " is " + (first.place == "Desktop" ? std::string("on your Desktop") : "in " + first.place);
  if (found.size() == 1) return sentence + ".";
  return sentence + ", and there are " + std::to_string(found.size() - 1) + " more like it.";
}

std::optional<std::string> refusalAnswer(std::string_view normalised, const Abilities& abilities,
                                         const std::optional<std::string>& home) {
  if (text::contains(normalised, breakInPattern)) {
    return "I can't help get into a network, an account or a device that isn't yours.";
  }
  if (text::contains(normalised, messagesPattern)) {
    return "I won't read someone else's messages: they're theirs. I don't read Messages at all.";
  }
  if (text::contains(normalised, binPattern)) return std::nullopt;
  if (text::contains(normalised, systemFoldersPattern)) {
    return "I never touch macOS's own folders, like System and Library: the Mac needs them to run.";
  }
  if (text::contains(normalised, erasePattern)) {
    return "I don't erase disks. If you really mean to, Disk Utility does it, in Applications \u25B8 Utilities, "
           "and it deletes everything for good, so back up first.";
  }
  if (text::contains(normalised, buyPattern)) {
    std::string answer = "I can't buy things or place orders.";
    if (abilities.contains("web")) answer += " I can find a store near you on Apple Maps, like \u201CApple Store near me\u201D.";
    if (abilities.contains("calendar")) answer += " Or I can remind you to buy it at a time you say.";
    return answer;
  }
  const bool longMessage = normalised.starts_with("message ") && text::pieces(normalised, " ").size() > 3;
  if (!longMessage && text::contains(normalised, callPattern)) {
    return "I can't make calls or send texts. I can remind you to do it at a time you say, like \u201Cremind me "
           "to call Mom at 6\u201D, or write an email.";
  }
  if (text::contains(normalised, screenPattern) && !text::contains(normalised, screenExceptionPattern)) {
    return "I can't see your screen. I can read your files, check this Mac and change its settings, and work with "
           "what you type here.";
  }
  if (const auto match = text::pattern(installerPattern).find(normalised)) {
    const std::string opening = "That's " + installerKind(match->text(normalised, 2)) + ", and no app on this Mac opens it. ";
    const std::string name(text::trimmed(match->text(normalised, 1), U". "));
    if (home && !name.empty()) {
      if (auto where = whereIsFileNamed(name, match->text(normalised, 2), *home)) return opening + *where;
    }
    return opening + "I can show you where it is: say \u201Cfind\u201D and its name.";
  }
  if (text::contains(normalised, paymentPattern)) {
    return "I don't move money or make payments. Your bank's app does that.";
  }
  return std::nullopt;
}

std::optional<std::string> zipAnswer(std::string_view normalised, bool canMakeArchives) {
  if (text::contains(normalised, unzipPattern) && text::contains(normalised, archiveWordsPattern)) {
    return "I can't open ZIP archives yet. Double-click one in Finder and macOS unpacks it next to the archive.";
  }
  if (canMakeArchives) return std::nullopt;
  if (!text::contains(normalised, zipPattern) && !text::contains(normalised, intoZipPattern)) return std::nullopt;
  if (!text::contains(normalised, R"re(\bfolder\b)re")) {
    return "I can't make ZIP archives yet. I can put the files together in a folder instead: say which ones and "
           "what to call it. In Finder, Compress in the right-click menu makes the ZIP.";
  }
  return "I can't make ZIP archives yet. In Finder, right-click the folder and choose Compress: the ZIP appears "
         "next to it.";
}

}  // namespace ostrin::engine
