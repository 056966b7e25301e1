#include "OstrinSpec/Tools/ToolWords.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <utility>

namespace ostrin::ToolWords {

const std::map<std::string, std::string, std::less<>>& phrases() {
  static const std::map<std::string, std::string, std::less<>> table{
      {"add_event", "adding an event"},
      {"make_photo_album", "making an album"},
      {"add_reminder", "adding a reminder"},
      {"make_routine", "making a routine"},
      {"append_to_note", "adding to a note"},
      {"make_table", "making a table"},
      {"balance_load", "balancing the load"},
      {"make_zip", "making a ZIP"},
      {"quit_idle_apps", "quitting apps you aren't using"},
      {"move_events", "moving events"},
      {"cancel_events", "cancelling events"},
      {"move_files", "moving files"},
      {"change_setting", "changing a setting"},
      {"open_app", "opening an app"},
      {"clean_storage", "clearing caches"},
      {"open_file_with_app", "opening a file"},
      {"compute_table", "working out figures"},
      {"open_settings_pane", "opening System Settings"},
      {"copy_files", "copying files"},
      {"power_mac", "sleep, restart and shut down"},
      {"copy_photos", "copying photos"},
      {"put_back_storage", "putting back what was set aside"},
      {"create_note", "making a note"},
      {"quit_app", "quitting an app"},
      {"draft_email", "drafting an email"},
      {"quit_apps", "quitting apps"},
      {"draft_event", "drafting an event"},
      {"convert_document", "saving as a PDF"},
      {"draft_mail", "drafting an email"},
      {"read_calendar", "reading the calendar"},
      {"empty_trash", "emptying the Trash"},
      {"read_file", "reading a file"},
      {"file_by_content", "filing by what files are"},
      {"read_mail", "reading mail"},
      {"find_files", "finding files"},
      {"read_notes", "reading notes"},
      {"find_free_time", "finding free time"},
      {"read_page", "reading a web page"},
      {"find_photos", "finding photos"},
      {"recall", "searching your work"},
      {"find_places", "finding places"},
      {"rename_item", "renaming"},
      {"get_weather", "the weather"},
      {"reveal_in_finder", "showing in Finder"},
      {"hand_off_event", "an event file"},
      {"scan_storage", "measuring the disk"},
      {"keep_awake", "keeping the Mac awake"},
      {"search_library", "searching your files"},
      {"let_mac_sleep", "letting the Mac sleep"},
      {"screen_act", "the screen"},
      {"list_folder", "listing a folder"},
      {"send_mail", "sending mail"},
      {"list_installed_apps", "listing apps"},
      {"set_aside_storage", "setting items aside"},
      {"list_running_apps", "listing open apps"},
      {"share_photos", "sharing photos"},
      {"locate_area", "finding an area"},
      {"show_in_photos", "showing in Photos"},
      {"look_at_images", "reading pictures and scans"},
      {"tell_attendees", "telling the people invited"},
      {"look_up", "looking things up"},
      {"trash_items", "moving to the Trash"},
      {"mac_status", "reading this Mac"},
      {"web_search", "searching the web"},
      {"make_folder", "making a folder"},
      {"write_document", "writing a document"},
      {"make_image", "making an image"},
      {"write_text_file", "writing a text file"},
  };
  return table;
}

std::string spacedName(std::string_view toolName) {
  std::string spaced(toolName);
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  return spaced;
}

std::string activity(std::string_view toolName) {
  const auto& table = phrases();
  if (const auto found = table.find(toolName); found != table.end()) return found->second;
  return spacedName(toolName);
}

std::string capitalizedActivity(std::string_view toolName) {
  const CharacterText text(activity(toolName));
  if (text.count() == 0) return text.text();
  std::string capitalized;
  icu::UnicodeString::fromUTF8(text.character(0)).toUpper(icu::Locale::getRoot()).toUTF8String(capitalized);
  capitalized += text.suffix(1);
  return capitalized;
}

std::string activities(const std::vector<std::string>& toolNames, std::size_t limit) {
  std::vector<std::string> kept;
  for (const auto& name : toolNames) {
    std::string words = activity(name);
    if (std::find(kept.begin(), kept.end(), words) == kept.end()) kept.push_back(std::move(words));
  }
  const auto joined = [&](std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) text += ", ";
      text += kept[i];
    }
    return text;
  };
  if (kept.size() > limit) return joined(limit) + " and " + std::to_string(kept.size() - limit) + " more";
  if (kept.size() <= 1) return joined(kept.size());
  return joined(kept.size() - 1) + " and " + kept.back();
}

}  // namespace ostrin::ToolWords
