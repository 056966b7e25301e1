#include "OstrinEngine/Answers/KeepAwake.hpp"

#include "AnswerClock.hpp"
#include "MacReading.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using Holder = VitalsSnapshot::Awake::Holder;

const Date now = utc(2026, 3, 5, 12, 0);

Holder holder(std::string name, bool isApp = true, std::vector<std::string> reasons = {},
              std::optional<int> minutesAgo = std::nullopt) {
  Holder h;
  h.name = std::move(name);
  h.isApp = isApp;
  h.reasons = std::move(reasons);
  if (minutesAgo) h.since = now - std::chrono::minutes(*minutesAgo);
  return h;
}

Holder ownHold(int minutesAgo) {
  Holder h = holder("Ostrin", true, {"Keeping awake"}, minutesAgo);
  h.isOstrin = true;
  return h;
}

VitalsSnapshot awakeMac(std::vector<Holder> holders, std::optional<std::int64_t> sleep,
                        std::optional<std::int64_t> display = std::nullopt, bool battery = false) {
  VitalsSnapshot snapshot = calmMac();
  snapshot.power.hasBattery = battery;
  snapshot.awake = VitalsSnapshot::Awake{std::move(holders), sleep, display};
  return snapshot;
}

TEST(KeepAwakeText, SaysWhatHoldsTheMacAwakeAndWhatHappensAfter) {
  struct Case {
    VitalsSnapshot snapshot;
    bool canQuit;
    bool canLetSleep;
    const char* text;
  };
  const Case cases[] = {
      {calmMac(), true, true,
       "macOS didn't say what is keeping your Mac awake just now. Health shows it live, under Sleep."},
      {awakeMac({}, std::nullopt), true, true,
       "Nothing is keeping your Mac awake: it sleeps when it is set to, in System Settings \u25B8 Energy."},
      {awakeMac({}, 30), true, true, "Nothing is keeping your Mac awake: it sleeps after 30 minutes without use, as set."},
      {awakeMac({}, 0, 10, true), true, true,
       "Nothing is keeping your Mac awake, but it is set never to sleep on its own: only the display turns off, after "
       "10 minutes without use. You can change that in System Settings \u25B8 Battery."},
      {awakeMac({}, 0, 0), true, true,
       "Nothing is keeping your Mac awake, but it is set never to sleep on its own. You can change that in System "
       "Settings \u25B8 Energy."},
      {awakeMac({ownHold(65)}, 10), true, true,
       "Ostrin (as you asked, for 1 hour) is keeping your Mac awake. I can let it sleep now. Once it lets go, your Mac "
       "sleeps after 10 minutes without use, as set."},
      {awakeMac({ownHold(0)}, 10), true, false,
       "Ostrin (as you asked, for 1 minute) is keeping your Mac awake. Once it lets go, your Mac sleeps after 10 "
       "minutes without use, as set."},
      {awakeMac({ownHold(5), holder("Zoom", true, {"In a call", "Camera on", "Third"}, 12)}, 0), true, true,
       "Two apps are keeping your Mac awake: Ostrin (as you asked, for 5 minutes) and Zoom (In a call, Camera on, for "
       "12 minutes). I can quit Zoom for you. Even without them, your Mac is set never to sleep on its own."},
      {awakeMac({holder("Safari"), holder("Music")}, std::nullopt), true, true,
       "Two apps are keeping your Mac awake: Safari and Music."},
      {awakeMac({holder("caffeinate", false)}, 10), true, true,
       "caffeinate is keeping your Mac awake. caffeinate is a command started in Terminal; it lets go when that "
       "command ends. Once it lets go, your Mac sleeps after 10 minutes without use, as set."},
      {awakeMac({holder("Caffeinate", false)}, std::nullopt), true, true, "Caffeinate is keeping your Mac awake."},
      {awakeMac({holder("A"), holder("B"), holder("C"), holder("D", false), holder("E"), holder("F")}, std::nullopt),
       true, true, "Six programs are keeping your Mac awake: A, B, C and D, and 2 more."},
  };
  for (const auto& c : cases) EXPECT_EQ(keepAwakeText(c.snapshot, now, c.canQuit, c.canLetSleep), c.text);

  std::vector<Holder> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back(holder("App" + std::to_string(i)));
  EXPECT_TRUE(keepAwakeText(awakeMac(twelve, std::nullopt), now, true, true)
                  .starts_with("12 apps are keeping your Mac awake: App0, App1, App2 and App3, and 8 more."));
  Holder display = holder("Keynote", true, {"Presenting"});
  display.keepsDisplayOn = true;
  EXPECT_EQ(keepAwakeText(awakeMac({display}, std::nullopt), now, false, false),
            "Keynote (Presenting) is keeping your Mac awake, and its display on.");
}

TEST(KeepAwakeOffer, MatchesTheActionTheReplyNames) {
  const char* asked = "what's keeping my mac awake";
  const ReplyOffer letSleep{"Let It Sleep", "let my Mac sleep", {}, {}, {}, {}};
  EXPECT_EQ(keepAwakeOffer(asked, awakeMac({ownHold(5)}, 10), true, true), letSleep);
  EXPECT_EQ(keepAwakeOffer(asked, awakeMac({ownHold(5)}, 10), true, false), std::nullopt);
  EXPECT_EQ(keepAwakeOffer(asked, awakeMac({ownHold(5), holder("Zoom")}, 10), true, true),
            (ReplyOffer{"Quit Zoom", "quit Zoom", {}, {}, {}, {}}));
  EXPECT_EQ(keepAwakeOffer(asked, awakeMac({ownHold(5), holder("Zoom")}, 10), false, true), std::nullopt);
  EXPECT_EQ(keepAwakeOffer(asked, awakeMac({holder("Zoom"), holder("Music")}, 10), true, true), std::nullopt);
  EXPECT_EQ(keepAwakeOffer(asked, awakeMac({holder("backupd", false)}, 10), true, true), std::nullopt);
  EXPECT_EQ(keepAwakeOffer(asked, calmMac(), true, true), std::nullopt);
  EXPECT_EQ(keepAwakeOffer("how hot is my mac", awakeMac({ownHold(5)}, 10), true, true), std::nullopt);
}

}  // namespace
}  // namespace ostrin::engine
