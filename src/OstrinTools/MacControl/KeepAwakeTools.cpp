#include "OstrinTools/MacControl/KeepAwakeTools.hpp"

#include "OstrinSpec/Language/WhenWords.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/MacControl/SettingWords.hpp"
#include "OstrinTools/MacControl/SystemUndo.hpp"
#include "Platform/Language/TimeZoneSetting.hpp"

#include <sys/stat.h>

#include <charconv>
#include <cmath>

namespace ostrin::tools {
namespace {

ToolSpec keepAwakeSpec() {
  return ToolSpec(
      "keep_awake", "system",
      "Keep this Mac from sleeping, for so many minutes, until a download finishes, or until it is let sleep.",
      "Keep this Mac awake",
      {ToolParameter{"minutes", "For how many minutes; left out, until the person lets it sleep", ParameterRole::number,
                     true, false, false, {}},
       ToolParameter{"display", "Keep the displays on too", ParameterRole::flag, true, false, false, {}},
       ToolParameter{"download", "A download in progress, by its path: end when it is done", ParameterRole::text, true,
                     false, false, {}}},
      {Effect::controls}, RiskTier::reversibleWrite, Provenance::personal, false);
}

ToolSpec letMacSleepSpec() {
  return ToolSpec("let_mac_sleep", "system", "Stop keeping this Mac awake, so it sleeps as it usually would.",
                  "Let this Mac sleep", {}, {Effect::controls}, RiskTier::reversibleWrite, Provenance::personal,
                  false);
}

Change awakeChange(const std::string& id, std::string summary) {
  Change change;
  change.id = UUID::random();
  change.kind = Change::Kind::setting;
  change.path = "system:awake";
  change.summary = std::move(summary);
  change.item = ItemReference{"system", "awake", id};
  return change;
}

// The shortest text that reads back as the number, always with a fraction
// or an exponent: 0.0, 0.5, 20000.0.
std::string minutesNumberText(double number) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
  std::string text(buffer, written.ptr);
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

std::string lastPathPart(const std::string& path) {
  const auto slash = path.find_last_of('/', path.size() > 1 && path.ends_with('/') ? path.size() - 2 : path.npos);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 1 && name.ends_with('/')) name.pop_back();
  return name;
}

UndoStep awakeUndo(std::string summary, const std::optional<AwakeState>& before,
                   const std::optional<std::string>& downloadPath) {
  return UndoStep{UndoStep::Domain{DomainUndo{"system", std::move(summary),
                                              JSONValue::object({{"awake", awakeUndoValue(before, downloadPath)}})}}};
}

RichResult awakeCard(const std::optional<AwakeState>& hold, bool sleepsAgain) {
  SettingsChanged card;
  card.awake = hold;
  card.sleepsAgain = sleepsAgain;
  return RichResult{RichResult::Settings{card}};
}

WhenWords wordsOfContext(const ToolContext& context) {
  return WhenWords{TimeZone{platform::currentTimeZoneIdentifier()}, context.locale.inEnglish()};
}

}  // namespace

std::string minutesWords(double minutes) {
  const auto m = static_cast<long long>(std::round(minutes));
  const auto unit = [](long long count, const char* one, const char* many) {
    return count == 1 ? std::string("1 ") + one : std::to_string(count) + " " + many;
  };
  if (m < 60) return unit(m, "minute", "minutes");
  const std::string hours = unit(m / 60, "hour", "hours");
  const long long rest = m % 60;
  if (rest == 0) return hours;
  return hours + " " + unit(rest, "minute", "minutes");
}

std::string requestSentence(const AwakeRequest& request) {
  std::string sentence;
  if (request.download) {
    sentence = "Keep this Mac awake until " + downloadName(*request.download) + " finishes downloading";
  } else if (!request.minutes) {
    sentence = "Keep this Mac awake until you let it sleep";
  } else {
    sentence = "Keep this Mac awake for " + minutesWords(*request.minutes);
  }
  if (request.display) sentence += ", with the displays on";
  return sentence;
}

std::string holdSentence(const AwakeState& hold, const WhenWords& words, Date now) {
  std::string until = untilText(hold, words, now);
  if (!until.empty()) until[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(until[0])));
  return std::string("Your Mac stays awake") + (hold.display ? ", with the displays on," : "") + " " + until +
         ", as long as Ostrin is open.";
}

KeepAwakeTool::KeepAwakeTool(std::shared_ptr<MacControl> control)
    : spec_(keepAwakeSpec()), control_(std::move(control)) {}

KeepAwakeTool::~KeepAwakeTool() = default;

AwakeRequest KeepAwakeTool::readRequest(const ToolCall& call) const {
  const Arguments arguments(call, spec_);
  AwakeRequest request;
  request.minutes = arguments.number("minutes");
  if (request.minutes && (*request.minutes < 1 || *request.minutes > 10080)) {
    throw ToolFailure(ToolFailure::Kind::invalid, "Ostrin keeps the Mac awake for a minute to a week, not " +
                                                      minutesNumberText(*request.minutes) + " minutes.");
  }
  request.download = arguments.text("download");
  if (request.download) {
    struct stat info {};
    if (::stat(request.download->c_str(), &info) != 0) {
      throw ToolFailure(ToolFailure::Kind::notFound,
                        lastPathPart(*request.download) + " has finished or gone, so there's nothing to wait for.");
    }
  }
  request.display = arguments.flag("display").value_or(false);
  return request;
}

std::vector<Change> KeepAwakeTool::plan(const ToolCall& call, const ToolContext&, std::stop_token) {
  return {awakeChange("on", requestSentence(readRequest(call)))};
}

ToolResult KeepAwakeTool::run(const ToolCall& call, const ToolContext& context, std::stop_token) {
  const AwakeRequest request = readRequest(call);
  const auto before = control_->keepAwake();
  const auto beforeDownload = before ? control_->awaitedDownload() : std::nullopt;
  AwakeState held;
  try {
    held = control_->holdAwake(request);
  } catch (const MacControlFailure& failure) {
    throw failure.toolFailure("keep this Mac awake");
  }
  const auto after = control_->keepAwake();
  if (!after) {
    throw ToolFailure(ToolFailure::Kind::transient,
                      "Ostrin asked macOS to keep this Mac awake, but macOS doesn't show it holding that, so it "
                      "didn't take.");
  }
  const WhenWords words = wordsOfContext(context);
  const Date now = std::chrono::system_clock::now();
  ToolResult result;
  result.digest = holdSentence(*after, words, now);
  result.changes.push_back(awakeChange("on", holdSentence(held, words, now)));
  result.undo.push_back(
      awakeUndo(before ? "Keep this Mac awake as before" : "Let this Mac sleep again", before, beforeDownload));
  result.rich = awakeCard(after, false);
  return result;
}

std::vector<std::string> KeepAwakeTool::verify(const std::vector<Change>&, const ToolContext&, std::stop_token) {
  if (control_->keepAwake()) return {};
  return {"macOS doesn't show this Mac being kept awake."};
}

LetMacSleepTool::LetMacSleepTool(std::shared_ptr<MacControl> control)
    : spec_(letMacSleepSpec()), control_(std::move(control)) {}

LetMacSleepTool::~LetMacSleepTool() = default;

std::vector<Change> LetMacSleepTool::plan(const ToolCall& call, const ToolContext&, std::stop_token) {
  const Arguments arguments(call, spec_);
  if (!control_->keepAwake()) return {};
  return {awakeChange("off", "Let this Mac sleep again")};
}

ToolResult LetMacSleepTool::run(const ToolCall& call, const ToolContext&, std::stop_token) {
  const Arguments arguments(call, spec_);
  const auto before = control_->keepAwake();
  ToolResult result;
  if (!before) {
    result.digest = "Ostrin isn't keeping your Mac awake, so it sleeps as it usually does.";
    result.rich = awakeCard(std::nullopt, true);
    return result;
  }
  const auto beforeDownload = control_->awaitedDownload();
  control_->letSleep();
  if (control_->keepAwake()) {
    throw ToolFailure(ToolFailure::Kind::transient,
                      "Ostrin let go of keeping your Mac awake, but macOS still shows it, so it didn't take.");
  }
  result.digest = "Your Mac sleeps as it usually does again.";
  result.changes.push_back(awakeChange("off", "Let this Mac sleep again"));
  result.undo.push_back(awakeUndo("Keep this Mac awake again", before, beforeDownload));
  result.rich = awakeCard(std::nullopt, true);
  return result;
}

std::vector<std::string> LetMacSleepTool::verify(const std::vector<Change>&, const ToolContext&, std::stop_token) {
  if (!control_->keepAwake()) return {};
  return {"macOS still shows Ostrin keeping this Mac awake."};
}

}  // namespace ostrin::tools
