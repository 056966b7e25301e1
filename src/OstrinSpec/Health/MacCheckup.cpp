#include "OstrinSpec/Health/MacCheckup.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <algorithm>

namespace ostrin {

std::string_view title(CheckupArea area) {
  switch (area) {
    case CheckupArea::performance: return "Performance";
    case CheckupArea::memory: return "Memory";
    case CheckupArea::storage: return "Storage";
    case CheckupArea::battery: return "Battery";
    case CheckupArea::energy: return "Sleep and energy";
    case CheckupArea::stability: return "Stability";
    case CheckupArea::startup: return "Startup";
    case CheckupArea::security: return "Security";
    case CheckupArea::updates: return "Updates";
    case CheckupArea::backups: return "Backups";
    case CheckupArea::network: return "Network";
    case CheckupArea::system: return "This Mac";
  }
  return "";
}

std::string_view symbolName(CheckupArea area) {
  switch (area) {
    case CheckupArea::performance: return "speedometer";
    case CheckupArea::memory: return "memorychip";
    case CheckupArea::storage: return "internaldrive";
    case CheckupArea::battery: return "battery.75percent";
    case CheckupArea::energy: return "moon.zzz";
    case CheckupArea::stability: return "exclamationmark.triangle";
    case CheckupArea::startup: return "power";
    case CheckupArea::security: return "lock.shield";
    case CheckupArea::updates: return "arrow.down.circle";
    case CheckupArea::backups: return "clock.arrow.circlepath";
    case CheckupArea::network: return "wifi";
    case CheckupArea::system: return "desktopcomputer";
  }
  return "";
}

std::string_view title(CheckupStatus status) {
  switch (status) {
    case CheckupStatus::good: return "Good";
    case CheckupStatus::unknown: return "Not readable";
    case CheckupStatus::note: return "Worth a look";
    case CheckupStatus::attention: return "Needs attention";
  }
  return "";
}

std::optional<CheckupStatus> checkupStatus(std::int64_t raw) {
  if (raw < 0 || raw > 3) return std::nullopt;
  return static_cast<CheckupStatus>(raw);
}

std::string CheckupAction::title() const {
  return std::visit(
      [](const auto& c) -> std::string {
        using Case = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<Case, OpenSettings>) {
          return "Open " + c.pane;
        } else if constexpr (std::is_same_v<Case, Quit>) {
          return "Quit " + c.name;
        } else if constexpr (std::is_same_v<Case, Reveal>) {
          return "Show in Finder";
        } else if constexpr (std::is_same_v<Case, TurnOffLaunchAgent>) {
          return "Turn Off…";
        } else if constexpr (std::is_same_v<Case, ShowActivity>) {
          return "Show " + std::string(ostrin::title(c.tab));
        } else if constexpr (std::is_same_v<Case, Restart>) {
          return "Restart…";
        } else if constexpr (std::is_same_v<Case, CleanUp>) {
          return "Clean Up";
        } else if constexpr (std::is_same_v<Case, ShowStorage>) {
          return "Show Storage";
        } else {
          return "Balance the Load";
        }
      },
      action);
}

namespace {

// The action's case number in the order the cases are declared, which the
// variant's order does not follow.
std::size_t checkupCaseNumber(const CheckupAction& value) {
  static constexpr std::array<std::size_t, 9> numbers{0, 1, 2, 4, 7, 3, 5, 6, 8};
  return numbers[value.action.index()];
}

}  // namespace

std::string_view CheckupAction::symbolName() const {
  static constexpr std::array<std::string_view, 9> names{
      "gearshape", "xmark.circle", "folder", "restart", "power", "sparkles", "internaldrive", "chart.bar.xaxis",
      "scalemass"};
  return names[checkupCaseNumber(*this)];
}

std::optional<CheckupSection> MacCheckup::section(CheckupArea area) const {
  for (const auto& candidate : sections) {
    if (candidate.area == area) return candidate;
  }
  return std::nullopt;
}

std::string MacCheckup::summary() const {
  const auto attention = std::count_if(findings.begin(), findings.end(), [](const CheckupFinding& finding) {
    return finding.status == CheckupStatus::attention;
  });
  if (attention == 1) return "One thing needs your attention.";
  if (attention > 1) return std::to_string(attention) + " things need your attention.";
  if (findings.empty()) return "Your Mac is in good shape.";
  if (findings.size() == 1) return "Your Mac is fine. One thing is worth a look.";
  return "Your Mac is fine. " + std::to_string(findings.size()) + " things are worth a look.";
}

CheckupScore CheckupScore::of(std::vector<Part> parts) {
  std::int64_t lost = 0;
  for (const auto& part : parts) lost += part.points;
  CheckupScore score;
  score.value = std::clamp<std::int64_t>(100 - lost, 0, 100);
  score.parts = std::move(parts);
  return score;
}

void encode(Encoder& encoder, CheckupStatus value) { encoder.integer(static_cast<std::int64_t>(value)); }

void decode(const Decoder& decoder, CheckupStatus& value) {
  const auto status = checkupStatus(decoder.integer());
  if (!status) decoder.fail("holds a status number outside 0 to 3");
  value = *status;
}

void encode(Encoder& encoder, const CheckupAction& value) {
  std::visit(
      [&](const auto& c) {
        using Case = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<Case, CheckupAction::OpenSettings>) {
          encoder.oneCase("openSettings", [&](ObjectEncoder& o) {
            o.field("address", c.address);
            o.field("pane", c.pane);
          });
        } else if constexpr (std::is_same_v<Case, CheckupAction::Quit>) {
          encoder.oneCase("quit", [&](ObjectEncoder& o) {
            o.field("pid", c.pid);
            o.field("name", c.name);
          });
        } else if constexpr (std::is_same_v<Case, CheckupAction::Reveal>) {
          encoder.oneCase("reveal", [&](ObjectEncoder& o) { o.field("path", c.path); });
        } else if constexpr (std::is_same_v<Case, CheckupAction::TurnOffLaunchAgent>) {
          encoder.oneCase("turnOffLaunchAgent", [&](ObjectEncoder& o) {
            o.field("path", c.path);
            o.field("name", c.name);
          });
        } else if constexpr (std::is_same_v<Case, CheckupAction::ShowActivity>) {
          encoder.oneCase("showActivity", [&](ObjectEncoder& o) { o.field("_0", c.tab); });
        } else if constexpr (std::is_same_v<Case, CheckupAction::Restart>) {
          encoder.oneCase("restart", [](ObjectEncoder&) {});
        } else if constexpr (std::is_same_v<Case, CheckupAction::CleanUp>) {
          encoder.oneCase("cleanUp", [](ObjectEncoder&) {});
        } else if constexpr (std::is_same_v<Case, CheckupAction::ShowStorage>) {
          encoder.oneCase("showStorage", [](ObjectEncoder&) {});
        } else {
          encoder.oneCase("balanceLoad", [](ObjectEncoder&) {});
        }
      },
      value.action);
}

void decode(const Decoder& decoder, CheckupAction& value) {
  const auto [name, payload] = decoder.oneCase({"openSettings", "quit", "reveal", "restart", "turnOffLaunchAgent",
                                                "cleanUp", "showStorage", "showActivity", "balanceLoad"});
  const auto o = payload.object();
  if (name == "openSettings") {
    value.action = CheckupAction::OpenSettings{o.get<std::string>("address"), o.get<std::string>("pane")};
  } else if (name == "quit") {
    value.action = CheckupAction::Quit{o.get<std::int32_t>("pid"), o.get<std::string>("name")};
  } else if (name == "reveal") {
    value.action = CheckupAction::Reveal{o.get<std::string>("path")};
  } else if (name == "restart") {
    value.action = CheckupAction::Restart{};
  } else if (name == "turnOffLaunchAgent") {
    value.action = CheckupAction::TurnOffLaunchAgent{o.get<std::string>("path"), o.get<std::string>("name")};
  } else if (name == "cleanUp") {
    value.action = CheckupAction::CleanUp{};
  } else if (name == "showStorage") {
    value.action = CheckupAction::ShowStorage{};
  } else if (name == "showActivity") {
    value.action = CheckupAction::ShowActivity{o.get<ActivityTab>("_0")};
  } else {
    value.action = CheckupAction::BalanceLoad{};
  }
}

void encode(Encoder& encoder, const CheckupReading& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("title", value.title);
    o.field("value", value.value);
    o.field("meaning", value.meaning);
    o.field("why", value.why);
    o.field("status", value.status);
    o.field("source", value.source);
    o.field("action", value.action);
    o.field("pending", value.pending);
  });
}

void decode(const Decoder& decoder, CheckupReading& value) {
  const auto o = decoder.object();
  value.id = o.get<std::string>("id");
  value.title = o.get<std::string>("title");
  value.value = o.get<std::string>("value");
  value.meaning = o.get<std::string>("meaning");
  value.why = o.get<std::optional<std::string>>("why");
  value.status = o.get<CheckupStatus>("status");
  value.source = o.get<std::string>("source");
  value.action = o.get<std::optional<CheckupAction>>("action");
  value.pending = o.get<bool>("pending");
}

void encode(Encoder& encoder, const CheckupItem& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("title", value.title);
    o.field("detail", value.detail);
    o.field("count", value.count);
    o.field("status", value.status);
    o.field("path", value.path);
    o.field("action", value.action);
  });
}

void decode(const Decoder& decoder, CheckupItem& value) {
  const auto o = decoder.object();
  value.id = o.get<std::string>("id");
  value.title = o.get<std::string>("title");
  value.detail = o.get<std::string>("detail");
  value.count = o.get<std::optional<std::int64_t>>("count");
  value.status = o.get<CheckupStatus>("status");
  value.path = o.get<std::optional<std::string>>("path");
  value.action = o.get<std::optional<CheckupAction>>("action");
}

void encode(Encoder& encoder, const CheckupSection& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("area", value.area);
    o.field("verdict", value.verdict);
    o.field("status", value.status);
    o.field("readings", value.readings);
    o.field("listTitle", value.listTitle);
    o.field("items", value.items);
  });
}

void decode(const Decoder& decoder, CheckupSection& value) {
  const auto o = decoder.object();
  value.area = o.get<CheckupArea>("area");
  value.verdict = o.get<std::string>("verdict");
  value.status = o.get<CheckupStatus>("status");
  value.readings = o.get<std::vector<CheckupReading>>("readings");
  value.listTitle = o.get<std::optional<std::string>>("listTitle");
  value.items = o.get<std::vector<CheckupItem>>("items");
}

void encode(Encoder& encoder, const CheckupFinding& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("area", value.area);
    o.field("status", value.status);
    o.field("title", value.title);
    o.field("detail", value.detail);
    o.field("why", value.why);
    o.field("action", value.action);
  });
}

void decode(const Decoder& decoder, CheckupFinding& value) {
  const auto o = decoder.object();
  value.id = o.get<std::string>("id");
  value.area = o.get<CheckupArea>("area");
  value.status = o.get<CheckupStatus>("status");
  value.title = o.get<std::string>("title");
  value.detail = o.get<std::string>("detail");
  value.why = o.get<std::string>("why");
  value.action = o.get<std::optional<CheckupAction>>("action");
}

void encode(Encoder& encoder, const CheckupScore::Part& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("area", value.area);
    o.field("points", value.points);
    o.field("most", value.most);
    o.field("line", value.line);
  });
}

void decode(const Decoder& decoder, CheckupScore::Part& value) {
  const auto o = decoder.object();
  value.area = o.get<CheckupArea>("area");
  value.points = o.get<std::int64_t>("points");
  value.most = o.get<std::int64_t>("most");
  value.line = o.get<std::string>("line");
}

void encode(Encoder& encoder, const CheckupScore& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("value", value.value);
    o.field("parts", value.parts);
  });
}

void decode(const Decoder& decoder, CheckupScore& value) {
  const auto o = decoder.object();
  value.value = o.get<std::int64_t>("value");
  value.parts = o.get<std::vector<CheckupScore::Part>>("parts");
}

void encode(Encoder& encoder, const MacCheckup& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("read", value.read);
    o.field("sections", value.sections);
    o.field("findings", value.findings);
    o.field("score", value.score);
  });
}

void decode(const Decoder& decoder, MacCheckup& value) {
  const auto o = decoder.object();
  value.read = o.get<Date>("read");
  value.sections = o.get<std::vector<CheckupSection>>("sections");
  value.findings = o.get<std::vector<CheckupFinding>>("findings");
  value.score = o.get<CheckupScore>("score");
}

void encode(Encoder& encoder, const CheckupPoint& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("date", value.date);
    o.field("value", value.value);
    o.field("parts", value.parts);
  });
}

void decode(const Decoder& decoder, CheckupPoint& value) {
  const auto o = decoder.object();
  value.date = o.get<Date>("date");
  value.value = o.get<std::int64_t>("value");
  value.parts = o.get<std::map<std::string, std::int64_t>>("parts");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::CheckupAction>::operator()(const ostrin::CheckupAction& value) const noexcept {
  using Action = ostrin::CheckupAction;
  const std::size_t number = ostrin::checkupCaseNumber(value);
  return std::visit(
      [&](const auto& c) -> std::size_t {
        using Case = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<Case, Action::OpenSettings>) {
          return ostrin::hashFields(number, c.address, c.pane);
        } else if constexpr (std::is_same_v<Case, Action::Quit>) {
          return ostrin::hashFields(number, c.pid, c.name);
        } else if constexpr (std::is_same_v<Case, Action::Reveal>) {
          return ostrin::hashFields(number, c.path);
        } else if constexpr (std::is_same_v<Case, Action::TurnOffLaunchAgent>) {
          return ostrin::hashFields(number, c.path, c.name);
        } else if constexpr (std::is_same_v<Case, Action::ShowActivity>) {
          return ostrin::hashFields(number, ostrin::toString(c.tab));
        } else {
          return ostrin::hashFields(number);
        }
      },
      value.action);
}

std::size_t std::hash<ostrin::CheckupReading>::operator()(const ostrin::CheckupReading& value) const noexcept {
  return ostrin::hashFields(value.id, value.title, value.value, value.meaning, value.why,
                            static_cast<int>(value.status), value.source, value.action, value.pending);
}

std::size_t std::hash<ostrin::CheckupItem>::operator()(const ostrin::CheckupItem& value) const noexcept {
  return ostrin::hashFields(value.id, value.title, value.detail, value.count, static_cast<int>(value.status),
                            value.path, value.action);
}

std::size_t std::hash<ostrin::CheckupSection>::operator()(const ostrin::CheckupSection& value) const noexcept {
  return ostrin::hashFields(ostrin::toString(value.area), value.verdict, static_cast<int>(value.status),
                            value.readings, value.listTitle, value.items);
}

std::size_t std::hash<ostrin::CheckupFinding>::operator()(const ostrin::CheckupFinding& value) const noexcept {
  return ostrin::hashFields(value.id, ostrin::toString(value.area), static_cast<int>(value.status), value.title,
                            value.detail, value.why, value.action);
}

std::size_t std::hash<ostrin::CheckupScore::Part>::operator()(const ostrin::CheckupScore::Part& value) const noexcept {
  return ostrin::hashFields(ostrin::toString(value.area), value.points, value.most, value.line);
}

std::size_t std::hash<ostrin::CheckupScore>::operator()(const ostrin::CheckupScore& value) const noexcept {
  return ostrin::hashFields(value.value, value.parts);
}

std::size_t std::hash<ostrin::MacCheckup>::operator()(const ostrin::MacCheckup& value) const noexcept {
  return ostrin::hashFields(value.read, value.sections, value.findings, value.score);
}

std::size_t std::hash<ostrin::CheckupPoint>::operator()(const ostrin::CheckupPoint& value) const noexcept {
  std::size_t seed = ostrin::hashFields(value.date, value.value);
  for (const auto& [area, points] : value.parts) ostrin::hashCombine(seed, ostrin::hashFields(area, points));
  return seed;
}
