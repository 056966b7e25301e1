#pragma once
// The check-up of the whole computer: one section per area with its readings
// and verdict, the findings with what to do about them, and a score out of
// 100 that the areas' lost points take down; and the saved point of a score
// that the score history keeps. The check-up only names its actions; other
// parts of the application carry them out.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Health/ActivityTab.hpp"

#include <array>
#include <cstdint>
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

// A larger case is more severe.
enum class CheckupStatus { good, unknown, note, attention };

template <>
struct RawValues<CheckupArea> {
  static constexpr std::array<std::string_view, 12> texts{"performance", "memory",  "storage",  "battery",
                                                          "energy",      "stability", "startup", "security",
                                                          "updates",     "backups", "network",  "system"};
};
template <>
struct RawValues<CheckupStatus> {
  static constexpr std::array<std::string_view, 4> texts{"good", "unknown", "note", "attention"};
};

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

  bool operator==(const CheckupScore&) const = default;
};

struct MacCheckup {
  Date read;
  // One per area, in area order.
  std::vector<CheckupSection> sections;
  std::vector<CheckupFinding> findings;
  CheckupScore score;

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
// A check-up is shown, not stored: only its saved point reads back.
void encode(Encoder& encoder, const CheckupAction& value);
void encode(Encoder& encoder, const CheckupReading& value);
void encode(Encoder& encoder, const CheckupItem& value);
void encode(Encoder& encoder, const CheckupSection& value);
void encode(Encoder& encoder, const CheckupFinding& value);
void encode(Encoder& encoder, const CheckupScore::Part& value);
void encode(Encoder& encoder, const CheckupScore& value);
void encode(Encoder& encoder, const MacCheckup& value);
void encode(Encoder& encoder, const CheckupPoint& value);
void decode(const Decoder& decoder, CheckupPoint& value);

}  // namespace ostrin
