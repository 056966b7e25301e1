#include "OstrinTools/MacControl/ChangeSettingTool.hpp"

#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/MacControl/SettingWords.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <charconv>
#include <cmath>

namespace ostrin::tools {
namespace {

ToolSpec changeSettingSpec() {
  std::vector<std::string> keys;
  for (const auto setting : allCases<MacSetting>()) keys.push_back(key(setting));
  return ToolSpec(
      "change_setting", "system", "Change one of this Mac's settings to a value, and read it back from the system.",
      "Change a setting",
      {ToolParameter{"setting", "Which setting", ParameterRole::text, false, false, false, keys},
       ToolParameter{"value",
                     "What it becomes: true or false, a number, +10 or -10 from now, a word, a file's path or an "
                     "app's name",
                     ParameterRole::text, false, false, false, {}}},
      {Effect::controls}, RiskTier::reversibleWrite, Provenance::personal, false);
}

std::string lowerFirstLetter(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

Change settingChange(MacSetting setting, const SettingValue& value, bool done) {
  Change change;
  change.id = UUID::random();
  change.kind = Change::Kind::setting;
  change.path = "system:setting:" + key(setting);
  change.summary = SettingWords::changeSentence(setting, value, done);
  change.item = ItemReference{"system", "setting", key(setting) + "=" + value.text()};
  return change;
}

JSONValue payloadValue(const SettingValue& value) {
  if (const auto on = value.flag()) return JSONValue(*on);
  if (const auto level = value.level()) return JSONValue(*level);
  return JSONValue(*value.textValue());
}

// The value a change's item names, read as the change tool wrote it.
SettingValue expectedValue(MacSetting setting, const std::string& text) {
  if (text == "true") return SettingValue::ofFlag(true);
  if (text == "false") return SettingValue::ofFlag(false);
  if (setting == MacSetting::volume || setting == MacSetting::dockSize) {
    double number = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
    if (read.ec == std::errc() && read.ptr == text.data() + text.size() && std::isfinite(number)) {
      return SettingValue::ofLevel(number);
    }
  }
  return SettingValue::ofText(text);
}

RichResult settingsCard(MacSetting setting, const SettingValue& value, const std::optional<SettingValue>& before) {
  SettingsChanged card;
  card.rows.push_back(SettingWords::changedRow(setting, value, before));
  return RichResult{RichResult::Settings{card}};
}

}  // namespace

ChangeSettingTool::ChangeSettingTool(std::shared_ptr<MacControl> control, std::chrono::duration<double> settle)
    : spec_(changeSettingSpec()), control_(std::move(control)), settle_(settle) {}

ChangeSettingTool::~ChangeSettingTool() = default;

ChangeSettingTool::ReadCall ChangeSettingTool::readCall(const ToolCall& call, const std::string& home) const {
  const Arguments arguments(call, spec_);
  const auto name = arguments.text("setting");
  if (!name) {
    throw ToolFailure(ToolFailure::Kind::invalid,
                      spec_.name + " needs setting. " + arguments.describeParameter("setting"));
  }
  const auto setting = SettingWords::named(*name);
  if (!setting) throw ToolFailure(ToolFailure::Kind::invalid, *name + " is not a setting Ostrin changes.");
  const auto text = arguments.text("value");
  if (!text) {
    throw ToolFailure(ToolFailure::Kind::invalid, spec_.name + " needs value. " + arguments.describeParameter("value"));
  }
  ReadCall read;
  read.setting = *setting;
  read.previous = control_->readSetting(*setting);
  read.target = SettingWords::parseValue(*setting, *text, read.previous, *control_, home);
  return read;
}

std::optional<SettingValue> ChangeSettingTool::readBack(MacSetting setting, const SettingValue& target,
                                                        std::stop_token stop) const {
  const auto started = platform::ContinuousClock::now();
  const auto settle = std::chrono::duration_cast<platform::ContinuousClock::duration>(settle_);
  while (true) {
    auto value = control_->readSetting(setting);
    if (value && value->matches(target)) return value;
    if (platform::ContinuousClock::now() - started >= settle || stop.stop_requested()) return value;
    platform::sleepUntil(platform::ContinuousClock::now() + std::chrono::milliseconds(150), stop);
  }
}

std::vector<Change> ChangeSettingTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token) {
  const ReadCall read = readCall(call, context.scope.home);
  return {settingChange(read.setting, read.target, false)};
}

ToolResult ChangeSettingTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  const ReadCall read = readCall(call, context.scope.home);
  const std::string doing = lowerFirstLetter(SettingWords::changeSentence(read.setting, read.target, false));
  ToolResult result;
  if (read.previous && read.previous->matches(read.target)) {
    result.digest = SettingWords::alreadySentence(read.setting, *read.previous);
    result.rich = settingsCard(read.setting, *read.previous, std::nullopt);
    return result;
  }
  try {
    control_->changeSetting(read.setting, read.target);
  } catch (const MacControlFailure& failure) {
    throw failure.toolFailure(doing);
  }
  const auto back = readBack(read.setting, read.target, stop);
  if (!back || !back->matches(read.target)) {
    if (back && read.previous && !read.previous->matches(*back)) {
      try {
        control_->changeSetting(read.setting, *read.previous);
      } catch (const std::exception&) {
        // Putting the value back is a last try; the failure below says what happened.
      }
    }
    const std::string reported = back ? back->words(read.setting) : "nothing Ostrin can read";
    throw ToolFailure(ToolFailure::Kind::transient,
                      "Ostrin asked macOS to " + doing + ", but macOS still reports " + reported + ", so it didn't take.");
  }
  result.digest = SettingWords::nowSentence(read.setting, *back, read.previous);
  if (!read.previous) result.digest += " What it was before couldn't be read, so Undo can't put it back.";
  result.changes.push_back(settingChange(read.setting, *back, true));
  if (read.previous) {
    result.undo.push_back(UndoStep{UndoStep::Domain{DomainUndo{
        "system", SettingWords::undoTitle(read.setting, *read.previous),
        JSONValue::object({{"setting", key(read.setting)}, {"value", payloadValue(*read.previous)}})}}});
  }
  result.rich = settingsCard(read.setting, *back, read.previous);
  return result;
}

std::vector<std::string> ChangeSettingTool::verify(const std::vector<Change>& changes, const ToolContext&,
                                                   std::stop_token) {
  std::vector<std::string> problems;
  for (const auto& change : changes) {
    if (!change.item || change.item->kind != "setting") continue;
    const auto equals = change.item->id.find('=');
    if (equals == std::string::npos) continue;
    const auto setting = SettingWords::named(change.item->id.substr(0, equals));
    if (!setting) continue;
    const SettingValue expected = expectedValue(*setting, change.item->id.substr(equals + 1));
    const auto read = control_->readSetting(*setting);
    if (!read || !read->matches(expected)) {
      problems.push_back(title(*setting) + " reads " + (read ? read->words(*setting) : "nothing") + ", not " +
                         expected.words(*setting) + ".");
    }
  }
  return problems;
}

}  // namespace ostrin::tools
