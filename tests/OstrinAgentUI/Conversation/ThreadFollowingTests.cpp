#include "OstrinAgentUI/Conversation/ThreadFollowing.hpp"

#include <gtest/gtest.h>

namespace ostrin {

TEST(ThreadFollowing, FollowingStopsOnlyWhenThePersonScrollsAway) {
  ThreadFollowing following;
  following.setAtLatest(false);
  EXPECT_TRUE(following.isFollowing);
  following.ownerScrolling(true);
  EXPECT_TRUE(following.isFollowing);
  following.setAtLatest(false);
  EXPECT_FALSE(following.isFollowing);
  EXPECT_TRUE(following.showsBackToLatest());
  following.setAtLatest(true);
  following.ownerScrolling(false);
  EXPECT_TRUE(following.isFollowing);
  following.ownerScrolling(true);
  following.setAtLatest(false);
  following.ownerScrolling(false);
  EXPECT_FALSE(following.isFollowing);
  EXPECT_EQ(following.backToLatest().value, ThreadFollowing::Scroll::Case::latest);
  EXPECT_TRUE(following.isFollowing);
}

TEST(ThreadFollowing, TargetsOfNewTurnsRevealsAndComingBack) {
  using Case = ThreadFollowing::Scroll::Case;
  ThreadFollowing following;
  const auto run = UUID::random();
  EXPECT_EQ(following.newTurn(run, true).value, Case::top);
  EXPECT_EQ(following.newTurn(run, false), (ThreadFollowing::Scroll{Case::turn, run}));
  EXPECT_EQ(following.reveal(run, true, false, true).value, Case::latest);
  EXPECT_EQ(following.reveal(run, true, false, false), (ThreadFollowing::Scroll{Case::turn, run}));
  EXPECT_TRUE(following.isFollowing);
  EXPECT_EQ(following.reveal(run, false, true, false).value, Case::top);
  EXPECT_FALSE(following.isFollowing);

  ThreadFollowing idle;
  idle.isAtLatest = false;
  idle.isFollowing = false;
  EXPECT_FALSE(idle.pageShown(false));
  EXPECT_FALSE(idle.isFollowing);
  EXPECT_EQ(idle.pageShown(true)->value, Case::latest);
  EXPECT_TRUE(idle.isFollowing);
}

}  // namespace ostrin
