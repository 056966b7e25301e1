#pragma once
// The research brief built from the quotes a research run kept: numbered
// sources, the outline of the document (every line under the question a
// quote marked with its source's number, a heading, a figure taken from a
// quote, a source line or a note; never a sentence of the brief's own), the
// figures with units found in the quotes, the places where two sources give
// different figures for the same thing, and the three checks of the
// finished outline against what was read.

#include "OstrinEngine/Research/ResearchReader.hpp"
#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Documents/DocumentOutline.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Network/WebText.hpp"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin::engine::ResearchBrief {

struct Source {
  // 1, 2, 3 … in order of first appearance.
  std::int64_t mark = 0;
  std::string title;
  std::string address;
  std::string publisher;
  WebText::Part part = WebText::Part::page;
  std::string read;

  bool operator==(const Source&) const = default;
};

// One figure of a quote.
struct Measure {
  // Scaled by a thousand, million or billion written after a sum of money.
  double value = 0;
  // The normalised unit, the currency sign, or "year".
  std::string unit;
  // As written, trimmed.
  std::string text;
  // The words near the figure that say what it is about.
  std::set<std::string> context;

  bool operator==(const Measure&) const = default;
};

// Two quotes of different sources whose figures differ.
struct Disagreement {
  Evidence first;
  Evidence second;
  std::pair<std::string, std::string> figures;

  bool operator==(const Disagreement& other) const { return first == other.first && second == other.second; }
};

// A check's line and whether it passed.
using Check = std::pair<std::string, bool>;

std::vector<Source> sources(const std::vector<Evidence>& evidence);
// "“quote” – Title [mark]".
std::string quoteLine(const Evidence& evidence, const std::vector<Source>& sources);
// "[mark] Title. Publisher, the part's phrase: address. Read <time>."
std::string sourceLine(const Source& source, const Locale& locale);
// The read stamp as day, month, year and time in the zone; as stored when it does not read.
std::string readTime(std::string_view read, const Locale& locale, const TimeZone& zone);
std::vector<Measure> measures(std::string_view quote, const std::set<std::string>& leavingOut);
std::string normalizedUnit(std::string_view unit);
std::vector<Disagreement> disagreements(const std::vector<Evidence>& quotes, std::string_view topic);
DocumentOutline outline(const ResearchReading& reading, const std::vector<Evidence>& evidence,
                        const std::vector<std::string>& notes, Date date, const Locale& locale);
// At most n quotes from each source, in their order.
std::vector<Evidence> capped(const std::vector<Evidence>& evidence, std::size_t perSource);
// The quotes whose lines stand in the outline's bullets.
std::vector<Evidence> shownEvidence(const DocumentOutline& outline, const std::vector<Evidence>& evidence);
// Found word for word, marked, listed: in this order.
std::vector<Check> facts(const DocumentOutline& outline, const std::vector<Evidence>& evidence,
                         const std::vector<WebText>& pages);

}  // namespace ostrin::engine::ResearchBrief
