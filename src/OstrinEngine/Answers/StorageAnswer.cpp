#include "OstrinEngine/Answers/StorageAnswer.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Files/StorageOverview.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace ostrin::engine {
namespace {

using Category = StorageCategoryInfo;

std::uint64_t freeable(const Category& category) {
  return category.freeableBytes();
}

std::uint64_t kept(const Category& category) {
  return category.bytes - freeable(category);
}

std::string item(const Category& category, std::uint64_t bytes) {
  return category.title + " (" + fileSizeText(bytes) + ")";
}

// a, b and c: the "or" list with every " or " made " and ", titles included.
std::string list(const std::vector<std::string>& items) {
  return replacingAll(orList(items), " or ", " and ");
}

template <class Key>
std::vector<const Category*> ordered(std::vector<const Category*> categories, Key key) {
  std::stable_sort(categories.begin(), categories.end(),
                   [&](const Category* a, const Category* b) { return key(*a) > key(*b); });
  return categories;
}

std::vector<const Category*> all(const StorageOverview& overview) {
  std::vector<const Category*> categories;
  for (const auto& category : overview.categories) categories.push_back(&category);
  return categories;
}

std::string inAll(const StorageOverview& overview) {
  return "In all, " + fileSizeText(overview.volumeAvailable) + " of " + fileSizeText(overview.volumeTotal) +
         " is free.";
}

struct Topic {
  std::vector<std::string> keywords;
  std::string name;
  bool (*covers)(const Category&);
};

bool titled(const Category& category, std::string_view title) {
  return lowercased(category.title) == title;
}

const std::vector<Topic>& storageTopics() {
  static const std::vector<Topic> topics{
      {{"trash", "bin"}, "The Trash", [](const Category& c) { return c.id == "trash"; }},
      {{"xcode", "simulator", "simulators"}, "Xcode",
       [](const Category& c) {
         return c.id.find("xcode") != std::string::npos || c.id.starts_with("simulator") || c.id == "swiftpm_cache";
       }},
      {{"docker"}, "Docker", [](const Category& c) { return c.id.starts_with("docker"); }},
      {{"android", "emulator", "emulators"}, "Android's tools",
       [](const Category& c) { return c.id.starts_with("android") || c.id == "gradle_caches"; }},
      {{"installer", "installers", "dmg", "dmgs"}, "Old installers",
       [](const Category& c) { return c.id == "old_installers"; }},
      {{"cache", "caches"}, "Caches",
       [](const Category& c) { return c.safety == StorageSafety::regenerable && c.id.find("cache") != std::string::npos; }},
      {{"downloads"}, "Your Downloads", [](const Category& c) { return titled(c, "downloads"); }},
      {{"desktop"}, "Your Desktop", [](const Category& c) { return titled(c, "desktop"); }},
      {{"documents"}, "Your Documents", [](const Category& c) { return titled(c, "documents"); }},
  };
  return topics;
}

std::set<std::string> wordSet(std::string_view request) {
  const auto words = RequestWords::words(request);
  return {words.begin(), words.end()};
}

bool holdsAny(const std::set<std::string>& set, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return set.contains(std::string(word)); });
}

std::string roomAnswer(const StorageOverview& overview, std::string_view request);

std::string safeToFree(const StorageOverview& overview) {
  std::vector<const Category*> free;
  for (const Category* category : all(overview)) {
    if (freeable(*category) > 0) free.push_back(category);
  }
  free = ordered(free, freeable);
  if (free.empty()) {
    return "Nothing is safe to free right now: nothing Ostrin measured can go without a look first. " +
           roomAnswer(overview, "");
  }
  std::vector<std::string> items;
  for (std::size_t i = 0; i < std::min<std::size_t>(free.size(), 3); ++i) items.push_back(item(*free[i], freeable(*free[i])));
  std::string text = "You can safely free " + fileSizeText(overview.freeableBytes()) + " now: " + list(items);
  if (free.size() > 3) text += ", and " + std::to_string(free.size() - 3) + " more";
  return text + ". These are caches and build data that apps make again when they need them. " + inAll(overview);
}

std::optional<std::string> topicAnswer(const StorageOverview& overview, std::string_view request) {
  std::set<std::string> words = wordSet(request);
  for (const auto& word : std::set<std::string>(words)) {
    if (word.ends_with('s')) words.insert(word.substr(0, word.size() - 1));
  }
  const Topic* topic = nullptr;
  for (const auto& row : storageTopics()) {
    if (std::any_of(row.keywords.begin(), row.keywords.end(), [&](const auto& word) { return words.contains(word); })) {
      topic = &row;
      break;
    }
  }
  if (!topic) return std::nullopt;
  std::vector<const Category*> matched;
  std::vector<const Category*> sized;
  for (const Category* category : all(overview)) {
    if (!topic->covers(*category)) continue;
    matched.push_back(category);
    if (category->bytes > 0) sized.push_back(category);
  }
  const bool hasTrash = std::any_of(matched.begin(), matched.end(), [](const Category* c) { return c->id == "trash"; });
  if (hasTrash && sized.empty()) {
    if (overview.hasFullDiskAccess) return "The Trash is empty. " + inAll(overview);
    return std::string(
        "I can't see inside the Trash without Full Disk Access, so I don't know its size. To let me, open System "
        "Settings \u25B8 Privacy & Security \u25B8 Full Disk Access and turn on Ostrin. Emptying the Trash frees all of "
        "that space; I can do it for you, and I'll ask first.");
  }
  if (!sized.empty()) {
    std::uint64_t total = 0;
    std::uint64_t freeableTotal = 0;
    for (const Category* category : sized) {
      total += category->bytes;
      freeableTotal += freeable(*category);
    }
    const bool plural = topic->name.ends_with('s') && !topic->name.starts_with("Your");
    std::string text = topic->name + (plural ? " take " : " takes ") + fileSizeText(total);
    if (sized.size() == 1) {
      text += ".";
    } else {
      const auto byBytes = ordered(sized, [](const Category& c) { return c.bytes; });
      std::vector<std::string> items;
      for (std::size_t i = 0; i < std::min<std::size_t>(byBytes.size(), 4); ++i) {
        items.push_back(item(*byBytes[i], byBytes[i]->bytes));
      }
      text += ": " + list(items) + ".";
    }
    if (freeableTotal > 0) text += " " + fileSizeText(freeableTotal) + " of it is safe to free now.";
    return text + " " + inAll(overview);
  }
  if (topic->name == "The Trash") {
    return "I couldn't measure the Trash in this look at the disk, so I don't know its size. Emptying it frees all of "
           "that space; I can do it for you, and I'll ask first. " +
           inAll(overview);
  }
  const std::string inSentence =
      topic->name.starts_with("Your ") ? "your " + topic->name.substr(5) : lowercased(topic->name);
  return "I didn't measure " + inSentence + " in this look at the disk. " + inAll(overview);
}

std::string roomAnswer(const StorageOverview& overview, std::string_view request) {
  std::vector<const Category*> sized;
  for (const Category* category : all(overview)) {
    if (category->bytes > 0) sized.push_back(category);
  }
  sized = ordered(sized, [](const Category& c) { return c.bytes; });
  const std::vector<const Category*> top(sized.begin(), sized.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(sized.size(), 3)));
  const bool ownShown = std::any_of(overview.categories.begin(), overview.categories.end(), [](const Category& c) {
    const std::string title = lowercased(c.title);
    return title == "downloads" || title == "desktop" || title == "documents";
  });
  const auto words = wordSet(request);
  const bool full = words.contains("full");
  const bool whatAsk = RequestWords::hasWord(request, {"what", "what's", "whats", "which", "why", "break", "breakdown",
                                                       "eating", "using", "taking", "fills", "filling", "hogging", "show"});
  const bool freeAsk =
      RequestWords::hasWord(request, {"freed", "free up", "can be", "could", "clear*", "remov*", "delet*", "safe*"});
  const bool amountAsk = asksFreeSpaceAmount(request);
  const std::uint64_t freeableTotal = overview.freeableBytes();
  const std::uint64_t remainder = overview.remainderBytes();
  std::vector<std::string> topItems;
  for (const Category* category : top) topItems.push_back(item(*category, category->bytes));

  if ((full || (amountAsk && !freeAsk)) && !asksToFreeSpace(request) && !whatAsk) {
    const bool plenty = overview.volumeTotal != 0 && overview.volumeAvailable >= 20'000'000'000ULL &&
                        static_cast<double>(overview.volumeAvailable) / static_cast<double>(overview.volumeTotal) >= 0.1;
    const std::string available = fileSizeText(overview.volumeAvailable);
    const std::string total = fileSizeText(overview.volumeTotal);
    std::string text;
    const bool roomy = plenty || overview.volumeTotal == 0;
    if (!full && roomy) return "You have " + available + " free of " + total + ".";
    if (roomy) {
      text = "No, " + available + " of " + total + " is free.";
    } else {
      text = "Your disk is nearly full: " + available + " of " + total + " is free.";
    }
    if (!sized.empty()) {
      text += std::string(ownShown ? " The most room goes to " : " Apart from your own folders, the most room goes to ") +
              list(topItems) + ".";
    }
    if (!roomy && freeableTotal > 0) text += " " + fileSizeText(freeableTotal) + " of caches and build data is safe to free now.";
    return text;
  }

  std::string text = fileSizeText(overview.volumeAvailable) + " of " + fileSizeText(overview.volumeTotal) + " is free.";
  if (!top.empty()) text += " The most room goes to " + list(topItems) + ".";
  if (!ownShown) text += " Your own folders aren't in these figures: ask how big your Downloads, Desktop or Documents is.";
  std::vector<const Category*> keptList;
  for (const Category* category : all(overview)) {
    if (category->safety != StorageSafety::regenerable) continue;
    if ((!category->byItsOwnTool && category->readyBytes < category->bytes) ||
        (category->byItsOwnTool && category->bytes > 0)) {
      keptList.push_back(category);
    }
  }
  keptList = ordered(keptList, kept);
  std::string mostly;
  if (!keptList.empty()) {
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < std::min<std::size_t>(keptList.size(), 2); ++i) titles.push_back(keptList[i]->title);
    mostly = ", mostly " + list(titles) + ",";
  }
  const std::string keptReason = " is kept for now, because an app that is open is using it or only its own app may clear it.";
  if (freeableTotal == 0 && remainder > 0) {
    text += " " + fileSizeText(remainder) + " of caches and build data" + mostly + keptReason;
  } else if (freeableTotal > 0 && remainder == 0) {
    text += " " + fileSizeText(freeableTotal) + " of caches and build data is safe to free now.";
  } else if (freeableTotal > 0 && remainder > 0) {
    text += " " + fileSizeText(freeableTotal) + " of caches and build data is safe to free now; " +
            fileSizeText(remainder) + " more" + mostly + keptReason;
  }
  std::vector<const Category*> review;
  for (const Category* category : all(overview)) {
    if (category->safety != StorageSafety::reviewItems || category->bytes == 0) continue;
    if (std::any_of(top.begin(), top.end(), [&](const Category* t) { return t->id == category->id; })) continue;
    review.push_back(category);
  }
  review = ordered(review, [](const Category& c) { return c.bytes; });
  if (!review.empty()) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < std::min<std::size_t>(review.size(), 2); ++i) items.push_back(item(*review[i], review[i]->bytes));
    text += " Worth a look: " + list(items) + ".";
  } else if (std::any_of(top.begin(), top.end(), [](const Category* c) { return c->safety == StorageSafety::reviewItems; })) {
    text += " Those installers and backups are worth a look before anything goes.";
  }
  return text;
}

}  // namespace

std::string fileSizeText(std::uint64_t bytes) {
  const auto clamped = std::min<std::uint64_t>(bytes, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
  if (clamped == 0) return "Zero KB";
  if (clamped == 1) return "1 byte";
  if (clamped < 1000) return std::to_string(clamped) + " bytes";
  static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  static const int decimals[] = {0, 1, 2, 2, 2, 2};
  double value = static_cast<double>(clamped) / 1000;
  std::size_t unit = 0;
  while (true) {
    const double scale = std::pow(10.0, decimals[unit]);
    const double rounded = std::round(value * scale) / scale;
    if (rounded < 1000 || unit + 1 == std::size(units)) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.*f", decimals[unit], rounded);
      std::string number = buffer;
      if (number.find('.') != std::string::npos) {
        while (number.back() == '0') number.pop_back();
        if (number.back() == '.') number.pop_back();
      }
      return number + " " + units[unit];
    }
    value /= 1000;
    ++unit;
  }
}

std::string storageAnswer(const StorageOverview& overview, std::string_view request) {
  if (RequestWords::hasWord(request, {"safe", "safely"})) return safeToFree(overview);
  if (auto answer = topicAnswer(overview, request)) return *answer;
  return roomAnswer(overview, request);
}

bool asksToFreeSpace(std::string_view request) {
  const auto words = RequestWords::words(request);
  using Words = std::vector<std::string>;
  for (const Words& exact : {Words{"free", "space"}, Words{"free", "disk", "space"}, Words{"disk", "free", "space"},
                             Words{"free", "storage"}}) {
    if (words == exact) return false;
  }
  if (!words.empty()) {
    for (std::string_view first : {"what", "which", "how", "is", "are"}) {
      if (words.front() == first) return false;
    }
  }
  if (words.size() >= 2 && words[0] == "can" && words[1] == "i") return false;
  bool polite = false;
  if (!words.empty()) {
    for (std::string_view first : {"can", "could", "would", "will", "please", "pls"}) polite = polite || words.front() == first;
  }
  polite = polite || RequestWords::hasWord(request, {"can you", "could you", "would you", "will you", "please", "can u"});
  if (std::string_view(trimmingSpacesAndLineBreaks(request)).ends_with('?') && !polite) return false;
  return RequestWords::hasWord(request, {"free", "freeing", "clean*", "clear*", "delet*", "remov*", "empty", "wipe*",
                                         "get rid", "reclaim*", "purg*", "make room", "make space", "fre up", "free uo",
                                         "up some space", "up space", "more space", "some space back"});
}

bool asksFreeSpaceAmount(std::string_view request) {
  const auto words = wordSet(request);
  return holdsAny(words, {"space", "disk", "storage", "room", "drive"}) &&
         holdsAny(words, {"free", "left", "available", "remaining", "full", "much"}) &&
         !holdsAny(words, {"using", "taking", "fills", "filling", "what", "why"});
}

bool scanEverything(std::string_view request) {
  const auto words = wordSet(request);
  if (holdsAny(words, {"downloads", "desktop", "documents"})) return true;
  if (holdsAny(words, {"trash", "bin", "xcode", "simulator", "simulators", "docker", "android", "emulator", "emulators",
                       "installer", "installers", "cache", "caches", "dmg", "dmgs"})) {
    return false;
  }
  if (asksToFreeSpace(request) && !holdsAny(words, {"how", "much", "left", "remaining", "available"})) return true;
  return holdsAny(words, {"disk", "storage", "space", "drive", "ssd"}) &&
         holdsAny(words, {"using", "uses", "use", "used", "usage", "taking", "takes", "filling", "fills", "eating",
                          "hogging", "breakdown", "biggest", "largest", "most"});
}

}  // namespace ostrin::engine
