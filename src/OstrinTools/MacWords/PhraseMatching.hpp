#pragma once
// What every Mac phrase reader shares: the three ways a fixed pattern is
// tried on a clause, and the orders and follow-ups the readers make.

#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinTools/MacWords/MacOrder.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools::MacWords {

// The pattern covers the whole clause.
inline bool wholly(const TextPattern& pattern, std::string_view clause) {
  return pattern.matchWhole(clause).has_value();
}

// The pattern is found somewhere in the clause; a pattern that begins with
// "^" is held to the start.
inline bool holds(const TextPattern& pattern, std::string_view clause) {
  return pattern.find(clause).has_value();
}

inline MacOrder setOrder(MacSetting setting, MacTarget target) {
  return MacOrder::Set{setting, std::move(target)};
}

inline MacOrder paneOrder(std::string pane, std::string there, std::optional<std::string> why) {
  return MacOrder::Pane{PaneOrder{std::move(pane), std::move(there), std::move(why)}};
}

// A question back that one free reply completes.
inline FollowUp joinedFollowUp(std::string question, std::string request, std::string slot, std::string glue,
                               std::vector<std::string> cues) {
  FollowUp followUp;
  followUp.question = std::move(question);
  followUp.request = std::move(request);
  followUp.joins.push_back(FollowUp::Join{std::move(slot), std::move(glue), std::move(cues), std::nullopt});
  return followUp;
}

// A captured group's text, or none when it took no part.
inline std::optional<std::string> captured(const TextPattern::Match& match, std::string_view text,
                                           std::size_t group) {
  if (group >= match.groups.size() || !match.groups[group]) return std::nullopt;
  return std::string(match.text(text, group));
}

}  // namespace ostrin::tools::MacWords
