#pragma once
// The research run: a request read as research ("brief me on …", "compare
// … and …") is searched on the encyclopedia or the open web (three searches
// at most), up to six pages are chosen and read, each text's sentences are
// proposed by the model and kept only when found word for word, and the
// brief built from those quotes is written as one document after one
// approval, read back and checked. Every source is asked through the source
// steps, so only typed words and addresses a search returned leave.

#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Research/ResearchReader.hpp"
#include "OstrinEngine/Research/SourceSteps.hpp"
#include "OstrinSpec/Network/WebText.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin {
class Tool;
struct DocumentOutline;
}  // namespace ostrin

namespace ostrin::engine {

class RunDriver;

// What the gathering hands the brief writer.
struct GatheredResearch {
  // The texts quoted, each with its topic's index.
  std::vector<std::pair<std::size_t, WebText>> texts;
  std::vector<Evidence> evidence;
  // Sentences that say what was not done, each once.
  std::vector<std::string> notes;
  // The plan index the write step takes.
  std::int64_t steps = 0;
};

// The research run for a research route; none when the request is not
// research or a tool it needs is missing. A Halt ends it with its text and
// outcome; every other error, a Stop among them, passes to the run.
std::optional<Outcome> runResearch(RunDriver& driver, const Route& route);
// Searches, chooses and reads the pages and quotes them. Throws the run's
// stops and what the source steps and the quote chooser throw.
GatheredResearch gatherResearch(RunDriver& driver, const ResearchReading& reading, const std::shared_ptr<Tool>& lookUp,
                                const std::shared_ptr<Tool>& readPage);
// Builds the brief, writes it after one approval with the writer (the
// document tool, or the text-file tool, which writes it as Markdown) and
// says the final message. Unable when no quote was kept.
Outcome writeBrief(RunDriver& driver, const ResearchReading& reading, const GatheredResearch& gathered,
                   const std::shared_ptr<Tool>& writer, const Route& route);

namespace Research {

// The pages chosen to read, each with its topic's index: per topic up to two
// (one when several topics) encyclopedia openings, then as many web pages,
// six in all at most.
std::vector<std::pair<std::size_t, Candidate>> choosePages(const ResearchReading& reading,
                                                           const std::vector<std::vector<Candidate>>& candidates,
                                                           const std::set<std::string>& keyWords);
// The plan's approach sentence.
std::string planSentence(const ResearchReading& reading);
// What is said when no quote was kept.
std::string noSourceMessage(const ResearchReading& reading, const std::vector<std::string>& notes);
// "Brief on <topics>.<extension>": no path separators or control characters,
// at most 80 characters and 200 bytes before the extension.
std::string briefFileName(const ResearchReading& reading, std::string_view extension);
// The outline as Markdown, for a copy without a document tool.
std::string markdownOf(const DocumentOutline& outline);

}  // namespace Research

}  // namespace ostrin::engine
