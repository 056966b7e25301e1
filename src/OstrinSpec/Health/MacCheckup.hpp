#pragma once
// The check-up of the whole computer: one section per area with its readings
// and verdict, the findings with what to do about them, and a score out of
// 100 that the areas' lost points take down; and the saved point of a score
// that the score history keeps. The check-up only names its actions; other
// parts of the application carry them out.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Health/ActivityTab.hpp"
#include "OstrinSpec/Health/HealthScore.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrin {

enum class CheckupArea {
  performance, memory, storage, battery, energy, stability, startup, security, updates, backups, network, system
};

// A larger case is more severe; its raw value is its number, 0 to 3.
enum class CheckupStatus { good, unknown, note, attention };

template <>
struct RawValues<CheckupArea> {
  static constexpr std::array<std::string_view, 12> texts{"performance", "memory",  "storage",  "battery",
                                                          "energy",      "stability", "startup", "security",
                                                          "updates",     "backups", "network",  "system"};
};

std::string_view title(CheckupArea area);
std::string_view symbolName(CheckupArea area);
// "Good", "Not readable", "Worth a look", "Needs attention".
std::string_view title(CheckupStatus status);
// The status of a raw value 0 to 3; none for any other number.
std::optional<CheckupStatus> checkupStatus(std::int64_t raw);

struct CheckupAction {
  struct OpenSettings {
    std::string address;
    std::string pane;
    bool operator==(const OpenSettings&) const = default;
  };
  struct Quit {
    std::int32_t pid = 0;
    std::string name;
    bool operator==(const Quit&) const = default;
  };
  struct Reveal {
    std::string path;
    bool operator==(const Reveal&) const = default;
  };
  // A startup item's file and label.
  struct TurnOffLaunchAgent {
    std::string path;
    std::string name;
    bool operator==(const TurnOffLaunchAgent&) const = default;
  };
  struct ShowActivity {
    ActivityTab tab = ActivityTab::cpu;
    bool operator==(const ShowActivity&) const = default;
  };
  struct Restart {
    bool operator==(const Restart&) const = default;
  };
  struct CleanUp {
    bool operator==(const CleanUp&) const = default;
  };
  struct ShowStorage {
    bool operator==(const ShowStorage&) const = default;
  };
  struct BalanceLoad {
    bool operator==(const BalanceLoad&) const = default;
  };

  std::variant<OpenSettings, Quit, Reveal, TurnOffLaunchAgent, ShowActivity, Restart, CleanUp, ShowStorage, BalanceLoad>
      action;

  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&action);
  }

  // The button's words: "Open Battery", "Quit Safari", "Show Memory", "Restart…".
  std::string title() const;
  std::string_view symbolName() const;

  bool operator==(const CheckupAction&) const = default;
};

struct CheckupReading {
  std::string id;
  std::string title;
  std::string value;
  std::string meaning;
  std::optional<std::string> why;
  CheckupStatus status = CheckupStatus::unknown;
  // Where the value comes from, shown to the person.
  std::string source;
  std::optional<CheckupAction> action;
  // The value is still being read.
  bool pending = false;

  bool operator==(const CheckupReading&) const = default;
};

// One line of a section's list.
struct CheckupItem {
  std::string id;
  std::string title;
  std::string detail;
  std::optional<std::int64_t> count;
  CheckupStatus status = CheckupStatus::unknown;
  std::optional<std::string> path;
  std::optional<CheckupAction> action;

  bool operator==(const CheckupItem&) const = default;
};

struct CheckupSection {
  CheckupArea area = CheckupArea::performance;
  std::string verdict;
  CheckupStatus status = CheckupStatus::unknown;
  std::vector<CheckupReading> readings;
  std::optional<std::string> listTitle;
  std::vector<CheckupItem> items;

  bool operator==(const CheckupSection&) const = default;
};

struct CheckupFinding {
  std::string id;
  CheckupArea area = CheckupArea::performance;
  CheckupStatus status = CheckupStatus::unknown;
  std::string title;
  std::string detail;
  std::string why;
  std::optional<CheckupAction> action;

  bool operator==(const CheckupFinding&) const = default;
};

struct CheckupScore {
  struct Part {
    CheckupArea area = CheckupArea::performance;
    // The points lost, at most `most`.
    std::int64_t points = 0;
    // The area's cap.
    std::int64_t most = 0;
    // The area's verdict.
    std::string line;
    bool operator==(const Part&) const = default;
  };

  // 100 less the parts' points, held within 0...100.
  std::int64_t value = 100;
  std::vector<Part> parts;

  static CheckupScore of(std::vector<Part> parts);

  HealthScore::Grade grade() const { return HealthScore::grade(value); }

  bool operator==(const CheckupScore&) const = default;
};

struct MacCheckup {
  Date read;
  // One per area, in area order.
  std::vector<CheckupSection> sections;
  std::vector<CheckupFinding> findings;
  CheckupScore score;

  // The first section of the area, in list order.
  std::optional<CheckupSection> section(CheckupArea area) const;
  // "One thing needs your attention.", "Your Mac is in good shape.", …
  std::string summary() const;

  bool operator==(const MacCheckup&) const = default;
};

// One saved score of the history.
struct CheckupPoint {
  Date date;
  std::int64_t value = 0;
  // Area name → the points it lost.
  std::map<std::string, std::int64_t> parts;

  bool operator==(const CheckupPoint&) const = default;
};

class Encoder;
class Decoder;
// A status is written as its number; an area as its raw text.
void encode(Encoder& encoder, CheckupStatus value);
void decode(const Decoder& decoder, CheckupStatus& value);
void encode(Encoder& encoder, const CheckupAction& value);
void decode(const Decoder& decoder, CheckupAction& value);
void encode(Encoder& encoder, const CheckupReading& value);
void decode(const Decoder& decoder, CheckupReading& value);
void encode(Encoder& encoder, const CheckupItem& value);
void decode(const Decoder& decoder, CheckupItem& value);
void encode(Encoder& encoder, const CheckupSection& value);
void decode(const Decoder& decoder, CheckupSection& value);
void encode(Encoder& encoder, const CheckupFinding& value);
void decode(const Decoder& decoder, CheckupFinding& value);
void encode(Encoder& encoder, const CheckupScore::Part& value);
void decode(const Decoder& decoder, CheckupScore::Part& value);
void encode(Encoder& encoder, const CheckupScore& value);
void decode(const Decoder& decoder, CheckupScore& value);
void encode(Encoder& encoder, const MacCheckup& value);
void decode(const Decoder& decoder, MacCheckup& value);
void encode(Encoder& encoder, const CheckupPoint& value);
void decode(const Decoder& decoder, CheckupPoint& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::CheckupAction> {
  std::size_t operator()(const ostrin::CheckupAction& value) const noexcept;
};
template <>
struct std::hash<ostrin::CheckupReading> {
  std::size_t operator()(const ostrin::CheckupReading& value) const noexcept;
};
template <>
struct std::hash<ostrin::CheckupItem> {
  std::size_t operator()(const ostrin::CheckupItem& value) const noexcept;
};
template <>
struct std::hash<ostrin::CheckupSection> {
  std::size_t operator()(const ostrin::CheckupSection& value) const noexcept;
};
template <>
struct std::hash<ostrin::CheckupFinding> {
  std::size_t operator()(const ostrin::CheckupFinding& value) const noexcept;
};
template <>
struct std::hash<ostrin::CheckupScore::Part> {
  std::size_t operator()(const ostrin::CheckupScore::Part& value) const noexcept;
};
template <>
struct std::hash<ostrin::CheckupScore> {
  std::size_t operator()(const ostrin::CheckupScore& value) const noexcept;
};
template <>
struct std::hash<ostrin::MacCheckup> {
  std::size_t operator()(const ostrin::MacCheckup& value) const noexcept;
};
template <>
struct std::hash<ostrin::CheckupPoint> {
  std::size_t operator()(const ostrin::CheckupPoint& value) const noexcept;
};
