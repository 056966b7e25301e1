#include "OstrinDesign/Surfaces/PromptBar.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

using PromptBar::Action;

TEST(PromptBar, SendsOnlyWordsThatHoldMoreThanBlanks) {
  struct SendCase {
    const char* words;
    bool canSend;
  };
  const SendCase cases[] = {{"", false},      {"   ", false},         {" \n\t\r ", false}, {"\u00A0\u2028", false},
                            {"a", true},      {"  tidy up  ", true},  {"\n\nx", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(PromptBar::canSend(c.words, std::nullopt), c.canSend) << c.words;
    EXPECT_EQ(PromptBar::submit(false, c.words, std::nullopt), c.canSend ? Action::send : Action::none) << c.words;
    EXPECT_EQ(PromptBar::buttonEnabled(false, c.words, std::nullopt), c.canSend) << c.words;
  }
}

TEST(PromptBar, WhileARequestRunsReturnDoesNothingAndTheButtonStops) {
  EXPECT_EQ(PromptBar::submit(true, "new words", std::nullopt), Action::none);
  EXPECT_EQ(PromptBar::press(true, "", std::nullopt), Action::stop);
  EXPECT_TRUE(PromptBar::buttonEnabled(true, "", std::nullopt));
  EXPECT_EQ(PromptBar::buttonHelp(true), "Stop (Ctrl+.)");
  EXPECT_EQ(PromptBar::buttonHelp(false), "Send");
}

TEST(PromptBar, AnUnavailableAgentTakesNoWordsButCanStillStop) {
  const auto off = AgentAvailability::gettingReady;
  EXPECT_FALSE(PromptBar::canSend("find my PDFs", off));
  EXPECT_EQ(PromptBar::submit(false, "find my PDFs", off), Action::none);
  EXPECT_FALSE(PromptBar::buttonEnabled(false, "find my PDFs", off));
  EXPECT_EQ(PromptBar::press(true, "", off), Action::stop);
  EXPECT_EQ(PromptBar::shownPlaceholder("Ask Ostrin", off, 2), message(off));
}

TEST(PromptBar, PlaceholderNamesTheAttachedFiles) {
  EXPECT_EQ(PromptBar::shownPlaceholder("Ask Ostrin", std::nullopt, std::nullopt), "Ask Ostrin");
  EXPECT_EQ(PromptBar::shownPlaceholder("Ask Ostrin", std::nullopt, 0), "Ask Ostrin");
  EXPECT_EQ(PromptBar::shownPlaceholder("Ask Ostrin", std::nullopt, 1), "Ask about this file");
  EXPECT_EQ(PromptBar::shownPlaceholder("Ask Ostrin", std::nullopt, 3), "Ask about these 3 files");
  // Files alone are never sent.
  EXPECT_FALSE(PromptBar::canSend("", std::nullopt));
}

TEST(PromptBar, CompactSizeHasNoOrbAndALowerField) {
  EXPECT_TRUE(PromptBar::measures(PromptBar::Size::regular).showsOrb);
  EXPECT_DOUBLE_EQ(PromptBar::measures(PromptBar::Size::regular).height, 56);
  EXPECT_FALSE(PromptBar::measures(PromptBar::Size::compact).showsOrb);
  EXPECT_DOUBLE_EQ(PromptBar::measures(PromptBar::Size::compact).height, 40);
  EXPECT_DOUBLE_EQ(PromptBar::measures(PromptBar::Size::compact).buttonSize, 24);
}

}  // namespace
}  // namespace ostrin
