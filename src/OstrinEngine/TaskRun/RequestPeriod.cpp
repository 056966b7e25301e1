#include "OstrinEngine/TaskRun/RequestPeriod.hpp"

#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinEngine/Reader/ReaderWords.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Language/WordForms.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace ostrin::engine {
namespace {

// The month (1 to 12) a key names, full or short; May has no short form.
std::optional<int> monthOf(std::string_view key) {
  static const std::array<std::pair<std::string_view, int>, 12> shortForms{{
      {"jan", 1}, {"feb", 2}, {"mar", 3}, {"apr", 4}, {"jun", 6}, {"jul", 7},
      {"aug", 8}, {"sep", 9}, {"sept", 9}, {"oct", 10}, {"nov", 11}, {"dec", 12},
  }};
  const auto& names = monthNames();
  for (std::size_t index = 0; index < names.size(); ++index)
    if (lowercased(names[index]) == key) return static_cast<int>(index) + 1;
  for (const auto& [form, month] : shortForms)
    if (form == key) return month;
  return std::nullopt;
}

// "may" is a month only at the end or before the words of spending.
bool readsAsMay(const std::vector<Word>& words, std::size_t index) {
  if (index + 1 == words.size()) return true;
  static constexpr std::array<std::string_view, 7> spending{"receipts", "receipt", "expenses", "invoices",
                                                            "invoice",  "spending", "bills"};
  const std::string& next = words[index + 1].lower;
  return std::find(spending.begin(), spending.end(), next) != spending.end();
}

std::optional<FileSelection::DateLimit> namedMonth(const std::vector<Word>& words, Date now,
                                                   const Calendar& calendar) {
  const auto current = calendar.yearMonth(now);
  for (std::size_t index = 0; index < words.size(); ++index) {
    const std::string key = replacingAll(words[index].lower, "'s", "");
    const auto month = monthOf(key);
    if (!month) continue;
    if (key == "may" && !readsAsMay(words, index)) continue;
    if (!current) continue;
    // The current month names this year's; a later one names last year's.
    const int year = current->year - (*month > current->month ? 1 : 0);
    const auto start = calendar.date(year, *month, 1);
    if (!start) continue;
    const auto end = calendar.adding(Calendar::Unit::month, 1, *start);
    if (!end) continue;
    return FileSelection::DateLimit{start, end, FileSelection::DateField::changed, words[index].text};
  }
  return std::nullopt;
}

}  // namespace

std::optional<FileSelection::DateLimit> requestPeriod(std::string_view text, Date now, const Calendar& calendar) {
  const std::vector<Word> words = ReaderWords::textTokens(text);
  if (words.empty()) return std::nullopt;
  if (auto month = namedMonth(words, now, calendar)) return month;
  // Only the moment and the calendar of this reader matter to time words.
  const Reader reader = makeReader(Scope("/", {}, {}, "/"), {}, {}, now, calendar);
  const std::vector<std::string> lower = ReaderWords::lowerForms(words);
  for (std::size_t index = 0; index < words.size(); ++index) {
    if (words[index].isFileName) continue;
    if (auto found = ReaderWords::timeWords(words, lower, index, reader)) return std::move(found->first);
  }
  return std::nullopt;
}

}  // namespace ostrin::engine
