#pragma once
// The motion vocabulary every page animates with, as data: named springs and
// durations, the stagger of arriving items, the key under which a request's
// words travel from the prompt to the conversation, and the rules by which a
// part of a page is built or travels while its page is shown. The views turn
// these into their own animations; under Reduce Motion every animation is
// the reduced spring.

#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

// A spring by how long it takes to settle (response, seconds) and how much
// it overshoots (a damping fraction of 1 never does).
struct Spring {
  double response = 0;
  double dampingFraction = 1;
  double blendDuration = 0;
  bool operator==(const Spring&) const = default;
};

// A cubic Bezier easing by its two control points.
struct UnitCurve {
  double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
  bool operator==(const UnitCurve&) const = default;
};

// The way an element enters and leaves.
enum class Arrival { fromAbove, fromBelow, inPlace, fade, risesAway, givesWay };

namespace Motion {

inline constexpr Spring layout{0.45, 1, 0};
inline constexpr Spring quick{0.3, 0.85, 0};
inline constexpr Spring bounce{0.5, 0.7, 0};
inline constexpr Spring brisk{0.3, 1, 0};
inline constexpr UnitCurve glideCurve{0.1, 0.05, 0.7, 1.0};
inline constexpr double glideDuration = 0.75;
inline constexpr Spring reduced{0.2, 1, 0};
inline constexpr double reducedDuration = 0.2;
inline constexpr Spring giveWay{0.2, 1, 0};
inline constexpr double giveWayBlur = 8;
inline constexpr double staggerStep = 0.045;

// The animation itself, or the reduced spring under Reduce Motion.
Spring animation(Spring spring, bool reduceMotion);
// The animation a view that asked for the layout motion gets: the motion its
// container set for layout changes, reduced under Reduce Motion.
Spring resolved(Spring asked, Spring layoutMotion, bool reduceMotion);
// The arrival delay of the item at the index: 0 for the first, one step more
// for each later one, at most eight steps.
double stagger(int index);

}  // namespace Motion

namespace RequestTravel {

// "words:" and the first non-empty line of the words, trimmed; words without
// such a line are trimmed whole.
std::string key(std::string_view words);
// "file:" and the path unchanged.
std::string fileKey(std::string_view path);
// Whether an element under the id takes part in the travel: only while its
// page travels (a view outside any page always does), and never for the key
// of empty words.
bool travels(std::string_view id, std::optional<bool> pageTravels);

}  // namespace RequestTravel

// A part of a page with a making step is built once the page's making has
// reached that step; a part without one only when no making is under way.
bool isMadeWhenShown(std::optional<int> pageMaking, std::optional<int> step);

}  // namespace ostrin
