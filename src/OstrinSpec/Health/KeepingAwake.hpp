#pragma once
// Keeping the Mac awake as the person asked: the hold in force, letting it
// go, and a stream that tells every change of the hold to whoever shows it.
// The Mac control refines it; pages that show the hold need only this.

#include "OstrinSpec/Concurrency/AsyncStream.hpp"
#include "OstrinSpec/Health/AwakeState.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

struct WhenWords;

// The name under which the application holds the Mac awake, so that its
// own hold is known among everything else that keeps the Mac from sleeping.
inline constexpr std::string_view awakeAssertionName = "Ostrin is keeping this Mac awake, as you asked";

class KeepingAwake {
 public:
  virtual ~KeepingAwake();

  // The hold in force after making sure the system still holds it; none when
  // the Mac sleeps as usual. Never throws.
  virtual std::optional<AwakeState> keepAwake() = 0;
  // Ends any hold. Never throws.
  virtual void letSleep() = 0;
  // Begins with the hold in force, then carries every change.
  virtual AsyncStream<std::optional<AwakeState>> awakeStates() = 0;
};

// "Until Report.pdf finishes downloading", "Until you let it sleep", "Until
// 3:30 PM", or "Until Friday 3:30 PM" when the hold ends on another day.
std::string untilText(const AwakeState& hold, const WhenWords& words, Date now);
// "Less than a minute left", "12 min left", "2 h left", "1 h 5 min left";
// none for a hold without an end.
std::optional<std::string> timeLeftText(const AwakeState& hold, Date now);

}  // namespace ostrin
