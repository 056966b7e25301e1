#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

ToolSpec specWith(RiskTier tier, std::vector<std::string> cues, std::vector<std::string> subjects = {},
                  std::vector<std::string> exclusions = {}) {
  return ToolSpec("some_tool", "files", "Do something.", std::nullopt, {}, {Effect::reads}, tier, Provenance::personal,
                  false, std::move(cues), std::move(subjects), std::move(exclusions));
}

TEST(ToolSpec, TitleIsMadeFromThePhraseOnlyWhenNoneIsGiven) {
  struct Case {
    std::string phrase;
    std::optional<std::string> title;
    std::string expected;
  };
  const Case cases[] = {
      {"Find files. Give a path.", std::nullopt, "Find files"},
      {"  Quit an app.  \n", std::nullopt, "Quit an app"},
      {"Keep this Mac from sleeping, for so many minutes, until a download finishes, or until it is let sleep.",
       std::nullopt,
       "Keep this Mac from sleeping, for so many minutes, until a download finishes, or until it is let sleep"},
      {"Version 2.5 of the reader.", std::nullopt, "Version 2.5 of the reader"},
      {"No full stop", std::nullopt, "No full stop"},
      {"Find files. Give a path.", " Find ", " Find "},
      {"Find files.", "", ""},
  };
  for (const auto& c : cases) {
    const ToolSpec spec("find_files", "files", c.phrase, c.title, {}, {Effect::reads}, RiskTier::read,
                        Provenance::personal, false);
    EXPECT_EQ(spec.title, c.expected) << c.phrase;
    EXPECT_EQ(spec.phrase, c.phrase);
  }
}

TEST(ToolSpec, RequestsCallForToolsByTheirCues) {
  struct Case {
    ToolSpec spec;
    std::string request;
    bool cued;
  };
  const Case cases[] = {
      {specWith(RiskTier::destructive, {}), "", true},
      {specWith(RiskTier::read, {"calendar"}), "what is not on my calendar", true},
      {specWith(RiskTier::read, {"calendar"}), "what is on my agenda", false},
      {specWith(RiskTier::reversibleWrite, {"trash"}), "trash the old files", true},
      {specWith(RiskTier::reversibleWrite, {"trash"}), "don't trash my files", false},
      {specWith(RiskTier::reversibleWrite, {"trash"}), "please never trash my files", false},
      {specWith(RiskTier::reversibleWrite, {"trash"}), "what would trash do?", false},
      {specWith(RiskTier::reversibleWrite, {"empty the trash"}), "Empty the Trash now", true},
      {specWith(RiskTier::read, {"album"}, {"photo album"}, {"photo"}), "make a photo album", true},
      {specWith(RiskTier::read, {"album"}, {"photo album"}, {"photo"}), "copy this photo to an album", false},
      {specWith(RiskTier::read, {"album"}, {"photo album"}, {}), "make an album", false},
      {specWith(RiskTier::read, {"search"}, {}, {"web"}), "search the web", false},
      {specWith(RiskTier::read, {"search"}, {}, {"web"}), "search my files", true},
      {specWith(RiskTier::read, {"remind*"}), "show my reminders", true},
      {specWith(RiskTier::read, {"remind*"}), "keep reminding me", true},
      {specWith(RiskTier::read, {"remind*"}), "a remedy", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.spec.isCued(c.request), c.cued) << c.request;
}

TEST(ToolSpec, ComparesAndHashesEveryField) {
  const ToolSpec base = specWith(RiskTier::read, {"find"});
  ToolSpec withSource = base;
  withSource.source = WebSource::facts;
  ToolSpec named = base;
  named.takesOnlyNamedItems = true;
  ToolSpec moreEffects = base;
  moreEffects.effects.insert(Effect::network);
  const std::unordered_set<ToolSpec> specs{base, withSource, named, moreEffects, specWith(RiskTier::read, {"find"})};
  EXPECT_EQ(specs.size(), 4U);
}

}  // namespace
}  // namespace ostrin
