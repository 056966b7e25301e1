#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"
#include "OstrinTools/MacControl/SettingWords.hpp"
#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/SettingsRequestWords.hpp"
#include "OstrinTools/MacWords/SettingsRequests.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <algorithm>
#include <array>

namespace ostrin::tools {
namespace {

// Endings browsers and download tools give a file while it is still arriving.
constexpr std::array<std::string_view, 7> arrivingEndings{"download", "crdownload", "part",  "partial",
                                                          "opdownload", "filepart", "aria2"};

std::string lowerFirstOf(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

Compilation offered(std::string said, std::string title, std::string request, std::vector<Chip> chips = {}) {
  ReplyOffer offer;
  offer.title = std::move(title);
  offer.request = std::move(request);
  return Compilation::answered(std::move(said), std::move(offer), std::move(chips));
}

// The value a how-to's target asks for; none for steps, names and carried files.
std::optional<SettingValue> wantedValue(const MacTarget& target) {
  if (const auto* flag = target.as<MacTarget::Flag>()) return SettingValue::ofFlag(flag->on);
  if (const auto* level = target.as<MacTarget::Level>()) return SettingValue::ofLevel(level->amount);
  if (const auto* word = target.as<MacTarget::Word>()) return SettingValue::ofText(word->word);
  return std::nullopt;
}

const std::string* memoText(const JSONValue* memo, std::string_view key) {
  const JSONValue* value = memo ? memo->member(key) : nullptr;
  return value ? value->stringValue() : nullptr;
}

}  // namespace

std::optional<Compilation> SettingsRequests::howToOffer(const MacHowTo& howTo, std::string_view request,
                                                        const Tools& tools) const {
  const auto subject = MacWords::howToSubject(request);
  if (!subject) return std::nullopt;
  if (const auto* act = howTo.as<MacHowTo::Act>()) {
    if (isPower(act->act)) {
      if (!tools.contains("power_mac")) return std::nullopt;
      return offered("I can " + lowerFirstOf(replacingAll(title(act->act), "this Mac", "your Mac")) +
                         ". I'll ask before I do.",
                     confirmWord(act->act) + "\u2026", *subject);
    }
    if (!tools.contains("screen_act")) return std::nullopt;
    return offered("I can " + lowerFirstOf(title(act->act)) + " for you.", title(act->act), *subject);
  }
  if (howTo.as<MacHowTo::EmptyTrash>()) {
    if (!tools.contains("empty_trash")) return std::nullopt;
    return offered("I can empty the Trash for you. I'll say what's in it and ask first.", "Empty Trash\u2026",
                   *subject);
  }
  const auto* setting = howTo.as<MacHowTo::Setting>();
  if (!setting || !setting->target || !tools.contains("change_setting")) return std::nullopt;
  const auto wanted = wantedValue(*setting->target);
  if (!wanted) return std::nullopt;
  if (control_) {
    const auto reading = control_->readSetting(setting->setting);
    if (reading && wanted->matches(*reading)) {
      return Compilation::finished(SettingWords::alreadySentence(setting->setting, *reading),
                                   Compilation::Ending::answered);
    }
  }
  const auto [inline_, titleWords] = changeWords(setting->setting, *wanted);
  return offered(whereToChange(setting->setting, *wanted) + " I can " + inline_ + " for you now.", titleWords,
                 *subject, {Chip{"Setting", title(setting->setting)}});
}

std::string SettingsRequests::follow(const Compilation& compilation, const std::vector<StepOutcome>& outcomes,
                                     std::stop_token) {
  if (outcomes.empty()) return compilation.said.value_or("");
  std::string reply;
  const auto add = [&](const std::string& line) { reply += (reply.empty() ? "" : " ") + line; };
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (const auto line = stepLine(outcomes[i], compilation, i)) add(*line);
  }
  if (const auto* after = memoText(&compilation.memo, "after")) add(*after);
  return reply;
}

std::optional<std::string> SettingsRequests::stepLine(const StepOutcome& outcome, const Compilation& compilation,
                                                      std::size_t index) const {
  const bool done = outcome.state == StepOutcome::State::done;
  if (outcome.step.call.tool != "open_settings_pane") {
    if (done) {
      if (!outcome.result || outcome.result->digest.empty()) return std::nullopt;
      return outcome.result->digest;
    }
    return outcome.note;
  }
  const auto argument = outcome.step.call.arguments.find("pane");
  const std::string pane = argument != outcome.step.call.arguments.end() && argument->second.stringValue()
                               ? *argument->second.stringValue()
                               : "System Settings";
  // A pane step of several keeps its own words; a lone one uses the memo's.
  const JSONValue* steps = compilation.memo.member("steps");
  const JSONValue* own = steps ? steps->member(std::to_string(index)) : nullptr;
  const JSONValue* memo = own ? own : &compilation.memo;
  const std::string* there = memoText(memo, "there");
  const std::string thereText = there ? *there : "make the change there";
  if (!done) {
    return outcome.note.value_or("System Settings could not be opened.") + " It's in System Settings \u25B8 " + pane +
           ".";
  }
  if (const auto* why = memoText(memo, "why")) {
    return sentenceCased(*why) + ", so I've opened " + pane + " in System Settings: " + thereText + ".";
  }
  return "I've opened " + pane + " in System Settings: " + thereText + ".";
}

std::optional<std::string> SettingsRequests::downloadInProgress() const {
  if (!downloads_) return std::nullopt;
  const auto items = platform::folderItems(*downloads_).value_or(std::vector<platform::FolderItem>());
  std::optional<std::string> newest;
  Date newestDate;
  for (const auto& item : items) {
    const std::string ending = lowercased(platform::filenameExtension(item.name));
    if (std::find(arrivingEndings.begin(), arrivingEndings.end(), ending) == arrivingEndings.end()) continue;
    const Date date = item.facts && item.facts->changed ? *item.facts->changed : Date::min();
    if (!newest || date > newestDate) {
      newest = item.path;
      newestDate = date;
    }
  }
  return newest;
}

}  // namespace ostrin::tools
