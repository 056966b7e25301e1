#pragma once
// The word tables of the run display: what the agent understood and how sure
// it was, how an approval question is noted, how a group of steps is named
// and worded while it works, and how a typed decision is put to the person.
// Engine keys are matched exactly; a key outside a table is shown with "_"
// made a space and its first letter upper-cased. Pure, callable anywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

struct ApprovalRequest;
struct Chip;
struct DecisionRecord;

// Trimmed of white space, line breaks and full stops at both ends.
std::string_view trimmedOfDots(std::string_view text);

namespace UnderstoodWords {
// The chips without the one labelled "Works in".
std::vector<Chip> chips(const std::vector<Chip>& chips);
// "999 ms" below a second, else seconds with one fraction digit ("1.0 s").
std::string duration(std::int64_t milliseconds);
// "87%".
std::string percent(double fraction);
}  // namespace UnderstoodWords

namespace QuestionWords {
// Something would leave the computer and nothing changes but what is sent.
bool isOutboundOnly(const ApprovalRequest& request);
// The symbol the question stands under; none where the question card's own
// symbol of its first change (or of a question without changes) fits.
std::optional<std::string> symbol(const ApprovalRequest& request);
// The sentence under the question about putting it back.
std::string note(const ApprovalRequest& request);
}  // namespace QuestionWords

namespace StepWords {
// The title of a group of several steps of one tool.
std::string groupTitle(std::string_view tool, std::int64_t count, std::string_view sentence);
// The title as work in progress: its first verb in its -ing form when known,
// then "…"; "Working…" for an empty title.
std::string progressive(std::string_view title);
}  // namespace StepWords

namespace DecisionWords {
std::string title(std::string_view question);
std::string answer(const DecisionRecord& decision);
// Who decided, how sure, how long.
std::string detail(const DecisionRecord& decision);
}  // namespace DecisionWords

// The key with every "_" a space and its first character upper-cased.
std::string keyWords(std::string_view key);

}  // namespace ostrin
