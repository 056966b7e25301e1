#include "OstrinEngine/Kernel/Abilities.hpp"

#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine {

std::string capabilitySentence(const std::vector<ToolSpec>& tools) {
  std::vector<const ToolSpec*> usable;
  std::set<std::string, std::less<>> domains;
  for (const auto& tool : tools) {
    if (tool.tier == RiskTier::forbidden) continue;
    usable.push_back(&tool);
    domains.insert(tool.domain);
  }
  const auto some = [&](std::string_view domain, auto&& test) {
    return std::any_of(usable.begin(), usable.end(),
                       [&](const ToolSpec* tool) { return tool->domain == domain && test(*tool); });
  };
  std::vector<std::string> abilities;
  if (domains.contains("files")) abilities.emplace_back("find, read and organize files");
  if (some("apps", [](const ToolSpec& tool) { return tool.effects.contains(Effect::controls); })) {
    abilities.emplace_back("open and quit apps");
  } else if (domains.contains("apps")) {
    abilities.emplace_back("see which apps are open");
  }
  if (domains.contains("system")) abilities.emplace_back("check this Mac");
  if (some("storage", [](const ToolSpec& tool) { return tool.tier != RiskTier::read; })) {
    abilities.emplace_back("show what is using disk space and free what is safe to free");
  } else if (domains.contains("storage")) {
    abilities.emplace_back("show what is using disk space");
  }
  if (domains.contains("web")) abilities.emplace_back("search the web");
  if (domains.contains("calendar")) abilities.emplace_back("write events for Calendar to add");
  abilities.emplace_back("answer questions");
  std::string joined = abilities.front();
  for (std::size_t i = 1; i < abilities.size(); ++i) {
    joined += (i + 1 == abilities.size() ? " and " : ", ") + abilities[i];
  }
  return "Ostrin can " + joined + ".";
}

std::string cannotDoText(std::string_view intent, const std::vector<ToolSpec>& tools) {
  std::string refusal = "Ostrin can't do that.";
  if (intent == "create_or_edit_document") refusal = "Ostrin can't do that with documents.";
  if (intent == "schedule_or_remind") refusal = "Ostrin can't do that with your calendar or reminders.";
  if (intent == "communicate") refusal = "Ostrin doesn't send email or messages.";
  if (intent == "recall_memory") refusal = "Ostrin doesn't remember past conversations.";
  return refusal + " " + capabilitySentence(tools);
}

std::string areaTitle(std::string_view domain) {
  static const std::pair<std::string_view, std::string_view> titles[] = {
      {"files", "Files"},     {"apps", "Apps"},         {"web", "The web"},      {"system", "This Mac"},
      {"storage", "Storage"}, {"calendar", "Calendar"}, {"index", "Your work"}, {"mail", "Mail and Notes"}};
  for (const auto& [name, title] : titles) {
    if (name == domain) return std::string(title);
  }
  std::string title(domain);
  bool startsWord = true;
  for (char& c : title) {
    if (startsWord && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    startsWord = c == ' ';
  }
  return title;
}

std::string notSetUpText(std::string_view domain, const std::vector<ToolSpec>& tools) {
  if (domain == "web") {
    return "Ostrin is not using the internet in this copy, so nothing was looked up. " + capabilitySentence(tools);
  }
  if (domain == "mail") return cannotDoText("communicate", tools);
  return areaTitle(domain) + " is not set up in this copy of Ostrin yet. " + capabilitySentence(tools);
}

}  // namespace ostrin::engine
