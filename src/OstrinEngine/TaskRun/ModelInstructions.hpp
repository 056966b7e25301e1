#pragma once
// The fixed requests the engine puts to the language model outside the
// planner (conversation, explanations, sorting a request among options,
// answers from encyclopedia articles), the sentence the person reads for each
// way a model call can fail, and the labels of the routing's risk levels.
// Every text is fixed; only the person's words and the articles are filled in.

#include "OstrinSpec/Model/ModelRequest.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
struct ChoiceQuestion;
struct FactResult;
struct Writing;
class ModelError;
}  // namespace ostrin

namespace ostrin::engine {

// A conversation or advice answer: free text, up to 800 tokens. Today's date
// (already written by the caller) is told only when the request speaks of days.
ModelRequest chatInstructions(std::string_view request, std::string_view today, const Writing& writing);

// The request asks how something works ("how does a heat pump work",
// "tides explained").
bool isExplainQuestion(std::string_view request);

// An explanation in four or five plain sentences, up to 300 tokens.
ModelRequest explainInstructions(std::string_view request, const Writing& writing);

// The explainer's answer without the sentences that hold a figure the request
// did not give, or a degree or per cent sign; unchanged when nothing would be
// dropped or nothing would be left.
std::string dropUnaskedFigures(std::string_view answer, std::string_view request);

// Sorting the request among the question's options: a guided answer named by
// the question's id.
ModelRequest requestSorterInstructions(const ChoiceQuestion& question, std::string_view request);

// Answering a question from encyclopedia articles only: the number of the
// article that answers it (or "none") and the answer in one sentence. The
// budget, in characters, is shared by all the article texts.
ModelRequest wikipediaAnswerInstructions(std::string_view question, const std::vector<FactResult>& articles,
                                         std::string_view today, std::int64_t budget, const Writing& writing);

// One article as the encyclopedia prompt shows it, its text cut to `limit`
// characters.
std::string articleBlock(std::size_t index, const FactResult& article, std::int64_t limit);

// The one sentence the person reads for a failed model call.
std::string modelErrorText(const ModelError& error);

// The routing's risk levels 0 to 3 in words.
const std::array<std::string, 4>& riskLevelLabels();

}  // namespace ostrin::engine
