#pragma once
// What a file request leaves open put to the models as choice questions: the
// decision model when the run has one, otherwise the language model one
// question at a time. Every answer is weighed through the run's confidence
// gate and recorded; only answers that clear it are given back, and the
// caller falls back to its own reading for the rest.

#include "OstrinSpec/Decisions/Question.hpp"
#include "OstrinSpec/Model/ModelRequest.hpp"

#include <map>
#include <string>
#include <vector>

namespace ostrin {
class JSONValue;
}  // namespace ostrin

namespace ostrin::engine {

class RunDriver;

// The chosen option's name by question id. With no model the result is
// empty and nothing is asked. Throws only what stops the run.
std::map<std::string, std::string> askChoiceQuestions(RunDriver& driver, const std::vector<ChoiceQuestion>& questions,
                                                      const std::string& context);

// The one-choice prompt: the question with its options, the context as the
// prompt, an answer of one field named after the question.
ModelRequest decisionPrompt(const ChoiceQuestion& question, const std::string& context);

// The language model's answer to that prompt; a prompt too long for the
// model is sent once more with half the context. Throws Stop failed with the
// sentence for any other model error, and the run's stops.
JSONValue askOneChoice(RunDriver& driver, const ChoiceQuestion& question, const std::string& context);

}  // namespace ostrin::engine
