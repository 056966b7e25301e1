#pragma once
// The calendar compiler's questions to the decision model: what a request
// wants done with the calendar or reminders, when its word rules cannot tell,
// and whether one event is a call. Built once and shared.

#include "OstrinSpec/Decisions/Question.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::CalendarQuestions {

// "calendar_action": one of seven things to do with the calendar or reminders.
const ChoiceQuestion& action();
// "is_call": whether an event is held by phone or video; asked about the
// event's eventLine.
const NoulQuestion& isCall();
// "Event: " and the title, then a line "Where: " and the place when there is one.
std::string eventLine(std::string_view title, std::optional<std::string_view> place);

}  // namespace ostrin::CalendarQuestions
