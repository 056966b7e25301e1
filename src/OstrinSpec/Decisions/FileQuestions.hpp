#pragma once
// The questions the file-request reader puts to the decision model about one
// part of a file request at a time. Each quotes the whole request, so the model
// reads the part in its setting; the part itself is handed over beside the
// question. A new question is built on every call.

#include "OstrinSpec/Decisions/Question.hpp"

#include <string_view>

namespace ostrin::FileQuestions {

// "file_act": what the part asks to be done with files.
ChoiceQuestion act(std::string_view request);
// "file_role": what the part does in the request.
ChoiceQuestion role(std::string_view request);
// "file_refers": which files the words that point at files mean.
ChoiceQuestion refers(std::string_view words, std::string_view request);
// "file_fill": what happens to the files named for a new folder.
ChoiceQuestion fill(std::string_view what, std::string_view request);

}  // namespace ostrin::FileQuestions
