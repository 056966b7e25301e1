#include "OstrinEngine/Research/ResearchBrief.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Research/QuoteChooser.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Language/WhenWords.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

namespace ostrin::engine::ResearchBrief {
namespace {

constexpr std::array<std::string_view, 23> eventWords{
    "founded",  "established", "built",     "born",      "died",      "began",   "begun",   "started",
    "ended",    "opened",      "closed",    "released",  "launched",  "introduced", "invented", "discovered",
    "published", "signed",     "completed", "created",   "formed",    "first",   "announced"};

constexpr std::array<std::string_view, 39> contextStopWords{
    "about", "around", "approximately", "roughly", "nearly", "almost", "least", "most",   "than",  "more",
    "less",  "over",   "under",         "each",    "every",  "their",  "there", "they",   "this",  "that",
    "these", "those",  "with",          "from",    "into",   "which",  "were",  "have",   "been",  "also",
    "some",  "after",  "before",        "until",   "since",  "during", "while", "only",   "just"};

constexpr std::array<std::string_view, 4> eraWords{"bce", "bc", "ce", "ad"};

const std::string everyLineNote =
    "Every line under the question is a sentence copied word for word from the source marked beside it, and found "
    "there by Ostrin. No sentence is Ostrin's own.";

template <std::size_t N>
bool inList(const std::array<std::string_view, N>& list, std::string_view word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

const TextPattern& measurePattern() {
  static const TextPattern pattern(
      R"((?<currency>US\$|[$£€¥])?\s?(?<number>\d{1,3}(?:,\d{3})+(?:\.\d+)?|\d+(?:\.\d+)?)(?:\s?(?<unit>%|per ?cent\b|°\s?[CF]\b|km\b|kilomet(?:re|er)s?\b|miles?\b|metres?\b|meters?\b|kg\b|kilograms?\b|tonnes?\b|tons?\b|years?\b|months?\b|days?\b|hours?\b|kWh\b|MWh\b|GWh\b|kW\b|MW\b|GW\b|watts?\b|billion\b|million\b|thousand\b|people\b|inhabitants\b|BCE\b|BC\b|CE\b|AD\b))?)");
  return pattern;
}

std::string partPhrase(WebText::Part part) {
  switch (part) {
    case WebText::Part::opening: return "the article's opening";
    case WebText::Part::entry: return "its entry";
    case WebText::Part::page: return "the whole page";
  }
  return "the whole page";
}

std::int64_t markOf(const Evidence& evidence, const std::vector<Source>& sources) {
  for (const Source& source : sources)
    if (source.address == evidence.address) return source.mark;
  return 0;
}

std::string curlyQuoted(const std::string& text) { return "\u201C" + text + "\u201D"; }

std::optional<double> decimalOf(const std::string& written) {
  if (written.empty()) return std::nullopt;
  double value = 0;
  int used = 0;
  if (std::sscanf(written.c_str(), "%lf%n", &value, &used) != 1 || used != static_cast<int>(written.size()))
    return std::nullopt;
  return value;
}

// A sum of money followed by a scale word counts in units of the currency:
// "$5 million" is five million dollars, never 5.
double scaleOf(std::string_view word) {
  if (word == "thousand") return 1e3;
  if (word == "million") return 1e6;
  if (word == "billion") return 1e9;
  return 1;
}

bool allDigits(const std::string& word) {
  return std::all_of(word.begin(), word.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

std::optional<Date> readInstant(std::string_view read) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  const std::string text(read);
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) !=
      6)
    return std::nullopt;
  std::string_view rest = read.substr(static_cast<std::size_t>(used));
  if (!rest.empty() && rest.front() == '.') {
    rest.remove_prefix(1);
    while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') rest.remove_prefix(1);
  }
  int offsetMinutes = 0;
  if (rest == "Z") {
    offsetMinutes = 0;
  } else if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':') {
    int hours = 0, minutes = 0;
    if (std::sscanf(std::string(rest.substr(1)).c_str(), "%2d:%2d", &hours, &minutes) != 2) return std::nullopt;
    offsetMinutes = (rest[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
  } else {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  return std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute - offsetMinutes} +
         std::chrono::seconds{second};
}

std::vector<Evidence> ofTopic(const std::vector<Evidence>& evidence, const std::string& topic) {
  std::vector<Evidence> kept;
  for (const Evidence& quote : evidence)
    if (quote.topic == topic) kept.push_back(quote);
  return kept;
}

std::vector<std::string> bulletItems(const DocumentOutline& outline) {
  std::vector<std::string> items;
  for (const auto& block : outline.blocks)
    if (block.kind == DocumentOutline::Block::Kind::bullets) items.insert(items.end(), block.items.begin(), block.items.end());
  return items;
}

}  // namespace

std::vector<Source> sources(const std::vector<Evidence>& evidence) {
  std::vector<Source> listed;
  for (const Evidence& quote : evidence) {
    const bool known = std::any_of(listed.begin(), listed.end(),
                                   [&](const Source& source) { return source.address == quote.address; });
    if (known) continue;
    listed.push_back(Source{static_cast<std::int64_t>(listed.size()) + 1, quote.title, quote.address, quote.publisher,
                            quote.part, quote.read});
  }
  return listed;
}

std::string quoteLine(const Evidence& evidence, const std::vector<Source>& sources) {
  return curlyQuoted(evidence.quote) + " \u2013 " + evidence.title + " [" + std::to_string(markOf(evidence, sources)) +
         "]";
}

std::string sourceLine(const Source& source, const Locale& locale) {
  std::string title = source.title;
  if (!(title.ends_with('.') || title.ends_with('?') || title.ends_with('!'))) title += ".";
  return "[" + std::to_string(source.mark) + "] " + title + " " + source.publisher + ", " + partPhrase(source.part) +
         ": " + source.address + ". Read " + readTime(source.read, locale, LookUp::currentTimeZone()) + ".";
}

std::string readTime(std::string_view read, const Locale& locale, const TimeZone& zone) {
  const auto instant = readInstant(read);
  if (!instant) return std::string(read);
  const WhenWords words{zone, locale.inEnglish()};
  return words.dayMonthYear(*instant) + ", " + words.time(*instant);
}

std::string normalizedUnit(std::string_view unit) {
  std::string bare;
  for (const char c : unit)
    if (c != ' ') bare += c;
  if (bare == "%" || bare == "percent") return "%";
  if (bare.starts_with("\u00B0")) return bare;
  if (bare == "km" || bare == "kilometre" || bare == "kilometres" || bare == "kilometer" || bare == "kilometers")
    return "km";
  if (bare == "mile" || bare == "miles") return "mile";
  if (bare == "metre" || bare == "metres" || bare == "meter" || bare == "meters") return "m";
  if (bare == "kg" || bare == "kilogram" || bare == "kilograms") return "kg";
  if (bare == "tonne" || bare == "tonnes" || bare == "ton" || bare == "tons") return "tonne";
  if (bare == "year" || bare == "years") return "years";
  if (bare == "month" || bare == "months") return "months";
  if (bare == "day" || bare == "days") return "days";
  if (bare == "hour" || bare == "hours") return "hours";
  if (bare == "watt" || bare == "watts") return "w";
  return std::string(unit);
}

std::vector<Measure> measures(std::string_view quote, const std::set<std::string>& leavingOut) {
  const auto words = RequestWords::words(quote);
  std::vector<Measure> found;
  for (const auto& match : measurePattern().findAll(quote)) {
    const std::string_view whole = match.text(quote, 0);
    if (whole.empty()) continue;
    const std::string written(match.text(quote, 2));
    std::string number;
    for (const char c : written)
      if (c != ',') number += c;
    const auto value = decimalOf(number);
    if (!value) continue;
    const std::string unitWritten(match.text(quote, 3));
    std::string unit;
    double scaled = *value;
    if (match.group(1)) {
      unit = std::string(match.text(quote, 1));
      scaled *= scaleOf(unitWritten);
    } else if (match.group(3)) {
      unit = normalizedUnit(lowercased(unitWritten));
    }
    if (inList(eraWords, unit)) unit = "year";
    if (unit.empty() && written.size() == 4 && *value >= 1000 && *value <= 2100) unit = "year";
    if (unit.empty()) continue;
    const std::size_t before = RequestWords::words(quote.substr(0, match.group(0)->start)).size();
    const std::size_t inside = RequestWords::words(whole).size();
    const std::size_t from = before < 3 ? 0 : before - 3;
    const std::size_t to = std::min(words.size(), before + inside + 4);
    std::set<std::string> context;
    for (std::size_t at = from; at < to; ++at) {
      const std::string& word = words[at];
      if (characterCount(word) < 4 || allDigits(word) || leavingOut.contains(word) || inList(contextStopWords, word))
        continue;
      context.insert(word);
    }
    found.push_back(Measure{scaled, unit, std::string(trimmingSpaces(whole)), std::move(context)});
  }
  return found;
}

std::vector<Disagreement> disagreements(const std::vector<Evidence>& quotes, std::string_view topic) {
  std::set<std::string> leaveOut;
  for (const auto& word : RequestWords::words(topic)) leaveOut.insert(word);
  std::vector<std::vector<Measure>> figures;
  for (const Evidence& quote : quotes) figures.push_back(measures(quote.quote, leaveOut));
  const auto holdsValue = [](const std::vector<Measure>& list, double value) {
    return std::any_of(list.begin(), list.end(), [&](const Measure& measure) { return measure.value == value; });
  };
  std::vector<Disagreement> found;
  for (std::size_t i = 0; i < quotes.size(); ++i) {
    for (std::size_t j = i + 1; j < quotes.size(); ++j) {
      if (quotes[i].address == quotes[j].address) continue;
      bool paired = false;
      for (const Measure& a : figures[i]) {
        for (const Measure& b : figures[j]) {
          if (a.unit != b.unit || a.value == b.value) continue;
          if (holdsValue(figures[i], b.value) || holdsValue(figures[j], a.value)) continue;
          std::vector<std::string> shared;
          std::set_intersection(a.context.begin(), a.context.end(), b.context.begin(), b.context.end(),
                                std::back_inserter(shared));
          if (shared.empty()) continue;
          if (a.unit == "year") {
            if (std::none_of(shared.begin(), shared.end(), [](const std::string& word) { return inList(eventWords, word); }))
              continue;
          } else {
            const double smaller = std::min(a.value, b.value);
            const double larger = std::max(a.value, b.value);
            if (!(smaller > 0) || larger > smaller * 10) continue;
          }
          found.push_back(Disagreement{quotes[i], quotes[j], {a.text, b.text}});
          paired = true;
          break;
        }
        if (paired) break;
      }
    }
  }
  return found;
}

DocumentOutline outline(const ResearchReading& reading, const std::vector<Evidence>& evidence,
                        const std::vector<std::string>& notes, Date date, const Locale& locale) {
  using Block = DocumentOutline::Block;
  const auto listed = sources(evidence);
  DocumentOutline made;
  made.title = reading.topicTitle();
  made.subtitle = "Brief \u00B7 " + WhenWords{LookUp::currentTimeZone(), locale.inEnglish()}.dayMonthYear(date) +
                  " \u00B7 " + std::to_string(listed.size()) + " " + (listed.size() == 1 ? "source" : "sources") +
                  " \u00B7 every line quoted from its source";
  made.kind = "brief";
  made.blocks.push_back(Block::heading("The question"));
  made.blocks.push_back(Block::paragraph(reading.question));
  if (reading.compares) {
    for (const auto& topic : reading.topics) {
      made.blocks.push_back(Block::heading(topic.words));
      const auto quotes = ofTopic(evidence, topic.words);
      if (quotes.empty()) {
        made.blocks.push_back(Block::note("No source had a sentence on " + topic.words + "."));
        continue;
      }
      std::vector<std::string> lines;
      for (const Evidence& quote : quotes) lines.push_back(quoteLine(quote, listed));
      made.blocks.push_back(Block::bullets(std::move(lines)));
    }
  } else {
    made.blocks.push_back(Block::heading("What the sources say"));
    std::vector<std::string> lines;
    for (const Evidence& quote : evidence) lines.push_back(quoteLine(quote, listed));
    made.blocks.push_back(Block::bullets(std::move(lines)));
  }
  std::vector<Disagreement> differing;
  for (const auto& topic : reading.topics) {
    for (auto& pair : disagreements(ofTopic(evidence, topic.words), topic.words)) differing.push_back(std::move(pair));
  }
  if (!differing.empty()) {
    made.blocks.push_back(Block::heading("Where the sources disagree"));
    for (std::size_t k = 0; k < differing.size() && k < 3; ++k) {
      const Disagreement& pair = differing[k];
      const std::string firstMark = " [" + std::to_string(markOf(pair.first, listed)) + "]";
      const std::string secondMark = " [" + std::to_string(markOf(pair.second, listed)) + "]";
      made.blocks.push_back(Block::paragraph(pair.figures.first + " in " + pair.first.title + firstMark + ", " +
                                             pair.figures.second + " in " + pair.second.title + secondMark + ":"));
      DataTable table;
      table.columns = {{pair.first.title + firstMark, false}, {pair.second.title + secondMark, false}};
      table.rows = {{curlyQuoted(pair.first.quote), curlyQuoted(pair.second.quote)}};
      made.blocks.push_back(Block::tableBlock(std::move(table)));
    }
  }
  made.blocks.push_back(Block::heading("Sources"));
  std::vector<std::string> lines;
  for (const Source& source : listed) lines.push_back(sourceLine(source, locale));
  made.blocks.push_back(Block::bullets(std::move(lines)));
  for (const std::string& note : notes) made.blocks.push_back(Block::note(note));
  made.blocks.push_back(Block::note(everyLineNote));
  return made;
}

std::vector<Evidence> capped(const std::vector<Evidence>& evidence, std::size_t perSource) {
  std::map<std::string, std::size_t> counts;
  std::vector<Evidence> kept;
  for (const Evidence& quote : evidence)
    if (++counts[quote.address] <= perSource) kept.push_back(quote);
  return kept;
}

std::vector<Evidence> shownEvidence(const DocumentOutline& outline, const std::vector<Evidence>& evidence) {
  const auto listed = sources(evidence);
  const auto items = bulletItems(outline);
  std::vector<Evidence> shown;
  for (const Evidence& quote : evidence)
    if (std::find(items.begin(), items.end(), quoteLine(quote, listed)) != items.end()) shown.push_back(quote);
  return shown;
}

std::vector<Check> facts(const DocumentOutline& outline, const std::vector<Evidence>& evidence,
                         const std::vector<WebText>& pages) {
  const auto shown = shownEvidence(outline, evidence);
  const auto shownSources = sources(shown);
  const auto items = bulletItems(outline);

  const auto found = std::count_if(shown.begin(), shown.end(), [&](const Evidence& quote) {
    return std::any_of(pages.begin(), pages.end(), [&](const WebText& page) {
      return page.address == quote.address && Research::foundWordForWord(quote.quote, page.text);
    });
  });
  const bool allFound = !shown.empty() && found == static_cast<std::ptrdiff_t>(shown.size());

  std::size_t quoteLines = 0;
  std::size_t marked = 0;
  std::size_t sourceLines = 0;
  bool linesRead = true;
  for (const std::string& item : items) {
    if (item.starts_with("[")) {
      ++sourceLines;
      linesRead = linesRead && item.find(". Read ") != std::string::npos;
    }
    if (!item.starts_with("\u201C")) continue;
    ++quoteLines;
    if (!item.ends_with("]")) continue;
    const auto open = item.rfind('[');
    const std::string mark = item.substr(open + 1, item.size() - open - 2);
    if (mark.empty() || mark.size() > 9 || !allDigits(mark)) continue;
    const auto number = std::stoll(mark);
    const bool listedMark = std::any_of(shownSources.begin(), shownSources.end(),
                                        [&](const Source& source) { return source.mark == number; });
    const bool ofShown = std::any_of(shown.begin(), shown.end(), [&](const Evidence& quote) {
      return item.starts_with(curlyQuoted(quote.quote));
    });
    if (listedMark && ofShown) ++marked;
  }
  const auto cellQuoted = [&](const std::string& cell) {
    const auto isQuote = [&](const Evidence& quote) { return cell == curlyQuoted(quote.quote); };
    return std::any_of(shown.begin(), shown.end(), isQuote) || std::any_of(evidence.begin(), evidence.end(), isQuote);
  };
  bool cellsQuoted = true;
  for (const DataTable& table : outline.tables())
    for (const auto& row : table.rows)
      for (const auto& cell : row) cellsQuoted = cellsQuoted && cellQuoted(cell);

  const std::size_t count = shownSources.size();
  return {
      {std::to_string(found) + " of " + std::to_string(shown.size()) + " quotes found word for word in their sources",
       allFound},
      {std::to_string(marked) + " of " + std::to_string(quoteLines) + " lines carry the mark of a listed source",
       quoteLines > 0 && marked == quoteLines && cellsQuoted},
      {std::to_string(count) + " " + (count == 1 ? "source" : "sources") +
           " listed with the address and the time each was read",
       sourceLines == count && linesRead},
  };
}

}  // namespace ostrin::engine::ResearchBrief
