#include "OstrinSpec/Personal/AgendaResult.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const AgendaResult::Event& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("title", value.title);
    o.field("start", value.start);
    o.field("end", value.end);
    o.field("allDay", value.allDay);
    o.field("calendar", value.calendar);
    o.field("color", value.color);
    o.field("place", value.place);
    o.field("service", value.service);
    o.field("people", value.people);
    o.field("organizer", value.organizer);
    o.field("mark", value.mark);
    o.field("was", value.was);
    o.field("clashes", value.clashes);
    o.field("id", value.id);
    o.field("movedTo", value.movedTo);
  });
}

void decode(const Decoder& decoder, AgendaResult::Event& value) {
  const auto o = decoder.object();
  value.title = o.get<std::string>("title");
  value.start = o.get<Date>("start");
  value.end = o.get<Date>("end");
  value.allDay = o.get<bool>("allDay");
  value.calendar = o.get<std::string>("calendar");
  value.color = o.get<std::string>("color");
  value.place = o.get<std::optional<std::string>>("place");
  value.service = o.get<std::optional<std::string>>("service");
  value.people = o.get<std::vector<std::string>>("people");
  value.organizer = o.get<std::optional<std::string>>("organizer");
  value.mark = o.get<std::optional<AgendaResult::Event::Mark>>("mark");
  value.was = o.get<std::optional<Date>>("was");
  value.clashes = o.get<bool>("clashes");
  value.id = o.get<std::optional<std::string>>("id");
  value.movedTo = o.get<std::optional<Date>>("movedTo");
}

void encode(Encoder& encoder, const AgendaResult::Reminder& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("title", value.title);
    o.field("due", value.due);
    o.field("dueHasTime", value.dueHasTime);
    o.field("list", value.list);
    o.field("color", value.color);
    o.field("added", value.added);
  });
}

void decode(const Decoder& decoder, AgendaResult::Reminder& value) {
  const auto o = decoder.object();
  value.title = o.get<std::string>("title");
  value.due = o.get<std::optional<Date>>("due");
  value.dueHasTime = o.get<bool>("dueHasTime");
  value.list = o.get<std::string>("list");
  value.color = o.get<std::string>("color");
  value.added = o.get<bool>("added");
}

void encode(Encoder& encoder, const AgendaResult::Day& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("date", value.date);
    o.field("events", value.events);
    o.field("free", value.free);
    o.field("reminders", value.reminders);
  });
}

void decode(const Decoder& decoder, AgendaResult::Day& value) {
  const auto o = decoder.object();
  value.date = o.get<Date>("date");
  value.events = o.get<std::vector<AgendaResult::Event>>("events");
  value.free = o.get<std::vector<DateInterval>>("free");
  value.reminders = o.get<std::vector<AgendaResult::Reminder>>("reminders");
}

void encode(Encoder& encoder, const AgendaResult& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("days", value.days);
    o.field("timeZone", value.timeZone);
  });
}

void decode(const Decoder& decoder, AgendaResult& value) {
  const auto o = decoder.object();
  value.days = o.get<std::vector<AgendaResult::Day>>("days");
  value.timeZone = o.get<std::string>("timeZone");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::AgendaResult::Event>::operator()(const ostrin::AgendaResult::Event& value) const noexcept {
  return ostrin::hashFields(value.title, value.start, value.end, value.allDay, value.calendar, value.color, value.place,
                            value.service, value.people, value.organizer, value.mark, value.was, value.clashes,
                            value.id, value.movedTo);
}

std::size_t std::hash<ostrin::AgendaResult::Reminder>::operator()(
    const ostrin::AgendaResult::Reminder& value) const noexcept {
  return ostrin::hashFields(value.title, value.due, value.dueHasTime, value.list, value.color, value.added);
}

std::size_t std::hash<ostrin::AgendaResult::Day>::operator()(const ostrin::AgendaResult::Day& value) const noexcept {
  return ostrin::hashFields(value.date, value.events, value.free, value.reminders);
}

std::size_t std::hash<ostrin::AgendaResult>::operator()(const ostrin::AgendaResult& value) const noexcept {
  return ostrin::hashFields(value.days, value.timeZone);
}
