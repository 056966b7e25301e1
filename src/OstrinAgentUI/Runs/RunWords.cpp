#include "OstrinAgentUI/Runs/RunWords.hpp"

#include "OstrinDesign/Style/OstrinFormat.hpp"
#include "OstrinSpec/Runs/ApprovalRequest.hpp"
#include "OstrinSpec/Runs/Chip.hpp"
#include "OstrinSpec/Runs/DecisionRecord.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

namespace ostrin {

namespace {

using WordTable = std::map<std::string, std::string, std::less<>>;

bool isWordsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string upperFirst(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string lowered(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

const WordTable& progressiveVerbs() {
  static const WordTable verbs{
      {"add", "adding"},         {"append", "appending"},     {"archive", "archiving"},   {"ask", "asking"},
      {"book", "booking"},       {"bring", "bringing"},       {"call", "calling"},        {"cancel", "canceling"},
      {"change", "changing"},    {"check", "checking"},       {"clean", "cleaning"},      {"clear", "clearing"},
      {"compare", "comparing"},  {"convert", "converting"},   {"copy", "copying"},        {"create", "creating"},
      {"delete", "deleting"},    {"download", "downloading"}, {"draft", "drafting"},      {"empty", "emptying"},
      {"erase", "erasing"},      {"export", "exporting"},     {"file", "filing"},         {"find", "finding"},
      {"forward", "forwarding"}, {"free", "freeing"},         {"gather", "gathering"},    {"get", "getting"},
      {"give", "giving"},        {"import", "importing"},     {"invite", "inviting"},     {"keep", "keeping"},
      {"launch", "launching"},   {"list", "listing"},         {"lock", "locking"},        {"look", "looking"},
      {"make", "making"},        {"mark", "marking"},         {"measure", "measuring"},   {"move", "moving"},
      {"note", "noting"},        {"open", "opening"},         {"organise", "organising"}, {"organize", "organizing"},
      {"pause", "pausing"},      {"pay", "paying"},           {"play", "playing"},        {"prepare", "preparing"},
      {"put", "putting"},        {"quit", "quitting"},        {"quote", "quoting"},       {"read", "reading"},
      {"recall", "recalling"},   {"remind", "reminding"},     {"remove", "removing"},     {"rename", "renaming"},
      {"reply", "replying"},     {"resume", "resuming"},      {"reveal", "revealing"},    {"save", "saving"},
      {"scan", "scanning"},      {"schedule", "scheduling"},  {"search", "searching"},    {"see", "seeing"},
      {"send", "sending"},       {"set", "setting"},          {"share", "sharing"},       {"show", "showing"},
      {"sort", "sorting"},       {"stop", "stopping"},        {"sum", "summing"},         {"summarise", "summarising"},
      {"summarize", "summarizing"}, {"take", "taking"},       {"tell", "telling"},        {"total", "totaling"},
      {"translate", "translating"}, {"turn", "turning"},      {"use", "using"},           {"verify", "verifying"},
      {"write", "writing"},
  };
  return verbs;
}

struct GroupNouns {
  std::string verb;
  std::string singular;
  std::string plural;
};

const std::map<std::string, GroupNouns, std::less<>>& groupTitles() {
  static const std::map<std::string, GroupNouns, std::less<>> titles{
      {"rename_item", {"Rename ", "item", "items"}},  {"read_file", {"Read ", "file", "files"}},
      {"read_page", {"Read ", "page", "pages"}},      {"quit_app", {"Quit ", "app", "apps"}},
      {"quit_apps", {"Quit ", "app", "apps"}},        {"open_app", {"Open ", "app", "apps"}},
      {"make_folder", {"Make ", "folder", "folders"}}, {"web_search", {"Search the web ", "time", "times"}},
      {"tell_attendees", {"Send ", "note", "notes"}}, {"send_mail", {"Send ", "email", "emails"}},
  };
  return titles;
}

const WordTable& decisionTitles() {
  static const WordTable titles{
      {"intent", "What you asked for"},
      {"needs_web", "Needs the internet"},
      {"destructive", "Deletes or overwrites"},
      {"risk", "Risk"},
      {"approval", "Asks before acting"},
      {"file_act", "What to do with the files"},
      {"file_form", "Read as"},
      {"file_role", "What part of it says"},
      {"file_refers", "Which files are meant"},
      {"file_fill", "What goes in the new folder"},
      {"web_source", "Asked first"},
  };
  return titles;
}

// Answers that only mean something under one question.
const std::map<std::pair<std::string, std::string>, std::string, std::less<>>& questionAnswers() {
  static const std::map<std::pair<std::string, std::string>, std::string, std::less<>> answers{
      {{"file_act", "move"}, "Move them"},
      {{"file_act", "copy"}, "Copy them"},
      {{"file_act", "set_aside"}, "Move them to the Trash"},
      {{"file_act", "rename"}, "Rename it"},
      {{"file_act", "make_folder"}, "Make a folder"},
      {{"file_act", "write"}, "Write a note"},
      {{"file_act", "summarize"}, "Summarize them"},
      {{"file_act", "compare"}, "Compare them"},
      {{"file_act", "find"}, "Find a file"},
      {{"file_act", "answer"}, "Count or compare them"},
      {{"file_act", "none"}, "Nothing to do"},
      {{"web_source", "weather"}, "Apple Weather"},
      {{"web_source", "places"}, "Apple Maps"},
      {{"web_source", "area"}, "Apple Maps"},
      {{"web_source", "facts"}, "Wikipedia"},
      {{"web_source", "open_web"}, "Brave Search"},
      {{"file_role", "act"}, "What to do"},
      {{"file_role", "files"}, "Which files"},
      {{"file_role", "where"}, "Where they go"},
      {{"file_role", "leave"}, "What to leave out"},
      {{"file_role", "keep"}, "What to keep"},
      {{"file_role", "earlier"}, "Files named before"},
      {{"file_role", "place"}, "A folder to work in"},
      {{"file_role", "nothing"}, "Nothing about files"},
      {{"file_refers", "earlier"}, "The files named earlier"},
      {{"file_refers", "others"}, "The ones not kept"},
      {{"file_refers", "before"}, "The one before"},
      {{"file_fill", "move"}, "Move them in"},
      {{"file_fill", "copy"}, "Copy them in"},
      {{"file_fill", "nothing"}, "They stay where they are"},
  };
  return answers;
}

const WordTable& generalAnswers() {
  static const WordTable answers{
      {"yes", "Yes"},
      {"ask first", "Yes"},
      {"no", "No"},
      {"automatic", "No"},
      {"find_files", "Find files"},
      {"organize_files", "Change files"},
      {"read_or_summarize_file", "Read a file"},
      {"create_or_edit_document", "Write a document"},
      {"schedule_or_remind", "Calendar and reminders"},
      {"communicate", "Mail and messages"},
      {"recall_memory", "Remember something"},
      {"control_app", "Control an app"},
      {"web_research", "Look on the web"},
      {"mac_status", "Check this Mac"},
      {"change_setting", "Change a setting"},
      {"manage_storage", "Look after storage"},
      {"chat", "Talk"},
  };
  return answers;
}

}  // namespace

std::string_view trimmedOfDots(std::string_view text) {
  const auto trims = [](char c) { return isWordsSpace(c) || c == '.'; };
  while (!text.empty() && trims(text.front())) text.remove_prefix(1);
  while (!text.empty() && trims(text.back())) text.remove_suffix(1);
  return text;
}

std::string keyWords(std::string_view key) {
  std::string words(key);
  std::replace(words.begin(), words.end(), '_', ' ');
  return upperFirst(std::move(words));
}

std::vector<Chip> UnderstoodWords::chips(const std::vector<Chip>& chips) {
  std::vector<Chip> shown;
  std::copy_if(chips.begin(), chips.end(), std::back_inserter(shown),
               [](const Chip& chip) { return chip.label != "Works in"; });
  return shown;
}

std::string UnderstoodWords::duration(std::int64_t milliseconds) {
  if (milliseconds < 1000) return OstrinFormat::number(milliseconds) + " ms";
  return OstrinFormat::decimal(static_cast<double>(milliseconds) / 1000.0, 1) + " s";
}

std::string UnderstoodWords::percent(double fraction) {
  return OstrinFormat::number(std::llround(fraction * 100.0)) + "%";
}

bool QuestionWords::isOutboundOnly(const ApprovalRequest& request) {
  if (request.outbound.empty()) return false;
  return std::all_of(request.changes.begin(), request.changes.end(),
                     [](const Change& change) { return change.kind == Change::Kind::sent; });
}

std::optional<std::string> QuestionWords::symbol(const ApprovalRequest& request) {
  if (isOutboundOnly(request)) return "network";
  if (request.payload) return "paperplane";
  return std::nullopt;
}

std::string QuestionWords::note(const ApprovalRequest& request) {
  if (request.note) return *request.note;
  if (isOutboundOnly(request)) return "";
  const auto& changes = request.changes;
  const auto trashed = static_cast<std::int64_t>(std::count_if(changes.begin(), changes.end(), [](const Change& c) {
    return c.kind == Change::Kind::trashed && c.path.starts_with("/");
  }));
  // Only a request that can be put back is said to be undoable, Trash or not.
  const std::string undoWords = request.undoable ? "You can undo this." : "This cannot be undone.";
  std::string sentence;
  if (!changes.empty() && trashed == static_cast<std::int64_t>(changes.size())) {
    sentence = std::string(trashed == 1 ? "It goes" : "They go") + " to the Trash. " + undoWords;
  } else if (trashed > 0) {
    sentence = trashed == 1 ? "The item you delete goes" : "The " + std::to_string(trashed) + " items you delete go";
    sentence += " to the Trash. ";
    sentence += request.undoable ? "You can undo all of it." : "Some of it cannot be undone.";
  } else {
    sentence = undoWords;
  }
  const bool sized = std::all_of(changes.begin(), changes.end(), [](const Change& c) { return c.bytes.has_value(); });
  if (changes.size() > 1 && sized) {
    const auto total = std::accumulate(changes.begin(), changes.end(), std::uint64_t{0},
                                       [](std::uint64_t sum, const Change& c) { return sum + *c.bytes; });
    sentence = OstrinFormat::size(total) + " in all. " + sentence;
  }
  return sentence;
}

std::string StepWords::groupTitle(std::string_view tool, std::int64_t count, std::string_view sentence) {
  const auto& titles = groupTitles();
  if (const auto found = titles.find(tool); found != titles.end()) {
    return found->second.verb + OstrinFormat::count(count, found->second.singular, found->second.plural);
  }
  return std::string(trimmedOfDots(sentence)) + ", " + OstrinFormat::count(count, "time", "times");
}

std::string StepWords::progressive(std::string_view title) {
  const auto trimmed = trimmedOfDots(title);
  if (trimmed.empty()) return "Working…";
  const auto end = std::find_if(trimmed.begin(), trimmed.end(), [](char c) { return isWordsSpace(c) || c == ','; });
  const auto first = trimmed.substr(0, static_cast<std::size_t>(end - trimmed.begin()));
  const auto& verbs = progressiveVerbs();
  if (const auto verb = verbs.find(lowered(first)); verb != verbs.end()) {
    return upperFirst(verb->second) + std::string(trimmed.substr(first.size())) + "…";
  }
  return std::string(trimmed) + "…";
}

std::string DecisionWords::title(std::string_view question) {
  const auto& titles = decisionTitles();
  if (const auto found = titles.find(question); found != titles.end()) return found->second;
  return keyWords(question);
}

std::string DecisionWords::answer(const DecisionRecord& decision) {
  const auto& byQuestion = questionAnswers();
  if (const auto found = byQuestion.find(std::pair{decision.question, decision.answer}); found != byQuestion.end()) {
    return found->second;
  }
  const auto& general = generalAnswers();
  if (const auto found = general.find(decision.answer); found != general.end()) return found->second;
  return keyWords(decision.answer);
}

std::string DecisionWords::detail(const DecisionRecord& decision) {
  return OstrinFormat::joined({decision.source == DecisionRecord::Source::model ? "The on-device model" : "A rule",
                            UnderstoodWords::percent(decision.confidence) + " sure",
                            UnderstoodWords::duration(decision.milliseconds)});
}

}  // namespace ostrin
