#pragma once
// The encyclopedia look-up run: one question about the world ("who is …",
// "how old is …", "when was … founded") answered from an encyclopedia
// article, by code for identity and age from the article's opening, by the
// model otherwise, with the article read in full when its opening does not
// say. When the encyclopedia has nothing about the subject, the map service
// is asked for a place and the open web for anything else. Every source is
// asked through the source steps, so the egress checks, the consent and the
// step events hold as for any search.

#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinSpec/Network/FactResult.hpp"
#include "OstrinSpec/Network/WorldQuestion.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"
#include "OstrinSpec/Runs/PlanStep.hpp"
#include "OstrinSpec/Tools/ToolResult.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin::engine {

class RunDriver;

// The question this run would answer: the first line of what was typed, read
// as a question about the world; none when files are handed over, text came
// from another app, or there is no look_up tool.
std::optional<WorldQuestion> lookUpQuestion(const RunDriver& driver);
// The look-up run for an online route whose first source is the
// encyclopedia; none when the request is not for it. Throws what its steps,
// the model and the run's stops throw.
std::optional<Outcome> runLookUp(RunDriver& driver, const Route& route);
// The answer from the first of the kept articles, by code or by the model,
// reading the article when its opening does not say.
Outcome answerFromArticle(RunDriver& driver, const WorldQuestion& question, const std::vector<FactResult>& articles,
                          std::vector<PlanStep>& steps);
// The article the model answers from (one of the first three) and its
// answer; none when none answers or the answer names a year the article lacks.
std::optional<std::pair<FactResult, std::string>> answerFromArticles(RunDriver& driver,
                                                                     const std::vector<FactResult>& articles);
// The fall-back when the encyclopedia has nothing: the map service for a
// place, then a web search answered by the model.
Outcome lookUpElsewhere(RunDriver& driver, const WorldQuestion& question, std::vector<PlanStep>& steps);

namespace LookUp {

// The articles a look_up result carries, its card's article (with its
// picture) in place of the one with the same address, or first.
std::vector<FactResult> articles(const ToolResult& result);
// Every word of the subject (stop words aside) is in the article's title,
// description or the start of its opening, allowing small misspellings.
bool isAbout(const FactResult& article, std::string_view subject);
// Every year from 1000 to 2099 that the answer names is in the text.
bool yearsAllIn(std::string_view answer, std::string_view text);
// The page's paragraphs that hold most of the question's key words, in page
// order, within 2400 characters.
std::string relevantPassages(std::string_view pageText, const WorldQuestion& question);

}  // namespace LookUp

}  // namespace ostrin::engine
