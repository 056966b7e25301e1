#include "OstrinTools/MacWords/SettingsRequests.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/MacControl/KeepAwakeTools.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"
#include "OstrinTools/MacControl/SettingWords.hpp"
#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/SettingsRequestWords.hpp"

namespace ostrin::tools {
namespace {

const std::string notSwitchedOn = " isn't switched on in this copy of Ostrin, so nothing was done.";
const std::string afterPowerActs = "Every app closes. Apps with unsaved work may ask you to save first.";

CompiledStep compiledStep(std::string tool, JSONValue::Object arguments, std::string sentence,
                          std::optional<std::string> reason = std::nullopt,
                          std::optional<std::string> confirm = std::nullopt) {
  CompiledStep step;
  step.call = ToolCall{std::move(tool), std::move(arguments)};
  step.sentence = std::move(sentence);
  step.reason = std::move(reason);
  step.confirm = std::move(confirm);
  return step;
}

Compilation oneStep(CompiledStep step, std::vector<Chip> chips) {
  Compilation compilation;
  compilation.approach = step.sentence;
  compilation.steps.push_back(std::move(step));
  compilation.chips = std::move(chips);
  return compilation;
}

// "It's in System Settings ▸ Wi-Fi: …", after the reason when there is one.
std::string paneWhere(const PaneOrder& pane) {
  const std::string why = pane.why ? sentenceCased(*pane.why) + ". " : std::string();
  return why + "It's in System Settings \u25B8 " + pane.pane + ": " + pane.there + ".";
}

CompiledStep paneStep(const PaneOrder& pane) {
  return compiledStep("open_settings_pane", {{"pane", pane.pane}}, "Open " + pane.pane + " in System Settings");
}

JSONValue whyValue(const PaneOrder& pane) {
  return pane.why ? JSONValue(*pane.why) : JSONValue(nullptr);
}

std::string lowerFirstLetter(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

SettingsRequests::SettingsRequests(std::shared_ptr<MacControl> control, std::vector<std::string> places,
                                   std::optional<std::string> downloads, std::string home, WhenWords when)
    : control_(std::move(control)),
      places_(std::move(places)),
      downloads_(std::move(downloads)),
      home_(std::move(home)),
      when_(std::move(when)) {}

SettingsRequests::~SettingsRequests() = default;

bool SettingsRequests::claims(std::string_view request, std::string_view, std::stop_token) {
  return MacWords::read(request).has_value();
}

bool SettingsRequests::readAlone(std::string_view request, std::stop_token) {
  return MacWords::read(request).has_value();
}

bool SettingsRequests::readsClause(std::string_view clause) const {
  const auto order = MacWords::read(clause);
  return order && (order->is<MacOrder::Set>() || order->is<MacOrder::Awake>() || order->is<MacOrder::Act>() ||
                   order->is<MacOrder::Several>() || order->is<MacOrder::LetSleep>() ||
                   order->is<MacOrder::EmptyTrash>());
}

Compilation SettingsRequests::compile(std::string_view request, const Tools& tools, TypedAsking&, std::stop_token) {
  const auto order = MacWords::read(request);
  if (!order) return Compilation::finished("Ostrin could not tell which setting you mean.", Compilation::Ending::unable);
  return compileOrder(*order, request, tools);
}

Compilation SettingsRequests::compileOrder(const MacOrder& order, std::string_view request, const Tools& tools) const {
  if (const auto* set = order.as<MacOrder::Set>()) return compileSet(set->setting, set->target, request, tools);
  if (const auto* awake = order.as<MacOrder::Awake>()) return compileAwake(*awake, tools);
  if (order.is<MacOrder::LetSleep>()) {
    if (!tools.contains("let_mac_sleep")) {
      return Compilation::finished("Letting your Mac sleep" + notSwitchedOn, Compilation::Ending::answered);
    }
    return oneStep(compiledStep("let_mac_sleep", {}, "Let this Mac sleep again"), {Chip{"Setting", "Keep awake"}});
  }
  if (const auto* act = order.as<MacOrder::Act>()) return compileAct(act->act, tools);
  if (order.is<MacOrder::EmptyTrash>()) return compileEmptyTrash(tools);
  if (const auto* pane = order.as<MacOrder::Pane>()) {
    if (!tools.contains("open_settings_pane")) {
      return Compilation::finished(paneWhere(pane->order), Compilation::Ending::answered);
    }
    Compilation compilation = oneStep(paneStep(pane->order), {Chip{"Setting", pane->order.pane}});
    compilation.memo = JSONValue::object({{"there", pane->order.there}, {"why", whyValue(pane->order)}});
    return compilation;
  }
  if (const auto* question = order.as<MacOrder::Question>()) return compileQuestion(question->question, tools);
  if (const auto* howTo = order.as<MacOrder::HowTo>()) {
    if (auto offer = howToOffer(howTo->howTo, request, tools)) return std::move(*offer);
    return Compilation::finished(howTo->howTo.answer(), Compilation::Ending::answered);
  }
  if (const auto* unclear = order.as<MacOrder::Unclear>()) return Compilation::asking(unclear->followUp);
  return compileSeveral(order.as<MacOrder::Several>()->orders, request, tools);
}

Compilation SettingsRequests::compileAwake(const MacOrder::Awake& awake, const Tools& tools) const {
  if (!tools.contains("keep_awake")) {
    return Compilation::finished("Keeping your Mac awake" + notSwitchedOn, Compilation::Ending::answered);
  }
  JSONValue::Object arguments;
  if (awake.minutes) arguments.emplace("minutes", *awake.minutes);
  if (awake.display) arguments.emplace("display", true);
  std::optional<std::string> download;
  if (awake.untilDownload) {
    download = downloadInProgress();
    if (!download) {
      FollowUp followUp;
      followUp.question =
          "I don't see a download in progress in Downloads. For how long should I keep your Mac awake? Say how long, "
          "like 2 hours.";
      followUp.request = "keep my Mac awake";
      followUp.joins.push_back(FollowUp::Join{"how long", " for ", {"for", "until", "till", "while"}, std::nullopt});
      return Compilation::asking(std::move(followUp));
    }
    arguments.emplace("download", *download);
  }
  const AwakeRequest request{awake.minutes, awake.display, download};
  return oneStep(compiledStep("keep_awake", std::move(arguments), requestSentence(request)), {Chip{"Setting", "Keep awake"}});
}

Compilation SettingsRequests::compileAct(MacAct act, const Tools& tools) const {
  const bool power = isPower(act);
  const std::string tool = power ? "power_mac" : "screen_act";
  const std::string sentence = title(act);
  if (!tools.contains(tool)) {
    std::string said = sentence;
    if (power) said = replacingAll(said, "this Mac", "your Mac");
    return Compilation::finished(progressive(said) + notSwitchedOn, Compilation::Ending::answered);
  }
  std::optional<std::string> reason;
  if (act == MacAct::restart || act == MacAct::shutDown || act == MacAct::logOut) reason = afterPowerActs;
  const Chip chip = power ? Chip{"Mac", confirmWord(act)} : Chip{"Screen", sentence};
  return oneStep(compiledStep(tool, {{"act", std::string(toString(act))}}, sentence, reason,
                              power ? std::optional<std::string>(confirmWord(act)) : std::nullopt),
                 {chip});
}

Compilation SettingsRequests::compileEmptyTrash(const Tools& tools) const {
  if (!tools.contains("empty_trash")) {
    return Compilation::finished(
        "Emptying the Trash isn't switched on in this copy of Ostrin, so nothing was deleted. Finder does it: Finder "
        "\u25B8 Empty Trash.",
        Compilation::Ending::answered);
  }
  std::string reason = "Everything in it is deleted for good: Undo can't bring it back.";
  if (control_) {
    if (const auto contents = control_->trashContents()) {
      if (contents->items == 0) return Compilation::finished("The Trash is empty already.", Compilation::Ending::answered);
      reason = emptyTrashReason(*contents);
    }
  }
  return oneStep(compiledStep("empty_trash", {}, "Empty the Trash", reason, "Empty Trash"), {Chip{"Trash", "Empty"}});
}

Compilation SettingsRequests::compileQuestion(const MacQuestion& question, const Tools& tools) const {
  std::string said = answer(question);
  const auto* setting = question.as<MacQuestion::Setting>();
  if (setting && setting->asked && tools.contains("change_setting") && control_) {
    const auto current = control_->readSetting(setting->setting);
    const auto words = requestWords(setting->setting, *setting->asked);
    if (current && !setting->asked->matches(*current) && words) {
      ReplyOffer offer;
      offer.title = changeWords(setting->setting, *setting->asked).second;
      offer.request = *words;
      return Compilation::answered(std::move(said), std::move(offer), {Chip{"Setting", title(setting->setting)}});
    }
  }
  return Compilation::finished(std::move(said), Compilation::Ending::answered);
}

Compilation SettingsRequests::compileSeveral(const std::vector<MacOrder>& orders, std::string_view request,
                                             const Tools& tools) const {
  Compilation several;
  JSONValue::Object memo;
  // Each pane step keeps its own words, by its place among the steps, so that
  // two panes in one request are each told their own way.
  JSONValue::Object paneSteps;
  std::vector<std::string> after;
  for (const auto& order : orders) {
    if (order.is<MacOrder::Set>() || order.is<MacOrder::Awake>() || order.is<MacOrder::Act>() ||
        order.is<MacOrder::LetSleep>() || order.is<MacOrder::EmptyTrash>()) {
      Compilation one = compileOrder(order, request, tools);
      if (one.steps.empty() || one.followUp) return one;
      for (auto& step : one.steps) several.steps.push_back(std::move(step));
      for (auto& chip : one.chips) several.chips.push_back(std::move(chip));
    } else if (const auto* pane = order.as<MacOrder::Pane>()) {
      memo["there"] = pane->order.there;
      memo["why"] = whyValue(pane->order);
      if (tools.contains("open_settings_pane")) {
        paneSteps[std::to_string(several.steps.size())] =
            JSONValue::object({{"there", pane->order.there}, {"why", whyValue(pane->order)}});
        several.steps.push_back(paneStep(pane->order));
      } else {
        after.push_back(paneWhere(pane->order));
      }
      several.chips.push_back(Chip{"Setting", pane->order.pane});
    } else if (const auto* unclear = order.as<MacOrder::Unclear>()) {
      return Compilation::asking(unclear->followUp);
    }
  }
  for (const auto& step : several.steps) {
    several.approach += several.approach.empty() ? step.sentence : ", then " + lowerFirstLetter(step.sentence);
  }
  if (!after.empty()) {
    std::string joined;
    for (const auto& line : after) joined += (joined.empty() ? "" : " ") + line;
    // With no step to run, nothing follows the steps to say where the panes
    // are, so the compilation says it itself.
    if (several.steps.empty()) several.said = joined;
    memo["after"] = joined;
  }
  if (!paneSteps.empty()) memo["steps"] = JSONValue(std::move(paneSteps));
  several.memo = JSONValue(std::move(memo));
  return several;
}

std::string emptyTrashReason(const TrashContents& contents) {
  const std::string size = contents.bytes ? ", " + byteCount(*contents.bytes) + "," : std::string();
  if (contents.items == 1) return "The 1 item in it" + size + " is deleted for good: Undo can't bring it back.";
  return "The " + std::to_string(contents.items) + " items in it" + size +
         " are deleted for good: Undo can't bring them back.";
}

}  // namespace ostrin::tools
