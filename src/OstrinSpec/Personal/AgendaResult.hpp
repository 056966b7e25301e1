#pragma once
// The card of every calendar answer and change: a short run of days, each with
// its events, free stretches and reminders, and the time zone the days were cut
// in. A value only; an event is tied to the calendar store by its optional id.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Personal/DateInterval.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct AgendaResult {
  struct Event {
    // What the current run did to the event.
    enum class Mark {
      added,
      // moved by the run; `was` holds the former start
      moved,
      cancelled,
      // shown at a time it no longer has: a later step moved it to `movedTo`
      movedAway,
    };

    std::string title;
    Date start;
    Date end;
    bool allDay = false;
    // Title of the calendar holding it; empty when that calendar was not read.
    std::string calendar;
    // "#RRGGBB" in upper-case hexadecimal.
    std::string color;
    std::optional<std::string> place;
    // The online meeting service its place, link or notes point to ("Zoom"…).
    std::optional<std::string> service;
    std::vector<std::string> people;
    std::optional<std::string> organizer;
    std::optional<Mark> mark;
    std::optional<Date> was;
    bool clashes = false;
    // The calendar store's identifier.
    std::optional<std::string> id;
    std::optional<Date> movedTo;

    bool operator==(const Event&) const = default;
  };

  struct Reminder {
    std::string title;
    std::optional<Date> due;
    // Whether the due date carries a time of day, not only the day.
    bool dueHasTime = false;
    std::string list;
    std::string color;
    // The current run added it.
    bool added = false;

    bool operator==(const Reminder&) const = default;
  };

  struct Day {
    // The first instant of the day in the agenda's zone.
    Date date;
    std::vector<Event> events;
    // Free stretches of the working day, earliest first.
    std::vector<DateInterval> free;
    std::vector<Reminder> reminders;

    bool operator==(const Day&) const = default;
  };

  // Earliest first, at most seven.
  std::vector<Day> days;
  // The zone identifier ("Europe/Paris") the days were cut in.
  std::string timeZone;

  bool operator==(const AgendaResult&) const = default;
};

template <>
struct RawValues<AgendaResult::Event::Mark> {
  static constexpr std::array<std::string_view, 4> texts{"added", "moved", "cancelled", "movedAway"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const AgendaResult::Event& value);
void decode(const Decoder& decoder, AgendaResult::Event& value);
void encode(Encoder& encoder, const AgendaResult::Reminder& value);
void decode(const Decoder& decoder, AgendaResult::Reminder& value);
void encode(Encoder& encoder, const AgendaResult::Day& value);
void decode(const Decoder& decoder, AgendaResult::Day& value);
void encode(Encoder& encoder, const AgendaResult& value);
void decode(const Decoder& decoder, AgendaResult& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::AgendaResult::Event> {
  std::size_t operator()(const ostrin::AgendaResult::Event& value) const noexcept;
};
template <>
struct std::hash<ostrin::AgendaResult::Reminder> {
  std::size_t operator()(const ostrin::AgendaResult::Reminder& value) const noexcept;
};
template <>
struct std::hash<ostrin::AgendaResult::Day> {
  std::size_t operator()(const ostrin::AgendaResult::Day& value) const noexcept;
};
template <>
struct std::hash<ostrin::AgendaResult> {
  std::size_t operator()(const ostrin::AgendaResult& value) const noexcept;
};
