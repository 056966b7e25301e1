#pragma once
// Greetings, thanks and questions about the assistant itself (what it is, what
// it can do, how to use it, whether it is private) answered by code, so that
// they never cost a model call and the answers about privacy and abilities
// are exactly right.

#include "OstrinEngine/Answers/CodeAnswers.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

std::optional<std::string> chatAnswer(std::string_view normalised, const Abilities& abilities);
// Without a polite opener and closing: "could you please help me" is "help me".
std::string withoutPoliteness(std::string_view normalised);
// The request asks whether the person's data stays private.
bool isPrivacyQuestion(std::string_view normalised);
// Example requests for the abilities, in order.
std::vector<std::string> examplePrompts(const Abilities& abilities);

}  // namespace ostrin::engine
