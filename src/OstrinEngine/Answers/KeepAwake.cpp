#include "OstrinEngine/Answers/KeepAwake.hpp"

#include "OstrinEngine/Answers/MacQuestions.hpp"
#include "OstrinEngine/Answers/MacStateWords.hpp"

#include <algorithm>
#include <vector>

namespace ostrin::engine {
namespace {

using Holder = VitalsSnapshot::Awake::Holder;

const Holder* ownHolder(const VitalsSnapshot::Awake& awake) {
  const auto own = std::find_if(awake.holders.begin(), awake.holders.end(), [](const auto& h) { return h.isOstrin; });
  return own == awake.holders.end() ? nullptr : &*own;
}

bool hasOtherHolder(const VitalsSnapshot::Awake& awake) {
  return std::any_of(awake.holders.begin(), awake.holders.end(), [](const auto& h) { return !h.isOstrin; });
}

std::string countWord(std::size_t count) {
  static const char* const words[] = {"Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
  if (count >= 2 && count <= 9) return words[count - 2];
  return std::to_string(count);
}

std::string headline(const VitalsSnapshot::Awake& awake, Date now) {
  const auto& holders = awake.holders;
  if (holders.size() == 1) {
    return MacStateWords::holder(holders.front(), now) + " is keeping your Mac awake" +
           (holders.front().keepsDisplayOn ? ", and its display on." : ".");
  }
  const bool programs = std::any_of(holders.begin(), holders.end(), [](const auto& h) { return !h.isApp; });
  std::vector<std::string> phrases;
  for (std::size_t i = 0; i < holders.size() && i < 4; ++i) phrases.push_back(MacStateWords::holder(holders[i], now));
  std::string text = countWord(holders.size()) + (programs ? " programs" : " apps") +
                     " are keeping your Mac awake: " + MacStateWords::list(phrases);
  if (holders.size() >= 5) return text + ", and " + std::to_string(holders.size() - 4) + " more.";
  return text + ".";
}

}  // namespace

namespace MacStateWords {

std::string holder(const Holder& holder, Date now) {
  std::vector<std::string> details;
  if (holder.isOstrin) {
    details.emplace_back("as you asked");
  } else {
    for (std::size_t i = 0; i < holder.reasons.size() && i < 2; ++i) details.push_back(holder.reasons[i]);
  }
  if (holder.since) {
    const double seconds = std::chrono::duration<double>(now - *holder.since).count();
    details.push_back("for " + duration(std::max(seconds, 60.0)));
  }
  if (details.empty()) return holder.name;
  std::string joined;
  for (std::size_t i = 0; i < details.size(); ++i) joined += (i > 0 ? ", " : "") + details[i];
  return holder.name + " (" + joined + ")";
}

}  // namespace MacStateWords

std::optional<Holder> quittableHolder(const VitalsSnapshot::Awake& awake) {
  std::vector<const Holder*> apps;
  for (const auto& holder : awake.holders) {
    if (holder.isApp && !holder.isOstrin) apps.push_back(&holder);
  }
  if (apps.size() != 1) return std::nullopt;
  return *apps.front();
}

std::string keepAwakeText(const VitalsSnapshot& snapshot, Date now, bool canQuitApps, bool canLetSleep) {
  if (!snapshot.awake) {
    return "macOS didn't say what is keeping your Mac awake just now. Health shows it live, under Sleep.";
  }
  const auto& awake = *snapshot.awake;
  const std::string pane = snapshot.power.hasBattery ? "Battery" : "Energy";
  if (awake.holders.empty()) {
    if (!awake.sleepMinutes) {
      return "Nothing is keeping your Mac awake: it sleeps when it is set to, in System Settings \u25B8 " + pane + ".";
    }
    if (*awake.sleepMinutes != 0) {
      return "Nothing is keeping your Mac awake: it sleeps after " + MacStateWords::minutes(*awake.sleepMinutes) +
             " without use, as set.";
    }
    if (awake.displaySleepMinutes && *awake.displaySleepMinutes >= 1) {
      return "Nothing is keeping your Mac awake, but it is set never to sleep on its own: only the display turns "
             "off, after " +
             MacStateWords::minutes(*awake.displaySleepMinutes) +
             " without use. You can change that in System Settings \u25B8 " + pane + ".";
    }
    return "Nothing is keeping your Mac awake, but it is set never to sleep on its own. You can change that in "
           "System Settings \u25B8 " +
           pane + ".";
  }
  std::string text = headline(awake, now);
  const bool caffeinate = std::any_of(awake.holders.begin(), awake.holders.end(),
                                      [](const auto& h) { return !h.isOstrin && h.name == "caffeinate"; });
  if (caffeinate) text += " caffeinate is a command started in Terminal; it lets go when that command ends.";
  const auto quittable = quittableHolder(awake);
  if (ownHolder(awake) != nullptr && !hasOtherHolder(awake) && canLetSleep) {
    text += " I can let it sleep now.";
  } else if (canQuitApps && quittable) {
    text += " I can quit " + quittable->name + " for you.";
  }
  const bool one = awake.holders.size() == 1;
  if (awake.sleepMinutes) {
    if (*awake.sleepMinutes != 0) {
      text += std::string(" Once ") + (one ? "it lets" : "they let") + " go, your Mac sleeps after " +
              MacStateWords::minutes(*awake.sleepMinutes) + " without use, as set.";
    } else {
      text += std::string(" Even without ") + (one ? "it" : "them") + ", your Mac is set never to sleep on its own.";
    }
  }
  return text;
}

std::optional<ReplyOffer> keepAwakeOffer(std::string_view request, const VitalsSnapshot& snapshot, bool canQuitApps,
                                         bool canLetSleep) {
  if (macQuestionKind(request) != MacStateQuestion::keepAwake || !snapshot.awake) return std::nullopt;
  const auto& awake = *snapshot.awake;
  if (ownHolder(awake) != nullptr && !hasOtherHolder(awake)) {
    if (!canLetSleep) return std::nullopt;
    return ReplyOffer{"Let It Sleep", "let my Mac sleep", {}, {}, {}, {}};
  }
  const auto quittable = quittableHolder(awake);
  if (!quittable || !canQuitApps) return std::nullopt;
  return ReplyOffer{"Quit " + quittable->name, "quit " + quittable->name, {}, {}, {}, {}};
}

}  // namespace ostrin::engine
