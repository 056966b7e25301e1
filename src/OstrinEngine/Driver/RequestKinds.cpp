#include "OstrinEngine/Driver/RequestKinds.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string_view>

namespace ostrin::engine {
namespace {

using WordSet = std::set<std::string, std::less<>>;
using Phrases = RequestWords::SplitPhrases;

template <std::size_t N>
WordSet wordSet(const std::array<std::string_view, N>& entries) {
  return WordSet(entries.begin(), entries.end());
}

template <std::size_t N>
Phrases phrases(const std::array<std::string_view, N>& entries) {
  return Phrases(std::vector<std::string>(entries.begin(), entries.end()));
}

// Word tables, each exactly as the readers of requests define it.

constexpr std::array<std::string_view, 31> macCommandVerbs{
    "hide",   "unhide", "mute",     "unmute",   "turn",   "switch", "set",    "change",  "keep",   "move", "delete",
    "remove", "enable", "disable",  "open",     "close",  "quit",   "lock",   "empty",   "increase", "decrease",
    "lower",  "raise",  "shrink",   "enlarge",  "magnify", "rename", "trash", "clear",   "dim",    "brighten"};
constexpr std::array<std::string_view, 15> macCommandLeadingWords{
    "please", "can", "could", "would", "will", "you", "u", "pls", "plz", "just", "now", "ok", "okay", "hey", "ostrin"};
constexpr std::array<std::string_view, 14> writingObjects{"poem", "story",  "letter", "message", "email",
                                                          "note", "essay",  "song",   "joke",    "haiku",
                                                          "speech", "toast", "caption", "list"};
constexpr std::array<std::string_view, 8> preparationExclusions{"file", "document", "doc",    "pdf",
                                                                "save", "folder",   "note",   "notes"};
constexpr std::array<std::string_view, 16> writingExclusions{
    "file",          "document", "doc",   "docx",      "pdf",       "txt",       "markdown", "word document",
    "save",          "saved",    "desktop", "documents", "downloads", "folder", "email",    "e mail"};
constexpr std::array<std::string_view, 2> noteWords{"note", "notes"};
constexpr std::array<std::string_view, 21> fileWords{
    "file",         "files",         "folder",      "folders",     "note",          "notes",      "document",
    "documents",    "doc",           "docs",        "pdf",         "pdfs",          "spreadsheet", "spreadsheets",
    "presentation", "presentations", "screenshot",  "screenshots", "download",      "downloads",  "desktop"};
constexpr std::array<std::string_view, 7> dataWords{"cache", "caches", "cached", "data", "history", "log", "logs"};
constexpr std::array<std::string_view, 22> notFolderWords{
    "cache",   "caches",  "cached",   "data",     "history", "log",      "logs",     "app",
    "apps",    "application", "applications", "program", "software", "reader", "viewer",  "editor",
    "computer", "pc",     "wallpaper", "background", "mode", "version"};
constexpr std::array<std::string_view, 21> removalStemTable{
    "delet*", "remov*", "wipe*", "wiping", "eras*",     "purg*",   "empty",   "empties",    "emptying", "clear", "clears",
    "clearing", "clean", "cleans", "cleaning", "cleanup", "trash", "get rid", "throw away", "throw out", "aside"};
constexpr std::array<std::string_view, 29> fileRequestFillers{
    "now",  "then",  "ok",     "okay", "and",   "please",   "also",   "can",   "could", "would",
    "will", "you",   "pls",    "just", "so",    "yes",      "great",  "thanks", "sure", "actually",
    "alright", "right", "fine", "i",   "want",  "to",       "need",   "d",     "like"};
constexpr std::array<std::string_view, 14> notFileChange{"wallpaper", "background", "email",     "send",     "attach",
                                                         "share",     "print",      "open",      "summarize", "summarise",
                                                         "read",      "zip",        "compress",  "unzip"};
constexpr std::array<std::string_view, 16> removalVerbs{"delete", "remove", "trash",   "bin",  "ditch", "toss",
                                                        "dump",   "chuck",  "junk",    "erase", "discard", "wipe",
                                                        "nuke",   "scrap",  "rm",      "throw"};
constexpr std::array<std::string_view, 27> organisingVerbs{
    "move",  "put",    "copy",   "duplicate", "rename", "organize", "organise", "sort",     "group",
    "file",  "gather", "collect", "stick",    "pop",    "shift",    "transfer", "drop",     "place",
    "backup", "back",  "store",  "mv",        "cp",     "shove",    "relocate", "arrange",  "tidy"};
constexpr std::array<std::string_view, 2> makingVerbs{"create", "make"};
constexpr std::array<std::string_view, 2> folderWords{"folder", "folders"};
constexpr std::array<std::string_view, 13> questionFillers{"please", "hey",      "ostrin", "so",    "ok",
                                                           "okay",   "um",       "quick",  "question", "can",
                                                           "could",  "would",    "you"};
constexpr std::array<std::string_view, 32> webAndActionVerbs{
    "search", "find",  "look",   "google", "browse", "open",   "visit",  "go",       "read",  "summarize", "summarise",
    "download", "send", "post",  "tell",   "email",  "share",  "submit", "upload",   "book",  "order",     "buy",
    "check",  "get",   "show",   "fetch",  "watch",  "play",   "subscribe", "sign",  "log",   "follow"};
constexpr std::array<std::string_view, 2> addressees{"me", "us"};
constexpr std::array<std::string_view, 58> questionAndChatWords{
    "what",  "whats",    "who",       "whos",      "how",      "hows",    "why",    "when",    "where",
    "which", "is",       "are",       "was",       "were",     "does",    "do",     "did",     "should",
    "explain", "define", "describe",  "convert",   "calculate", "translate", "plan", "suggest", "recommend",
    "brainstorm", "teach", "help",    "give",      "make",     "tell",    "i",      "im",      "that",
    "thats", "this",     "it",        "its",       "ok",       "okay",    "thanks", "lol",     "hmm",
    "yes",   "no",       "nice",      "cool",      "great",    "wow",     "sorry",  "hello",   "hi",
    "hey",   "write",    "list",      "compare"};
constexpr std::array<std::string_view, 10> diagnosisFillers{"please", "hey", "ostrin", "can", "could",
                                                            "would",  "you", "so",     "ok",  "okay"};
constexpr std::array<std::string_view, 39> commandVerbs{
    "turn",  "set",     "switch", "change", "make",  "increase", "decrease", "raise", "lower",  "mute",
    "unmute", "keep",   "let",    "stop",   "start", "put",      "empty",    "clean", "free",   "delete",
    "remove", "open",   "quit",   "close",  "kill",  "restart",  "reboot",   "shut",  "lock",   "sleep",
    "find",  "move",    "copy",   "write",  "email", "add",      "remind",   "buy",   "order"};
constexpr std::array<std::string_view, 4> networkWords{"network", "internet", "bandwidth", "uptime"};
constexpr std::array<std::string_view, 6> useWords{"using", "usage", "use", "uptime", "busy", "slow"};
constexpr std::array<std::string_view, 5> restartPhrases{"been on", "been running", "since i restarted",
                                                         "since restart", "last restart"};
constexpr std::array<std::string_view, 13> macWords{"mac",       "macs",    "macbook", "imac",   "computer",
                                                    "laptop",    "machine", "system",  "cpu",    "processor",
                                                    "it",        "everything", "apps"};
constexpr std::array<std::string_view, 5> heatPhrases{"overheat*", "running hot", "the fan", "my fan", "fans"};
constexpr std::array<std::string_view, 12> otherThings{"iphone", "ipad",   "phone",  "watch",   "airpods", "file",
                                                       "files",  "photo*", "video*", "website", "site",    "app store"};
constexpr std::array<std::string_view, 4> whyWords{"why", "what's using", "whats using", "check"};
constexpr std::array<std::string_view, 7> placeWords{"in", "on", "from", "inside", "within", "my", "our"};
constexpr std::array<std::string_view, 2> owners{"my", "our"};
constexpr std::array<std::string_view, 16> adviceWordTable{"best",      "better",  "should",     "tips",
                                                       "advice",    "learn",   "learning",   "improve",
                                                       "way to",    "ways to", "how to",     "how do i",
                                                       "how can i", "recommend*", "good idea", "worth it"};
constexpr std::array<std::string_view, 5> diskWords{"disk", "storage", "drive", "ssd", "space"};
constexpr std::array<std::string_view, 4> usageWords{"usage", "breakdown", "used", "use"};
constexpr std::array<std::string_view, 5> memoryWords{"memory", "ram", "cpu", "processor", "battery"};
constexpr std::array<std::string_view, 7> freeingOpeners{"free", "fre", "clear", "clean", "make", "reclaim", "get"};
constexpr std::array<std::string_view, 5> belongingsWords{"files", "file", "stuff", "documents", "folders"};
constexpr std::array<std::string_view, 5> wholeWords{"all", "every", "my", "entire", "whole"};
constexpr std::array<std::string_view, 9> macNames{"mac",       "macs",     "macbook*", "imac*",  "macintosh",
                                                   "computer",  "computers", "laptop",  "laptops"};
constexpr std::array<std::string_view, 22> otherDevicesAndClouds{
    "iphone*",     "ipad*",        "ipod*",         "apple watch*",  "phone",        "phones",
    "smartphone*", "android",      "tablet",        "tablets",       "camera",       "cameras",
    "sd card*",    "memory card*", "icloud",        "google drive",  "google photos", "google one",
    "dropbox",     "onedrive",     "cloud account*", "cloud storage"};
constexpr std::array<std::string_view, 20> thingsOnTheMac{
    "backup*", "software", "update*", "simulator*", "emulator*", "device*", "support", "studio",  "cache*",  "app",
    "apps",    "folder*",  "file",    "files",      "sync*",     "photo*",  "picture*", "video*", "librar*", "download*"};
constexpr std::array<std::string_view, 20> ownerWords{"a",     "an",    "the",   "my",   "your",  "our",     "his",
                                                      "her",   "their", "this",  "that", "these", "those",   "old",
                                                      "new",   "own",   "other", "work", "personal", "family"};
constexpr std::array<std::string_view, 16> freeingVerbs{"free",     "freeing",  "clean",    "cleaning",
                                                        "clear",    "clearing", "empty",    "emptying",
                                                        "declutter", "decluttering", "tidy", "tidying",
                                                        "purge",    "purging",  "wipe",     "wiping"};
constexpr std::array<std::string_view, 6> storageWords{"storage", "space", "memory", "capacity", "room", "full"};
constexpr std::array<std::string_view, 4> insideWords{"on", "in", "inside", "within"};
constexpr std::array<std::string_view, 6> beingWords{"is", "s", "are", "was", "keeps", "gets"};
constexpr std::array<std::string_view, 12> intensifiers{"almost", "nearly", "completely", "totally", "so",      "too",
                                                        "very",   "always", "already",    "getting", "running", "constantly"};
constexpr std::array<std::string_view, 3> fullnessWords{"full", "out", "low"};
constexpr std::array<std::string_view, 30> fileKindWords{
    "installer",    "installers",    "dmg",      "pkg",       "pdf",         "pdfs",         "photo",   "photos",
    "picture",      "pictures",      "image",    "images",    "video",       "videos",       "movie",   "movies",
    "song",         "songs",         "spreadsheet", "spreadsheets", "presentation", "presentations", "document",
    "documents",    "doc",           "docs",     "zip",       "zips",        "screenshot",   "screenshots"};
// In the order given; five entries stand in it twice.
constexpr std::array<std::string_view, 163> personalAndMacWords{
    "my",          "mine",        "me",          "this mac",     "mac",         "macs",        "macbook*",
    "imac*",       "macos",       "computer*",   "laptop*",      "screen*",     "file*",       "folder*",
    "document*",   "desktop",     "download*",   "disk*",        "drive*",      "storage",     "space",
    "gb",          "mb",          "tb",          "app",          "apps",        "application*", "setting*",
    "preference*", "photo*",      "picture*",    "image*",       "video*",      "movie*",      "music",
    "song*",       "playlist*",   "ostrin",      "calendar*",    "meeting*",    "event*",      "appointment*",
    "reminder*",   "remind",      "email*",      "e mail",       "mail",        "inbox",       "message*",
    "text",        "texts",       "note",        "notes",        "contact*",    "wifi",        "wi fi",
    "bluetooth",   "battery",     "volume",      "brightness",   "dark mode",   "wallpaper",   "trash",
    "install*",    "uninstall*",  "update*",     "backup*",      "back up",     "icloud",      "password*",
    "printer*",    "keyboard*",   "mouse",       "trackpad",     "shortcut*",   "spotlight",   "finder",
    "safari",      "dock",        "menu bar",    "window*",      "tab",         "tabs",        "receipt*",
    "invoice*",    "expense*",    "routine*",    "schedule*",    "every day",   "every morning", "every week",
    "here",        "this",        "these",       "that",         "those",       "it",          "them",
    "memory",      "ram",         "cpu",         "processor*",   "gpu",         "battery",     "batteries",
    "charge",      "charging",    "fan",         "fans",         "temperature", "overheat*",   "slow",
    "slower",      "lag*",        "freez*",      "crash*",       "running",     "version",     "uptime",
    "network",     "internet",    "online",      "connection",   "connected",   "bandwidth",   "ip",
    "process",     "processes",   "activity monitor", "volume",  "sound",       "audio",       "speaker*",
    "microphone",  "camera",      "display*",    "monitor",      "resolution",  "notification*", "login",
    "startup",     "start up",    "shut down",   "shutdown",     "restart",     "sleep",       "dark mode",
    "light mode",  "airplay",     "airdrop",     "printer",      "trash",       "storage",     "clean",
    "cleanup",     "clean up",    "free up",     "delete",       "remove",      "open",        "close",
    "quit",        "launch"};

// Regular expressions, searched in the lowercased first line.

const TextPattern& howToPattern() {
  static const TextPattern pattern(
      R"(^(?:(?:please\s+)?(?:tell\s+me\s+|explain\s+)?how\s+(?:do|can|could|should|would|might)\s+(?:i|you|we|one|someone)\b|how\s+to\b|what(?:'s| is) the (?:way|shortcut) to\b))");
  return pattern;
}

const TextPattern& preparationPattern() {
  static const TextPattern pattern(
      R"(\bhelp\s+me\s+(?:get\s+ready|prepare|prep|practi[sc]e|plan|think|figure|decide|study|revise)\b)");
  return pattern;
}

const TextPattern& writingPattern() {
  static const TextPattern pattern(
      R"(^(?:(?:please|can you|could you|would you)\s+)?(?:help\s+me\s+(?:write|draft|with)|write(?:\s+me)?|draft(?:\s+me)?|compose|come\s+up\s+with|give\s+me|make\s+me|make|create|put\s+together|prepare)\s+(?:a|an|some|the|my)?\s*(?:short\s+|quick\s+|nice\s+|funny\s+|formal\s+|polite\s+|little\s+)?(?:poem|haiku|limerick|story|stories|message|thank[- ]you(?:\s+(?:message|card|text))?|letter|cover\s+letter|speech|toast|caption|bio|tweet|post|paragraph|essay|slogan|tagline|headline|intro|introduction|apology|invitation|riddle|song|lyrics|rhyme|greeting|birthday\s+(?:message|card|wish(?:es)?)|wedding\s+speech|blurb|pitch|summary\s+of|to[- ]?do\s+list|checklist|packing\s+list|shopping\s+list|list\s+of|itinerary|plan\s+for|meal\s+plan|workout\s+plan)\b)");
  return pattern;
}

const TextPattern& thankYouNotePattern() {
  static const TextPattern pattern(R"(\bthank[- ]?you\s+notes?\b|\bthanks\s+notes?\b)");
  return pattern;
}

const TextPattern& fileNamePattern() {
  static const TextPattern pattern(R"(\b[\w-]+\.[a-z0-9]{2,5}\b)");
  return pattern;
}

const TextPattern& creativePiecePattern() {
  static const TextPattern pattern(
      R"(^(?:an?\s+|some\s+)?(?:short\s+|little\s+|quick\s+|funny\s+|nice\s+|silly\s+)?(?:[\w'-]+\s+){0,2}(?:poem|haiku|limerick|story|speech|toast|thank[- ]?you(?:\s+(?:note|message|card|text))?|thanks\s+note|birthday\s+(?:message|card|wish(?:es)?|poem)|cover(?:ing)?\s+letter|bio|caption|tweet|slogan|tagline|riddle|rhyme|lyrics|wedding\s+speech|leaving\s+card\s+message)(?:\s+(?:about|for|on|to)\s+.+)?$)");
  return pattern;
}

const TextPattern& findOutPattern() {
  static const TextPattern pattern(
      R"(^(?:(?:please|hey|ostrin|can|could|would|will|you|so|ok|okay),?\s+)*(?:find out|figure out|work out|tell me|let me know|explain|diagnose)\s+)");
  return pattern;
}

std::string lowercasedFirstLine(std::string_view request) {
  return lowercased(RequestWords::firstLine(request));
}

bool found(const Phrases& table, const std::vector<std::string>& words) {
  return !RequestWords::matches(table, words).empty();
}

bool found(const Phrases& table, std::string_view text) {
  return found(table, RequestWords::words(text));
}

bool anyIn(const std::vector<std::string>& words, const WordSet& set) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) { return set.contains(word); });
}

bool contains(const std::vector<std::string>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The name without its extension: the part before its last "." when that
// "." is neither the first nor the last character.
std::string_view withoutExtension(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return name;
  return name.substr(0, dot);
}

// The leading words of a name up to its first word shorter than three
// characters or made only of digits, at most three.
std::vector<std::string> headOf(const std::vector<std::string>& nameWords) {
  std::vector<std::string> head;
  for (const auto& word : nameWords) {
    const bool digitsOnly = std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (characterCount(word) < 3 || digitsOnly || head.size() == 3) break;
    head.push_back(word);
  }
  return head;
}

std::string rootNameOf(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string joinedWithSpaces(const std::vector<std::string>& words) {
  std::string out = " ";
  for (const auto& word : words) out += word + " ";
  return out;
}

// The word before position `start`, walking back over owners and possessives
// as the storage subject test does; none when every word before is passed over.
std::optional<std::size_t> wordBeforeOwners(const std::vector<std::string>& words, std::size_t start) {
  static const WordSet ownerSet = wordSet(ownerWords);
  bool passedOtherWord = false;
  std::size_t index = start;
  while (index > 0) {
    const std::size_t before = index - 1;
    const std::string& word = words[before];
    if (ownerSet.contains(word)) {
      index = before;
    } else if (word == "s") {
      index = before > 0 ? before - 1 : 0;
    } else if (!passedOtherWord && before > 0 && ownerSet.contains(words[before - 1])) {
      passedOtherWord = true;
      index = before;
    } else {
      return before;
    }
  }
  return std::nullopt;
}

bool isStorageSubject(const std::vector<std::string>& words, RequestWords::WordRange place) {
  static const Phrases thingsOnMac = phrases(thingsOnTheMac);
  static const WordSet inside = wordSet(insideWords);
  static const WordSet storage = wordSet(storageWords);
  static const WordSet freeing = wordSet(freeingVerbs);
  static const WordSet being = wordSet(beingWords);
  static const WordSet intense = wordSet(intensifiers);
  static const WordSet fullness = wordSet(fullnessWords);
  const auto [start, end] = place;
  if (end < words.size() && found(thingsOnMac, std::vector<std::string>{words[end]})) return false;
  if (const auto before = wordBeforeOwners(words, start)) {
    const std::string& word = words[*before];
    if (inside.contains(word) || freeing.contains(word)) return true;
    if (word == "of" && *before > 0 && storage.contains(words[*before - 1])) return true;
    if (word == "up" && *before > 0 && freeing.contains(words[*before - 1])) return true;
  }
  std::size_t after = end;
  if (after < words.size() && words[after] == "s") ++after;
  if (after >= words.size()) return false;
  if (storage.contains(words[after])) return true;
  if (!being.contains(words[after])) return false;
  ++after;
  while (after < words.size() && intense.contains(words[after])) ++after;
  return after < words.size() && fullness.contains(words[after]);
}

}  // namespace

bool isMacCommand(std::string_view request) {
  static const WordSet leading = wordSet(macCommandLeadingWords);
  static const WordSet verbs = wordSet(macCommandVerbs);
  static const WordSet objects = wordSet(writingObjects);
  const auto words = RequestWords::words(request);
  auto first = std::find_if(words.begin(), words.end(), [](const std::string& word) { return !leading.contains(word); });
  if (first == words.end() || !verbs.contains(*first)) return false;
  return !anyIn(words, objects);
}

bool isPreparationHelp(std::string_view request) {
  static const Phrases exclusions = phrases(preparationExclusions);
  if (!preparationPattern().find(lowercasedFirstLine(request))) return false;
  return !found(exclusions, request);
}

bool isHowToQuestion(std::string_view request) {
  return howToPattern().find(lowercasedFirstLine(request)).has_value();
}

bool isWritingRequest(std::string_view request) {
  static const Phrases exclusions = phrases(writingExclusions);
  static const Phrases notes = phrases(noteWords);
  const std::string line = lowercasedFirstLine(request);
  if (!writingPattern().find(line)) return false;
  const auto words = RequestWords::words(request);
  if (found(exclusions, words)) return false;
  return thankYouNotePattern().find(line) || !found(notes, words);
}

bool isShortCreativePiece(std::string_view request) {
  std::string_view line;
  const std::string lower = lowercasedFirstLine(request);
  line = lower;
  const auto first = line.find_first_not_of(" ?!.");
  line = first == std::string_view::npos ? std::string_view() : line.substr(first);
  line = line.substr(0, line.find_last_not_of(" ?!.") + 1);
  if (RequestWords::words(line).size() > 10 || fileNamePattern().find(line)) return false;
  return creativePiecePattern().find(line).has_value();
}

std::vector<FileNameHead> fileNameHeads(const std::vector<std::string>& words,
                                        const std::vector<std::string>& fileNames) {
  std::vector<FileNameHead> heads;
  for (const auto& name : fileNames) {
    auto nameWords = RequestWords::words(withoutExtension(name));
    const auto head = headOf(nameWords);
    if (head.size() < 2 || words.size() < head.size()) continue;
    if (!std::equal(head.begin(), head.end(), words.begin())) continue;
    heads.push_back(FileNameHead{std::move(nameWords), head.size()});
  }
  return heads;
}

bool isFileName(std::string_view text, const std::vector<std::string>& fileNames) {
  static const WordSet forFiles = wordSet(fileWords);
  const auto words = RequestWords::words(text);
  if (words.empty() || words.size() > 6) return false;
  std::size_t joinedLength = 0;
  for (const auto& word : words) joinedLength += characterCount(word);
  if (joinedLength <= 1) return false;
  if (exactFileName(text, fileNames)) return true;
  for (const auto& head : fileNameHeads(words, fileNames)) {
    const bool rest = std::all_of(words.begin() + static_cast<std::ptrdiff_t>(head.count), words.end(),
                                  [&](const std::string& word) { return contains(head.words, word) || forFiles.contains(word); });
    if (rest) return true;
  }
  return false;
}

std::optional<std::string> exactFileName(std::string_view text, const std::vector<std::string>& fileNames) {
  const auto words = RequestWords::words(text);
  for (const auto& name : fileNames) {
    if (RequestWords::words(withoutExtension(name)) == words) return name;
  }
  return std::nullopt;
}

std::optional<bool> removalReading(std::string_view request) {
  static const WordSet fillers = wordSet(fileRequestFillers);
  static const WordSet notChanges = wordSet(notFileChange);
  static const WordSet removals = wordSet(removalVerbs);
  static const WordSet organising = wordSet(organisingVerbs);
  static const WordSet making = wordSet(makingVerbs);
  static const WordSet folders = wordSet(folderWords);
  auto words = RequestWords::words(RequestWords::firstLine(request));
  std::size_t first = 0;
  while (words.size() - first >= 2 && fillers.contains(words[first])) ++first;
  words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(first));
  if (words.empty() || anyIn(words, notChanges)) return std::nullopt;
  if (removals.contains(words[0])) return true;
  if (words[0] == "get" && words.size() > 1 && words[1] == "rid") return true;
  if (organising.contains(words[0])) return false;
  if (making.contains(words[0]) && anyIn(words, folders) && anyIn(words, organising)) return false;
  return std::nullopt;
}

bool isQuestionLike(std::string_view request) {
  static const WordSet fillers = wordSet(questionFillers);
  static const WordSet actions = wordSet(webAndActionVerbs);
  static const WordSet toWhom = wordSet(addressees);
  static const WordSet asking = wordSet(questionAndChatWords);
  const std::string line = RequestWords::firstLine(request);
  const auto all = RequestWords::words(line);
  std::size_t first = 0;
  while (first < all.size() && fillers.contains(all[first]) && all.size() - first > 1) ++first;
  if (first == all.size()) return true;
  const std::string& word = all[first];
  if (actions.contains(word)) {
    const bool tellsMe = word == "tell" && first + 1 < all.size() && toWhom.contains(all[first + 1]);
    if (!tellsMe) return false;
  }
  if (asking.contains(word)) return true;
  if (all.size() - first == 1) return true;
  if (line.ends_with('?')) return true;
  return all.back() == "explained";
}

bool isMacDiagnosis(std::string_view request, const RequestReaders& readers) {
  static const WordSet fillers = wordSet(diagnosisFillers);
  static const WordSet commands = wordSet(commandVerbs);
  static const WordSet network = wordSet(networkWords);
  static const WordSet use = wordSet(useWords);
  static const WordSet mac = wordSet(macWords);
  static const Phrases restart = phrases(restartPhrases);
  static const Phrases heat = phrases(heatPhrases);
  static const Phrases others = phrases(otherThings);
  static const Phrases why = phrases(whyWords);
  std::string line = lowercasedFirstLine(request);
  if (const auto match = findOutPattern().find(line)) {
    const auto whole = *match->group(0);
    line.erase(whole.start, whole.end - whole.start);
  }
  const auto words = RequestWords::words(line);
  const auto other = std::find_if(words.begin(), words.end(), [](const std::string& word) { return !fillers.contains(word); });
  if (other == words.end() || commands.contains(*other)) return false;
  const auto requestWords = RequestWords::words(request);
  const auto topic = readers.macTopic(request);
  if (topic == MacStateQuestion::none) {
    const bool networkUse = anyIn(words, network) && anyIn(words, use);
    const bool restarted = found(restart, requestWords) && contains(words, "mac");
    if (!networkUse && !restarted) return false;
  } else if (topic == MacStateQuestion::slow || topic == MacStateQuestion::heat || topic == MacStateQuestion::fan) {
    if (!anyIn(words, mac) && !found(heat, requestWords)) return false;
  }
  if (found(others, requestWords)) return false;
  if (isQuestionLike(request)) return true;
  if (words.size() > 4 && !found(why, requestWords) && topic != MacStateQuestion::keepAwake) {
    return readers.asksAboutPastHealth(request);
  }
  return true;
}

bool clearsRootFolder(std::string_view request, const Scope& scope, const std::vector<std::string>& phrasesGiven) {
  static const WordSet data = wordSet(dataWords);
  if (!RequestWords::hasCommandWord(request, removalStems())) return false;
  const auto words = RequestWords::words(request);
  std::vector<bool> marked(words.size(), false);
  for (const auto& [start, end] : RequestWords::matches(phrasesGiven, words)) {
    for (std::size_t i = start; i < end; ++i) marked[i] = true;
  }
  for (const auto& root : scope.roots) {
    for (const auto& [start, end] : RequestWords::matches({rootNameOf(root)}, words)) {
      if (std::all_of(marked.begin() + static_cast<std::ptrdiff_t>(start),
                      marked.begin() + static_cast<std::ptrdiff_t>(end), [](bool covered) { return covered; }))
        continue;
      if (end >= words.size() || !data.contains(words[end])) return true;
    }
  }
  return false;
}

bool pointsAtFiles(std::string_view request, const Scope& scope, const std::vector<std::string>& fileNames) {
  static const WordSet notFolders = wordSet(notFolderWords);
  static const WordSet places = wordSet(placeWords);
  static const WordSet forFiles = wordSet(fileWords);
  static const WordSet ourWords = wordSet(owners);
  const auto words = RequestWords::words(request);
  for (const auto& root : scope.roots) {
    for (const auto& [start, end] : RequestWords::matches({rootNameOf(root)}, words)) {
      if (end < words.size() && notFolders.contains(words[end])) continue;
      std::size_t index = start;
      while (index > 0 && words[index - 1] == "the") --index;
      if (index > 0 && places.contains(words[index - 1])) return true;
    }
  }
  const std::string lowerRequest = lowercased(request);
  for (const auto& name : fileNames) {
    if (name.find('.') == std::string::npos) continue;
    if (lowerRequest.find(lowercased(name)) != std::string::npos &&
        !RequestWords::matches({name}, words).empty())
      return true;
  }
  const std::string joined = joinedWithSpaces(words);
  for (const auto& name : fileNames) {
    const auto head = headOf(RequestWords::words(withoutExtension(name)));
    if (head.size() >= 2 && joined.find(joinedWithSpaces(head)) != std::string::npos) return true;
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!ourWords.contains(words[i])) continue;
    for (std::size_t j = i; j < std::min(i + 3, words.size()); ++j) {
      if (!forFiles.contains(words[j])) continue;
      if (j + 1 >= words.size() || !notFolders.contains(words[j + 1])) return true;
      break;
    }
  }
  return false;
}

bool isWebQuestion(std::string_view request, const RequestReaders& readers) {
  static const Phrases personal = phrases(personalAndMacWords);
  static const Phrases advice = phrases(adviceWordTable);
  if (!isQuestionLike(request)) return false;
  if (readers.mentionsWeb(request) || readers.asksAboutNow(request)) return false;
  if (!readers.webAddresses(request).empty()) return false;
  const auto words = RequestWords::words(request);
  if (found(personal, words)) return false;
  if (std::any_of(words.begin(), words.end(), [](const std::string& word) { return isFileKindWord(word); }))
    return false;
  if (readers.notUnderstood(request)) return false;
  const auto needed = readers.sourcesNeeded(request);
  if (std::find(needed.begin(), needed.end(), WebSource::openWeb) != needed.end()) return true;
  if (!needed.empty() && needed.front() == WebSource::facts) {
    return found(advice, words) || isHowToQuestion(request);
  }
  return false;
}

bool isStorageQuestion(std::string_view request, const RequestReaders& readers) {
  static const WordSet disk = wordSet(diskWords);
  static const WordSet usage = wordSet(usageWords);
  static const WordSet memory = wordSet(memoryWords);
  static const WordSet openers = wordSet(freeingOpeners);
  const auto words = RequestWords::words(request);
  const bool aboutDisk = anyIn(words, disk);
  const bool aboutUse = anyIn(words, usage) && !anyIn(words, memory);
  const bool goesOn = !words.empty() && openers.contains(words.front())
                          ? aboutDisk && (aboutUse || contains(words, "space"))
                          : aboutDisk && aboutUse;
  return goesOn && !readers.asksAboutDiskActivity(request);
}

bool namesEverything(std::string_view request) {
  static const WordSet belongings = wordSet(belongingsWords);
  static const WordSet whole = wordSet(wholeWords);
  const auto words = RequestWords::words(request);
  return contains(words, "everything") || (anyIn(words, belongings) && anyIn(words, whole));
}

bool namesMyFileKind(std::string_view request) {
  const auto words = RequestWords::words(request);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] != "my") continue;
    for (std::size_t j = i; j < std::min(i + 3, words.size()); ++j) {
      if (isFileKindWord(words[j])) return true;
    }
  }
  return false;
}

bool isOtherDeviceStorage(std::string_view request) {
  static const Phrases macs = phrases(macNames);
  static const Phrases devices = phrases(otherDevicesAndClouds);
  const auto words = RequestWords::words(request);
  if (found(macs, words)) return false;
  for (const auto& place : RequestWords::matches(devices, words)) {
    if (isStorageSubject(words, place)) return true;
  }
  return false;
}

const std::vector<std::string>& removalStems() {
  static const std::vector<std::string> table(removalStemTable.begin(), removalStemTable.end());
  return table;
}

const std::vector<std::string>& adviceWords() {
  static const std::vector<std::string> table(adviceWordTable.begin(), adviceWordTable.end());
  return table;
}

bool isFileKindWord(std::string_view word) {
  static const WordSet kinds = wordSet(fileKindWords);
  return kinds.contains(word);
}

}  // namespace ostrin::engine
