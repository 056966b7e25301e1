#include "OstrinDesign/Shell/PageStack.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(PageStack, ANewPageIsBuiltBeneathTheOldOneUntilItIsReady) {
  PageStack::State state;
  state.page = Page::storage;
  state.stillInFront = Page::agent;
  state.visited = {Page::agent, Page::storage};
  state.makingStep = 1;
  EXPECT_EQ(PageStack::frontPage(state), Page::agent);
  EXPECT_EQ(PageStack::makingStep(Page::storage, state), 1);
  EXPECT_EQ(PageStack::makingStep(Page::agent, state), std::nullopt);
  EXPECT_TRUE(PageStack::isInFront(Page::agent, state));
  EXPECT_FALSE(PageStack::isInFront(Page::storage, state));

  state.readying = true;
  EXPECT_EQ(PageStack::makingStep(Page::storage, state), std::nullopt);

  state.stillInFront.reset();
  EXPECT_TRUE(PageStack::isInFront(Page::storage, state));
  EXPECT_FALSE(PageStack::isInFront(Page::agent, state));
}

TEST(PageStack, HostsVisitedPagesAndSettingsOnlyWhileShown) {
  PageStack::State state;
  state.page = Page::agent;
  state.visited = {Page::agent, Page::privacy};
  EXPECT_EQ(PageStack::hosted(state), (std::vector<Page>{Page::agent, Page::privacy}));
  state.page = Page::home;
  state.stillInFront = Page::agent;
  EXPECT_EQ(PageStack::hosted(state), (std::vector<Page>{Page::home, Page::agent, Page::privacy}));
  state.page = Page::settings;
  EXPECT_EQ(PageStack::hosted(state).back(), Page::settings);
  state.page = Page::agent;
  state.stillInFront = Page::settings;
  EXPECT_EQ(PageStack::hosted(state).back(), Page::settings);
  state.stillInFront.reset();
  EXPECT_NE(PageStack::hosted(state).back(), Page::settings);
}

TEST(PageStack, BusyMessageQuotesTheRunningRequest) {
  EXPECT_EQ(PageStack::busyMessage("tidy my desktop"),
            "\u201Ctidy my desktop\u201D is still running. Stop it or let it finish, then ask again.");
  EXPECT_EQ(PageStack::busyMessage(std::nullopt),
            "\u201C\u201D is still running. Stop it or let it finish, then ask again.");
  EXPECT_NE(PageStack::agentSubtitle(true), PageStack::agentSubtitle(false));
}

}  // namespace
}  // namespace ostrin
