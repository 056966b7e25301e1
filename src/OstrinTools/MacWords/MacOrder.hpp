#pragma once
// What a request about the Mac asks for, read from the person's words without
// the model: a setting to change, keeping the Mac awake or letting it sleep, a
// screen or power act, emptying the Trash, a System Settings pane to open, a
// question, a how-to, a question back, or several of these. Plain values,
// equal and hashed by value; the phrase readers make them and the settings
// request compiler turns them into steps and answers.

#include "OstrinSpec/Health/MacSetting.hpp"
#include "OstrinSpec/Health/SettingValue.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinTools/MacControl/MacAct.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace ostrin::tools {

// What a change of one setting aims at.
struct MacTarget {
  // On (true) or off.
  struct Flag {
    bool on;
    bool operator==(const Flag&) const = default;
  };
  // An amount from 0 to 100.
  struct Level {
    double amount;
    bool operator==(const Level&) const = default;
  };
  // A signed step from the present amount.
  struct By {
    double step;
    bool operator==(const By&) const = default;
  };
  // A value said as a word and passed on as it is ("dark", "left", "jpg").
  struct Word {
    std::string word;
    bool operator==(const Word&) const = default;
  };
  // A picture, folder or browser named in words, looked up by the steps.
  struct Named {
    std::string name;
    bool operator==(const Named&) const = default;
  };
  // The first picture among the files the request carries.
  struct Carried {
    bool operator==(const Carried&) const = default;
  };

  std::variant<Flag, Level, By, Word, Named, Carried> value;

  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  bool operator==(const MacTarget&) const = default;
};

// A change the application leaves to the person, in System Settings.
struct PaneOrder {
  // The pane as System Settings names it ("Wi-Fi").
  std::string pane;
  // What to do there, a lower-case clause that continues a sentence.
  std::string there;
  // Why the application does not do it itself.
  std::optional<std::string> why;

  bool operator==(const PaneOrder&) const = default;
};

struct MacQuestion {
  // What a setting is now; asked holds the value the person asked about.
  struct Setting {
    MacSetting setting;
    std::optional<SettingValue> asked;
    bool operator==(const Setting&) const = default;
  };
  struct Awake {
    bool operator==(const Awake&) const = default;
  };
  struct Trash {
    bool operator==(const Trash&) const = default;
  };

  std::variant<Setting, Awake, Trash> value;

  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  bool operator==(const MacQuestion&) const = default;
};

struct MacHowTo {
  struct Setting {
    MacSetting setting;
    std::optional<MacTarget> target;
    bool operator==(const Setting&) const = default;
  };
  struct Act {
    MacAct act;
    bool operator==(const Act&) const = default;
  };
  // How to keep the Mac awake, which also answers how to let it sleep.
  struct Awake {
    bool operator==(const Awake&) const = default;
  };
  struct EmptyTrash {
    bool operator==(const EmptyTrash&) const = default;
  };
  struct Pane {
    PaneOrder order;
    bool operator==(const Pane&) const = default;
  };

  std::variant<Setting, Act, Awake, EmptyTrash, Pane> value;

  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  // The plain answer: where the person does it, and what to say instead.
  std::string answer() const;

  bool operator==(const MacHowTo&) const = default;
};

struct MacOrder {
  struct Set {
    MacSetting setting;
    MacTarget target;
    bool operator==(const Set&) const = default;
  };
  // Keep the Mac awake: for so many minutes (none: until told), with the
  // displays on too, or until the download under way has finished.
  struct Awake {
    std::optional<double> minutes;
    bool display;
    bool untilDownload;
    bool operator==(const Awake&) const = default;
  };
  struct LetSleep {
    bool operator==(const LetSleep&) const = default;
  };
  struct Act {
    MacAct act;
    bool operator==(const Act&) const = default;
  };
  struct EmptyTrash {
    bool operator==(const EmptyTrash&) const = default;
  };
  struct Pane {
    PaneOrder order;
    bool operator==(const Pane&) const = default;
  };
  struct Question {
    MacQuestion question;
    bool operator==(const Question&) const = default;
  };
  struct HowTo {
    MacHowTo howTo;
    bool operator==(const HowTo&) const = default;
  };
  // Understood only in part: ask this and do nothing yet.
  struct Unclear {
    FollowUp followUp;
    bool operator==(const Unclear&) const = default;
  };
  // More than one order, in the order said.
  struct Several {
    std::vector<MacOrder> orders;
    bool operator==(const Several&) const;
  };

  std::variant<Set, Awake, LetSleep, Act, EmptyTrash, Pane, Question, HowTo, Unclear, Several> value;

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(value);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  MacOrder();
  template <class Case>
    requires(!std::is_same_v<std::decay_t<Case>, MacOrder>)
  MacOrder(Case order) : value(std::move(order)) {}  // NOLINT: each case converts to its order
  MacOrder(const MacOrder&);
  MacOrder(MacOrder&&) noexcept;
  MacOrder& operator=(const MacOrder&);
  MacOrder& operator=(MacOrder&&) noexcept;
  ~MacOrder();

  bool operator==(const MacOrder&) const;
};

}  // namespace ostrin::tools

template <>
struct std::hash<ostrin::tools::MacTarget> {
  std::size_t operator()(const ostrin::tools::MacTarget& value) const noexcept;
};
template <>
struct std::hash<ostrin::tools::PaneOrder> {
  std::size_t operator()(const ostrin::tools::PaneOrder& value) const noexcept;
};
template <>
struct std::hash<ostrin::tools::MacQuestion> {
  std::size_t operator()(const ostrin::tools::MacQuestion& value) const noexcept;
};
template <>
struct std::hash<ostrin::tools::MacHowTo> {
  std::size_t operator()(const ostrin::tools::MacHowTo& value) const noexcept;
};
template <>
struct std::hash<ostrin::tools::MacOrder> {
  std::size_t operator()(const ostrin::tools::MacOrder& value) const noexcept;
};
