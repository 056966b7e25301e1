#pragma once
// What an assessment of the load proposes and what applying the person's
// choice did: the candidates (quit an app, or slow a process by moving it
// into the background band) with the reading they rest on, or the sentence
// that says there is nothing to do; and the sentence of what was done with
// the processes slowed, so that they can be put back. Shown, never stored.
// Also what the balance card reads of its record: the figures of a reading,
// the processes moved, and the request that opens the quit apps again.

#include "OstrinSpec/Health/LoadApp.hpp"
#include "OstrinSpec/Health/LoadBalanced.hpp"
#include "OstrinSpec/Health/LoadProcess.hpp"
#include "OstrinSpec/Health/LoadReading.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrin {

// The change path every balancing change is recorded under.
inline constexpr std::string_view balanceKey = "system:balance";

// The figures of a reading; one without a performance share gives none.
LoadBalanced::Figures balanceFigures(const LoadReading& reading);
// The processes of every moved group together.
std::int64_t movedProcessCount(const LoadBalanced& card);
// Whether the load before names a performance share.
bool hasCoreKinds(const LoadBalanced& card);
// "open Mail and Notes" for the apps quit, in list order; none when no app
// was quit, even when some stayed open.
std::optional<std::string> reopenRequest(const LoadBalanced& card);
// Names as a sentence lists them: "Mail", "Mail and Notes", "Mail, Notes and
// Safari", with no comma before the last "and"; empty for none.
std::string listPhrase(const std::vector<std::string>& names);

struct BalanceCandidate {
  struct Action {
    struct Quit {
      LoadApp app;
      bool operator==(const Quit&) const = default;
    };
    struct Slow {
      LoadProcess process;
      bool operator==(const Slow&) const = default;
    };

    std::variant<Quit, Slow> action;

    template <class Case>
    const Case* as() const {
      return std::get_if<Case>(&action);
    }

    bool operator==(const Action&) const = default;
  };

  Action action;
  // The reason shown to the person.
  std::string why;
  // Proposed as chosen.
  bool preferred = false;

  // "quit-412:1000" or "slow-412:1000": one identity for a process across readings.
  std::string id() const;
  // The app's name, or the process's. (This copy has no table of the owner
  // apps of known system processes to label a process with.)
  std::string name() const;
  // The app's bundle; for a process, its app when it has one, else its program.
  std::string path() const;

  bool operator==(const BalanceCandidate&) const = default;
};

struct BalanceFound {
  // In the order proposed.
  std::vector<BalanceCandidate> candidates;
  // Shown when there is nothing to do.
  std::string nothing;
  // The measurement behind the proposal.
  LoadReading reading;

  bool operator==(const BalanceFound&) const = default;
};

struct BalanceOutcome {
  // What was done, in words.
  std::string sentence;
  // The processes given background priority.
  std::vector<LoadProcess> slowed;

  bool operator==(const BalanceOutcome&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::BalanceCandidate::Action> {
  std::size_t operator()(const ostrin::BalanceCandidate::Action& value) const noexcept;
};
template <>
struct std::hash<ostrin::BalanceCandidate> {
  std::size_t operator()(const ostrin::BalanceCandidate& value) const noexcept;
};
template <>
struct std::hash<ostrin::BalanceFound> {
  std::size_t operator()(const ostrin::BalanceFound& value) const noexcept;
};
template <>
struct std::hash<ostrin::BalanceOutcome> {
  std::size_t operator()(const ostrin::BalanceOutcome& value) const noexcept;
};
