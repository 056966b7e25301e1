#include "OstrinEngine/TaskRun/ChangeWording.hpp"

#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <set>

namespace ostrin::engine {

std::string changesSentence(const std::vector<Change>& changes) {
  if (changes.empty()) return {};
  std::string sentence;
  for (std::size_t i = 0; i < std::min<std::size_t>(changes.size(), 3); ++i) {
    if (i > 0) sentence += ". ";
    sentence += changes[i].summary;
  }
  if (changes.size() > 3) sentence += ", and " + std::to_string(changes.size() - 3) + " more";
  return sentence + ".";
}

std::int64_t changeCount(Change::Kind kind, const std::vector<Change>& changes) {
  return std::count_if(changes.begin(), changes.end(), [&](const Change& change) { return change.kind == kind; });
}

std::string wholeNumberText(std::int64_t number, const Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const auto formatted = icu::number::NumberFormatter::withLocale(icu::Locale(locale.identifier.c_str()))
                             .formatInt(number, status);
  const icu::UnicodeString text = formatted.toString(status);
  if (U_FAILURE(status)) return std::to_string(number);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string itemCountText(std::int64_t number, const Locale& locale) {
  if (number == 1) return "1 item";
  return wholeNumberText(number, locale) + " items";
}

std::string destinationPhrase(const std::vector<Change>& changes) {
  std::set<std::string> folders;
  for (const auto& change : changes) folders.insert(parentPath(change.path));
  if (folders.size() != 1) return {};
  const std::string& folder = *folders.begin();
  if (folder.empty() || folder == "/") return {};
  const std::string name = ScopePlaces::lastComponentOf(folder);
  if (name == "Desktop") return " to your Desktop";
  return " to " + name;
}

}  // namespace ostrin::engine
