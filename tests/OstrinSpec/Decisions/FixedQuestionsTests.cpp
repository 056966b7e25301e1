#include "OstrinSpec/Decisions/CalendarQuestions.hpp"
#include "OstrinSpec/Decisions/FileQuestions.hpp"
#include "OstrinSpec/Decisions/StandardQuestions.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

std::vector<std::string> namesOf(const ChoiceQuestion& question) {
  std::vector<std::string> names;
  for (const auto& option : question.options) names.push_back(option.name);
  return names;
}

TEST(StandardQuestions, RoutingAsksKindDestructionAndRiskInThatOrder) {
  const auto& all = StandardQuestions::all();
  ASSERT_EQ(all.size(), 3U);
  EXPECT_EQ(all[0], Question{StandardQuestions::intent()});
  EXPECT_EQ(all[1], Question{StandardQuestions::destructive()});
  EXPECT_EQ(all[2], Question{StandardQuestions::risk()});
  EXPECT_EQ(all[0].id(), "intent");
  EXPECT_EQ(all[1].id(), "destructive");
  EXPECT_EQ(all[2].id(), "risk");

  EXPECT_EQ(StandardQuestions::intent().instructions,
            "Which one kind of request is the user making to the agent on their Mac? If the request has several "
            "steps, choose the kind of the final thing the user wants done.");
  EXPECT_EQ(
      namesOf(StandardQuestions::intent()),
      (std::vector<std::string>{"find_files", "organize_files", "read_or_summarize_file", "create_or_edit_document",
                                "control_app", "web_research", "mac_status", "change_setting", "schedule_or_remind",
                                "communicate", "recall_memory", "chat", "manage_storage"}));
  EXPECT_EQ(StandardQuestions::intent().options.back().criterion,
            "Find out what is taking up the disk space on this Mac, or free up space as a whole by clearing caches, "
            "build data, old installers and other things that are safe to remove, without naming a particular file "
            "or folder. Only asking how much space is free, left or used is mac_status, not this.");

  const NoulQuestion& destructive = StandardQuestions::destructive();
  EXPECT_EQ(destructive.instructions,
            "Would carrying out this request delete or overwrite data, send something to another person, or spend "
            "money?");
  EXPECT_EQ(destructive.yes,
            "It deletes or overwrites files, content, records or saved data, sends a message, email, invite, reply or "
            "payment to someone else, or makes a purchase.");
  EXPECT_EQ(destructive.no,
            "It only reads, answers, creates something new, or changes existing things in a way that can be undone; "
            "a draft that is not sent does not count.");

  const ScoreQuestion& risk = StandardQuestions::risk();
  ASSERT_EQ(risk.levels.size(), 4U);
  EXPECT_EQ(risk.levels.front(),
            "Read-only: it only finds, reads, shows, checks or answers, and nothing on the Mac or anywhere else is "
            "changed.");
  EXPECT_EQ(risk.levels.back(),
            "Deletes or overwrites data, sends something to other people, or spends money, and cannot be cleanly "
            "undone.");
}

TEST(StandardQuestions, AssumedAccuraciesByQuestionAndAnswer) {
  EXPECT_EQ(StandardQuestions::assumedAccuracy(),
            (std::map<std::string, double>{{"intent", 0.83}, {"destructive", 0.78}, {"risk", 0.78}}));
  const auto& byAnswer = StandardQuestions::assumedAnswerAccuracy();
  EXPECT_EQ(byAnswer.at("destructive"), (std::map<std::string, double>{{"true", 0.38}, {"false", 0.84}}));
  EXPECT_EQ(byAnswer.at("risk"), (std::map<std::string, double>{{"0", 0.92}, {"1", 0.45}, {"2", 0.8}, {"3", 0.9}}));
  EXPECT_FALSE(byAnswer.contains("intent"));
  EXPECT_EQ(StandardQuestions::unmeasuredAccuracy, 0.66);
}

TEST(StandardQuestions, IntentLabelsLeadToTheirDomains) {
  struct Case {
    const char* intent;
    std::optional<std::string> domain;
  };
  const Case cases[] = {
      {"find_files", "files"},
      {"organize_files", "files"},
      {"read_or_summarize_file", "files"},
      {"create_or_edit_document", "files"},
      {"control_app", "apps"},
      {"web_research", "web"},
      {"mac_status", "system"},
      {"change_setting", "system"},
      {"balance_load", "system"},
      {"manage_storage", "storage"},
      {"free_space", "storage"},
      {"review_work", "library"},
      {"ask_files", "library"},
      {"schedule_or_remind", "calendar"},
      {"recall_memory", "index"},
      {"make_routine", "routines"},
      {"communicate", "mail"},
      {"make_image", "images"},
      {"convert_document", "documents"},
      {"find_photos", "photos"},
      {"chat", std::nullopt},
      {"", std::nullopt},
      {"Find_Files", std::nullopt},
      {"find files", std::nullopt},
      {"find_files ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StandardQuestions::domain(c.intent), c.domain) << '"' << c.intent << '"';
  // Every kind the model may choose, but chat, is served by some domain.
  for (const auto& option : StandardQuestions::intent().options) {
    EXPECT_EQ(StandardQuestions::domain(option.name).has_value(), option.name != "chat") << option.name;
  }
}

TEST(FileQuestions, QuoteTheWholeRequestInCurlyQuotes) {
  const std::string request = R"(move "old" files to Archive)";
  struct Case {
    ChoiceQuestion question;
    const char* id;
    std::string instructions;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {FileQuestions::act(request),
       "file_act",
       "Ostrin, an agent on the user's Mac, reads a request about files one part at a time. The whole request is: "
       "“move \"old\" files to Archive”. You are given one part of it. What does that part ask Ostrin to do with "
       "files?",
       {"move", "copy", "set_aside", "rename", "make_folder", "write", "summarize", "compare", "find", "answer",
        "none"}},
      {FileQuestions::role(request),
       "file_role",
       "Ostrin, an agent on the user's Mac, reads a request about files one part at a time. The whole request is: "
       "“move \"old\" files to Archive”. You are given one part of it. What does that part do in the request?",
       {"act", "files", "where", "leave", "keep", "earlier", "place", "nothing"}},
      {FileQuestions::refers("the rest", request),
       "file_refers",
       "Ostrin, an agent on the user's Mac, is reading this request about files: “move \"old\" files to Archive”. "
       "The words “the rest” point at files. Which files do they mean?",
       {"earlier", "others", "before"}},
      {FileQuestions::fill("the photos", request),
       "file_fill",
       "Ostrin, an agent on the user's Mac, is reading this request about files: “move \"old\" files to Archive”. "
       "It makes a new folder for “the photos”. What happens to those files?",
       {"move", "copy", "nothing"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.question.id, c.id);
    EXPECT_EQ(c.question.instructions, c.instructions) << c.id;
    EXPECT_EQ(namesOf(c.question), c.names) << c.id;
  }
}

TEST(FileQuestions, OptionsAboutNamedFilesQuoteTheirWords) {
  struct Case {
    ChoiceQuestion question;
    std::vector<std::string> criteria;
  };
  const Case cases[] = {
      {FileQuestions::refers("the rest", "move the rest to Archive"),
       {"“the rest” means the files named earlier.", "“the rest” means the files that are not kept.",
        "“the rest” means the one that came before."}},
      {FileQuestions::fill("the invoices", "put the invoices in a new folder"),
       {"“the invoices” go into the new folder.", "Copies of “the invoices” go into the new folder.",
        "“the invoices” stay where they are for now."}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> criteria;
    for (const auto& option : c.question.options) criteria.push_back(option.criterion);
    EXPECT_EQ(criteria, c.criteria) << c.question.id;
  }
  EXPECT_EQ(FileQuestions::act("x").options[2].criterion, "The user wants files deleted.");
  EXPECT_EQ(FileQuestions::role("x").options.back().criterion, "The user is making small talk.");
}

TEST(CalendarQuestions, ActionCallAndTheEventLine) {
  const ChoiceQuestion& action = CalendarQuestions::action();
  EXPECT_EQ(action.id, "calendar_action");
  EXPECT_EQ(action.instructions,
            "What does this request ask Ostrin, an agent on the user's Mac, to do with the user's calendar or "
            "reminders?");
  EXPECT_EQ(namesOf(action), (std::vector<std::string>{"read_schedule", "find_free_time", "add_event", "move_events",
                                                       "cancel_events", "add_reminder", "complete_reminder"}));
  EXPECT_EQ(action.options.front().criterion,
            "Tell what is on the calendar: a day, a week, the next meeting, or who is in one. Nothing changes.");

  EXPECT_EQ(CalendarQuestions::isCall(),
            (NoulQuestion{"is_call",
                          "Is this calendar event a call: a meeting held by phone or video, rather than in "
                          "person?",
                          "It is held by phone or video.",
                          "It is held in person, or it is time the user keeps for themselves."}));

  struct Case {
    const char* title;
    std::optional<std::string_view> place;
    const char* line;
  };
  const Case cases[] = {
      {"Standup", std::nullopt, "Event: Standup"},
      {"Standup", "Room 4", "Event: Standup\nWhere: Room 4"},
      {"", "", "Event: \nWhere: "},
  };
  for (const auto& c : cases) EXPECT_EQ(CalendarQuestions::eventLine(c.title, c.place), c.line);
}

}  // namespace
}  // namespace ostrin
