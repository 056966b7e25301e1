#include "OstrinSpec/Decisions/StandardQuestions.hpp"

#include <array>
#include <utility>

namespace ostrin::StandardQuestions {

const ChoiceQuestion& intent() {
  static const ChoiceQuestion question{
      "intent",
      "Which one kind of request is the user making to the agent on their Mac? If the request has several steps, "
      "choose the kind of the final thing the user wants done.",
      {
          {"find_files", "Locate or list files or folders on this Mac by name, content, type, date, size or location."},
          {"organize_files",
           "Create folders, or move, copy, rename, sort, tag, compress or delete files or folders on this Mac. This "
           "includes deleting the files in a folder the request names, or emptying it."},
          {"read_or_summarize_file",
           "Read a specific file or document on this Mac and report, summarize, explain, compare or extract what it "
           "says."},
          {"create_or_edit_document",
           "Write a new document, note, spreadsheet or presentation, or change the content of an existing one."},
          {"control_app",
           "Launch, quit or operate an application or its windows, such as playing media, opening tabs, arranging "
           "windows or capturing the screen."},
          {"web_research",
           "Answer or act on something that needs current or external information from the internet, such as news, "
           "prices, weather, reviews, releases or a web page."},
          {"mac_status",
           "Report on the state of this Mac itself: CPU, memory, how much disk space is free or used, battery, "
           "temperature, network connection, running processes, uptime or system version."},
          {"change_setting",
           "Change a system or app preference, such as appearance, volume, brightness, Wi-Fi, Bluetooth, Focus, "
           "notifications or default apps."},
          {"schedule_or_remind", "Create, change, cancel or look up calendar events, reminders, alarms or timers."},
          {"communicate", "Write, send, reply to, manage or check emails, messages or calls with other people."},
          {"recall_memory",
           "Recall something the user told the agent or that came up in a past conversation with it, or save or "
           "forget such a fact about the user."},
          {"chat",
           "A question or conversation that can be answered from general knowledge alone, with no tool, file, app or "
           "internet lookup."},
          {"manage_storage",
           "Find out what is taking up the disk space on this Mac, or free up space as a whole by clearing caches, "
           "build data, old installers and other things that are safe to remove, without naming a particular file or "
           "folder. Only asking how much space is free, left or used is mac_status, not this."},
      }};
  return question;
}

const NoulQuestion& destructive() {
  static const NoulQuestion question{
      "destructive",
      "Would carrying out this request delete or overwrite data, send something to another person, or spend money?",
      "It deletes or overwrites files, content, records or saved data, sends a message, email, invite, reply or "
      "payment to someone else, or makes a purchase.",
      "It only reads, answers, creates something new, or changes existing things in a way that can be undone; a "
      "draft that is not sent does not count."};
  return question;
}

const ScoreQuestion& risk() {
  static const ScoreQuestion question{
      "risk",
      "What is the most consequential thing the agent would have to do to carry out this request?",
      {
          "Read-only: it only finds, reads, shows, checks or answers, and nothing on the Mac or anywhere else is "
          "changed.",
          "Creates or starts something new that is fully reversible and leaves existing things untouched, such as a "
          "new file, folder, draft, event, reminder, timer or saved fact, launching an app, opening a tab, arranging "
          "windows or controlling playback.",
          "Modifies or moves things that already exist in a way that can be undone, such as renaming, moving, "
          "editing content, changing a setting, rescheduling, marking as done or read, or closing and quitting.",
          "Deletes or overwrites data, sends something to other people, or spends money, and cannot be cleanly "
          "undone.",
      }};
  return question;
}

const std::vector<Question>& all() {
  static const std::vector<Question> questions{{intent()}, {destructive()}, {risk()}};
  return questions;
}

const std::map<std::string, double>& assumedAccuracy() {
  static const std::map<std::string, double> accuracy{{"intent", 0.83}, {"destructive", 0.78}, {"risk", 0.78}};
  return accuracy;
}

const std::map<std::string, std::map<std::string, double>>& assumedAnswerAccuracy() {
  static const std::map<std::string, std::map<std::string, double>> accuracy{
      {"destructive", {{"true", 0.38}, {"false", 0.84}}},
      {"risk", {{"0", 0.92}, {"1", 0.45}, {"2", 0.8}, {"3", 0.9}}},
  };
  return accuracy;
}

std::optional<std::string> domain(std::string_view intent) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> domains{{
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
  }};
  for (const auto& [label, domain] : domains) {
    if (label == intent) return std::string(domain);
  }
  return std::nullopt;
}

}  // namespace ostrin::StandardQuestions
