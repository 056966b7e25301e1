#pragma once
// The word statistics the research run judges its texts by without the
// model: query stems (the first five letters of a longer word), a relevance
// score of the BM25 family computed among the texts at hand, the share of a
// topic's words a title holds, and, when topics are compared, the stems
// that set one topic apart from the others. Plain functions; nothing is kept.

#include "OstrinEngine/Research/ResearchReader.hpp"
#include "OstrinEngine/Research/SourceSteps.hpp"

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine::Research {

// The stems of a text's words of more than three characters, stop words left out.
std::set<std::string> stems(std::string_view text);
// How well the passage bears on the stems among the collection's texts; 0 or more.
double relevance(std::string_view passage, const std::set<std::string>& stems,
                 const std::vector<std::string>& collection);
// The share of the words a title holds, a word of five characters or more
// matching by its first five; 0 without words.
double titleCoverage(std::string_view title, const std::vector<std::string>& words);
// The relevance of a candidate's title, description and text among the candidates' texts.
double fullRelevance(const Candidate& candidate, const std::set<std::string>& stems,
                     const std::vector<Candidate>& candidates);
// The candidates whose title and text bear on the stems, in their order.
std::vector<Candidate> bearing(const std::vector<Candidate>& candidates, const std::set<std::string>& stems,
                               const std::vector<Candidate>& collection);

// The other topics' search phrases, and the stems they (and the first of
// their results titled after them) bring that this topic's search does not.
struct Distinct {
  std::vector<std::string> phrases;
  std::set<std::string> stems;
};
// Empty when the reading does not compare; `found` holds the candidates by
// topic so far and may be shorter than the topics.
Distinct distinctStems(std::size_t topic, const ResearchReading& reading,
                       const std::vector<std::vector<Candidate>>& found);
// The candidates best first; equal ones keep their order.
std::vector<Candidate> rankCandidates(const std::vector<Candidate>& candidates, std::string_view search,
                                      const std::set<std::string>& distinct, const std::set<std::string>& keyWords);

}  // namespace ostrin::engine::Research
