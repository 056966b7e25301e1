#include "OstrinAgentUI/Conversation/ThreadFollowing.hpp"

namespace ostrin {

void ThreadFollowing::setAtLatest(bool value) {
  isAtLatest = value;
  if (ownerIsScrolling) isFollowing = value;
}

void ThreadFollowing::ownerScrolling(bool value) {
  ownerIsScrolling = value;
  if (!value) isFollowing = isAtLatest;
}

ThreadFollowing::Scroll ThreadFollowing::newTurn(const UUID& run, bool onlyTurn) {
  isFollowing = true;
  return onlyTurn ? Scroll{Scroll::Case::top, {}} : Scroll{Scroll::Case::turn, run};
}

ThreadFollowing::Scroll ThreadFollowing::reveal(const UUID& run, bool isNewest, bool isFirst, bool isRunning) {
  if (isNewest && isRunning) {
    isFollowing = true;
    return Scroll{Scroll::Case::latest, {}};
  }
  isFollowing = isNewest;
  return isFirst ? Scroll{Scroll::Case::top, {}} : Scroll{Scroll::Case::turn, run};
}

std::optional<ThreadFollowing::Scroll> ThreadFollowing::pageShown(bool working) {
  if (!working || (isFollowing && isAtLatest)) return std::nullopt;
  isFollowing = true;
  return Scroll{Scroll::Case::latest, {}};
}

ThreadFollowing::Scroll ThreadFollowing::backToLatest() {
  isFollowing = true;
  return Scroll{Scroll::Case::latest, {}};
}

}  // namespace ostrin
