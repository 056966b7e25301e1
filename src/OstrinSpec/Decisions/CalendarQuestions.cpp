#include "OstrinSpec/Decisions/CalendarQuestions.hpp"

namespace ostrin::CalendarQuestions {

const ChoiceQuestion& action() {
  static const ChoiceQuestion question{
      "calendar_action",
      "What does this request ask Ostrin, an agent on the user's Mac, to do with the user's calendar or reminders?",
      {
          {"read_schedule",
           "Tell what is on the calendar: a day, a week, the next meeting, or who is in one. Nothing changes."},
          {"find_free_time", "Find time with nothing on it."},
          {"add_event", "Put a new event on the calendar."},
          {"move_events", "Move events that are already on the calendar to another time or day."},
          {"cancel_events", "Cancel or delete events that are already on the calendar."},
          {"add_reminder", "Make a reminder of something to do."},
          {"complete_reminder", "Mark a reminder as done."},
      }};
  return question;
}

const NoulQuestion& isCall() {
  static const NoulQuestion question{
      "is_call", "Is this calendar event a call: a meeting held by phone or video, rather than in person?",
      "It is held by phone or video.", "It is held in person, or it is time the user keeps for themselves."};
  return question;
}

std::string eventLine(std::string_view title, std::optional<std::string_view> place) {
  std::string line = "Event: " + std::string(title);
  if (place) line += "\nWhere: " + std::string(*place);
  return line;
}

}  // namespace ostrin::CalendarQuestions
