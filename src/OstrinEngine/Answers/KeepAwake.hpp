#pragma once
// Why the Mac does not sleep: the programs that hold it awake, for how long
// and why, what happens when they let go, and the one action that would let
// it sleep (releasing this application's own hold, or quitting the one app
// that holds it) offered beside the reply.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Runs/ReplyOffer.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::engine {

std::string keepAwakeText(const VitalsSnapshot& snapshot, Date now, bool canQuitApps, bool canLetSleep);

namespace MacStateWords {
// "Safari (Playing audio, for 12 minutes)".
std::string holder(const VitalsSnapshot::Awake::Holder& holder, Date now);
}  // namespace MacStateWords

// The one app, other than this application, that holds the Mac awake; none
// when no app or two or more do.
std::optional<VitalsSnapshot::Awake::Holder> quittableHolder(const VitalsSnapshot::Awake& awake);

// "Let It Sleep" or "Quit <app>", matching the action the reply names.
std::optional<ReplyOffer> keepAwakeOffer(std::string_view request, const VitalsSnapshot& snapshot, bool canQuitApps,
                                         bool canLetSleep);

}  // namespace ostrin::engine
