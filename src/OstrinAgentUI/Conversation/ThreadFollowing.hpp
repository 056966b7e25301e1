#pragma once
// Whether the agent page keeps its newest turn in view as it grows, whether
// the end of the thread is in view and whether the person is scrolling, with
// the scroll target each of the page's events asks for.

#include "OstrinSpec/Coding/UUID.hpp"

#include <optional>

namespace ostrin {

struct ThreadFollowing {
  struct Scroll {
    enum class Case { top, turn, latest };
    Case value = Case::top;
    // The turn's run id, for turn.
    UUID run;
    bool operator==(const Scroll&) const = default;
  };

  bool isFollowing = true;
  bool isAtLatest = true;
  bool ownerIsScrolling = false;

  void reset() { *this = ThreadFollowing{}; }
  void setAtLatest(bool value);
  void ownerScrolling(bool value);
  bool showsBackToLatest() const { return !isFollowing && !isAtLatest; }
  Scroll newTurn(const UUID& run, bool onlyTurn);
  Scroll reveal(const UUID& run, bool isNewest, bool isFirst, bool isRunning);
  std::optional<Scroll> pageShown(bool working);
  Scroll backToLatest();

  bool operator==(const ThreadFollowing&) const = default;
};

}  // namespace ostrin
