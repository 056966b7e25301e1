#pragma once
// Questions about how the Mac did over a past span ("was my Mac slow
// yesterday", "how hot did it get last night"): the span a question names,
// read against the clock, and the reply written from the health record's
// points of that span, with a note when the record covers too little of it.

#include "OstrinEngine/Answers/MacQuestions.hpp"
#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Health/HealthPoint.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Language/WhenWords.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine::HealthPast {

// The span a question asks about.
struct Period {
  Date start;
  // A span that reaches the present ends at the clock time given.
  Date end;
  // How answers name it: "yesterday morning", "last night", "on Monday".
  std::string words;

  bool operator==(const Period&) const = default;
};

// The span the request's first line names, read in the given zone with the
// locale's first weekday; none when it names none, or a part of today that
// has not begun.
std::optional<Period> period(std::string_view request, Date now, const TimeZone& zone, const Locale& locale);

// The request is a question about the Mac's health (slowness, memory, heat,
// the fan, the processor, its overall state) over a past span.
bool asksAboutPast(std::string_view request, Date now, const TimeZone& zone, const Locale& locale);
// The same at the current time in the system's zone and locale.
bool asksAboutPast(std::string_view request);

// The reply from the record's points of the period. The first date is the
// start of the oldest point the record holds, none when it is empty.
std::string answer(std::string_view request, const Period& period, const std::vector<HealthPoint>& points,
                   std::optional<Date> firstDate, Date now, const WhenWords& reader);

// One entry per app of the points: its processor use averaged over the
// covered time, its largest memory; busiest first, then by name.
std::vector<HealthPoint::App> appsOverPeriod(const std::vector<HealthPoint>& points, double covered);
// The same apps, heaviest in memory first.
std::vector<HealthPoint::App> appsByMemory(std::vector<HealthPoint::App> apps);
// When the point happened: "around 3:00 PM", "yesterday around 9:30 AM", "on Thursday around noon".
std::string moment(const HealthPoint& point, const Period& period, const WhenWords& reader, Date now);

}  // namespace ostrin::engine::HealthPast
