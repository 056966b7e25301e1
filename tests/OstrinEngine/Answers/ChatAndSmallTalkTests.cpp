#include "OstrinEngine/Answers/ChatAnswers.hpp"
#include "OstrinEngine/Answers/SmallTalk.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostrin::engine {
namespace {

const Abilities filesCalendarMail{"files", "calendar", "mail"};
const std::string suggestion = "I can tidy your Desktop, check what's on today or draft an email.";

TEST(ChatAnswer, AnswersGreetingsAndQuestionsAboutTheAssistant) {
  struct Case {
    const char* request;
    std::optional<std::string> answer;
  };
  const std::string privacy =
      "Your files stay on this Mac. I read and change them here, with Apple's on-device model, and I never upload "
      "them. I go online only when a request needs it, like looking something up or finding a place, and I ask you "
      "first: only the words you typed are sent. Every request that leaves is listed on the Privacy page.";
  const std::string online =
      "I work on this Mac, with Apple's on-device model. I go online only when a request needs it, like looking "
      "something up, finding a place or checking the weather, and I ask you first. Every request that leaves is "
      "listed on the Privacy page.";
  const std::string another =
      "No, I'm Ostrin: an agent that works on this Mac, with Apple's on-device model. Tell me what you'd like done, "
      "in your own words, and I'll do it here.";
  const Case cases[] = {
      {"hey there", "Hi. What would you like to do? " + suggestion},
      {"hey ostrin", "Hi. What would you like to do? " + suggestion},
      {"good evening everyone", "Good evening. What would you like to do? " + suggestion},
      {"gm", "Good morning. What would you like to do? " + suggestion},
      {"mornin'", "Good morning. What would you like to do? " + suggestion},
      {"afternoon all", "Good afternoon. What would you like to do? " + suggestion},
      {"are you chatgpt", another},
      {"is this siri by any chance", another},
      {"open the pod bay doors, hal",
       "I'm sorry, Dave. I'm afraid I can't do that. Kidding: this Mac has no pod bay doors, but I can open any app "
       "on it."},
      {"do you upload my files to the cloud", privacy},
      {"privacy", privacy},
      {"is my data private", privacy},
      {"does icloud upload my photos", std::nullopt},
      {"do you work offline", online},
      {"how's it going ostrin", "Good, thanks, and ready when you are. What would you like to do?"},
      {"testing testing", "Yes, I'm here. What would you like to do?"},
      {"who are you",
       "I'm Ostrin, an agent that works on this Mac. Tell me what you'd like done, in your own words, and I'll do it "
       "here. I ask before deleting or sending anything, and what I change can be undone."},
      {"how does this work",
       "You type what you want, in your own words, and I do it here on this Mac: \u201CTidy my Desktop\u201D, "
       "\u201CWhat's on tomorrow?\u201D and \u201CDraft an email to Sam\u201D. I ask before deleting or sending "
       "anything, and what I change can be undone."},
      {"can you help me", "Of course. What would you like to do? " + suggestion},
      {"no, that's not what i meant", "Sorry about that. What was wrong? Tell me and I'll put it right."},
      {"what", "What would you like to do? " + suggestion},
      {"hmmmm", "What would you like to do? " + suggestion},
      {"lol", "Glad that made you smile. What would you like to do?"},
      {"\U0001F602", "Glad that made you smile. What would you like to do?"},
      {"thanks, that was really helpful", "You're welcome."},
      {"you're a legend", "Thank you. Glad it helped."},
      {"could you please help me", std::nullopt},
      {"delete my files", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(chatAnswer(c.request, filesCalendarMail), c.answer) << c.request;
}

TEST(ChatAnswer, GivesTheFullHelpOnlyToCapabilityQuestions) {
  const std::string help = helpText(filesCalendarMail);
  for (const char* asked : {"what can you do", "help", "menu", "what are your skills", "give me some examples",
                            "what kind of stuff can you actually do", "what is this app for",
                            "examples of things i can ask"}) {
    EXPECT_EQ(chatAnswer(asked, filesCalendarMail), help) << asked;
  }
  for (const char* asked : {"what can you do with my files", "what features does the calendar have",
                            "tell me all the skills that you really have", "what can you do with my email"}) {
    EXPECT_EQ(chatAnswer(asked, filesCalendarMail), std::nullopt) << asked;
  }
}

TEST(ChatAnswer, WordsBoredomAndHowItWorksByTheAbilities) {
  EXPECT_EQ(chatAnswer("i'm so bored", {"files", "system", "web"}),
            "Let's put the time to use, then. I could tidy your Desktop, find your biggest files or see what's using "
            "space on this Mac.");
  EXPECT_EQ(chatAnswer("bored", {"web"}), "Let's put the time to use, then. I could look up something you're curious about.");
  EXPECT_EQ(chatAnswer("im bored, any ideas", {}), "Let's get something done, then. What would you like to do?");
  EXPECT_EQ(chatAnswer("how does this work", {}),
            "You type what you want, in your own words, and I do it here on this Mac. I ask before deleting or sending "
            "anything, and what I change can be undone.");
  EXPECT_EQ(chatAnswer("hey there", {}), "Hi. What would you like to do? ");
}

TEST(WithoutPoliteness, DropsPoliteOpenersAndClosings) {
  struct Case {
    const char* request;
    const char* shorter;
  };
  const Case cases[] = {
      {"could you please help me", "help me"},
      {"please can you open safari", "open safari"},
      {"i was wondering could u please help", "help"},
      {"thank you please", "thank you"},
      {"tidy my desktop for me", "tidy my desktop"},
      {"open safari", "open safari"},
      {"please", "please"},
  };
  for (const auto& c : cases) EXPECT_EQ(withoutPoliteness(c.request), c.shorter) << c.request;
}

TEST(ExamplePrompts, FollowTheAbilitiesInOrder) {
  EXPECT_EQ(examplePrompts({"web", "system", "calendar-files", "mail-drafts", "files"}),
            (std::vector<std::string>{"Tidy my Desktop", "Add lunch with Sam on Friday at 1", "Draft an email to Sam",
                                      "Turn on Dark Mode", "Who was Wren Halloway?"}));
  EXPECT_TRUE(examplePrompts({}).empty());
}

TEST(KeyboardMash, IsOneToFourRunsAlongAKeyboardRow) {
  for (const char* mash : {"asdf jkl", "qwerty", "fdsa gfds", "zxcvbnm"}) EXPECT_TRUE(isKeyboardMash(mash)) << mash;
  for (const char* words : {"sdf", "qwerty uiop asdf zxcv bnm", "asdf hi", "poiuy", "hello", "", "asdf qwe1"}) {
    EXPECT_FALSE(isKeyboardMash(words)) << words;
  }
}

TEST(OutOfScopeReply, SaysWhatDoesItInsteadByTheAbilities) {
  struct Case {
    const char* request;
    Abilities abilities;
    std::optional<std::string> reply;
  };
  const std::string keys =
      "Press Shift-Command-3 for the whole screen, Shift-Command-4 to drag over part of it, or Shift-Command-5 for "
      "every option, recording too.";
  const Case cases[] = {
      {"set an alarm for 7", {"apps", "calendar"},
       "I can't set alarms. The Clock app on your Mac does: I can open it for you. Or I can remind you at that time "
       "instead: say \u201Cremind me at 7 to \u2026\u201D."},
      {"set an alarm for 7", {}, "I can't set alarms. The Clock app on your Mac does."},
      {"wake me up at 6", {}, "I can't set alarms. The Clock app on your Mac does."},
      {"alarm for 7 tomorrow", {}, "I can't set alarms. The Clock app on your Mac does."},
      {"alarm", {}, "I can't set alarms. The Clock app on your Mac does."},
      {"take a screenshot", {"system"}, "I can't take screenshots myself. " + keys + " I can change where they're saved."},
      {"how do i take a screenshot on my mac", {}, keys},
      {"screenshot", {"system"}, std::nullopt},
      {"play some jazz music on spotify", {"apps"},
       "I can't choose or play songs myself, but I can open Spotify for you, and you pick what plays."},
      {"play some music", {}, "I can't play music myself."},
      {"make me a cup of tea", filesCalendarMail,
       "I can't make a cup of tea: I work on this Mac, not in the kitchen. While you make it, " + suggestion},
      {"coffee please", {}, "I can't make coffee: I work on this Mac, not in the kitchen."},
      {"sandwich please", {}, "I can't make a sandwich: I work on this Mac, not in the kitchen."},
      {"cookies please", {}, "I can't make cookies: I work on this Mac, not in the kitchen."},
      {"book me a table for two", {"calendar"},
       "I can't book tables or pay for anything: the restaurant's own page or app does that. I can remind you to "
       "book it at a time you say, like \u201Cremind me tomorrow at 9 to book it\u201D."},
      {"cheap flights to rome", {"web"},
       "I can't book flights or pay for anything: the airline's or a travel site's own page does that. I can find "
       "places for you on Apple Maps, like \u201Chotels near Covent Garden in London\u201D."},
      {"book a cruise", {}, "I can't book trips or pay for anything: a travel site does that."},
      {"tidy my desktop", filesCalendarMail, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(outOfScopeReply(c.request, c.abilities), c.reply) << c.request;
}

TEST(BookingAskedFor, TellsTheKindOfBooking) {
  struct Case {
    const char* request;
    std::optional<std::string> kind;
  };
  const Case cases[] = {
      {"book me a table for two", "tables"}, {"cheap flights to rome", "flights"},
      {"get me a train ticket", "tickets"},  {"book plane tickets", "flights"},
      {"book a cruise", "trips"},            {"reserve a hotel room", "hotels"},
      {"get me an uber", "rides"},           {"book a train", "trains"},
      {"book an airbnb", "hotels"},          {"book a meeting room", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(bookingAskedFor(c.request), c.kind) << c.request;
}

TEST(OutOfScopeOffer, OpensClockOrTheMusicAppWhenAppsCanBeOpened) {
  EXPECT_EQ(outOfScopeOffer("set an alarm for 7", {"apps"}), (ReplyOffer{"Open Clock", "open Clock", {}, {}, {}, {}}));
  EXPECT_EQ(outOfScopeOffer("play some jazz music on spotify", {"apps"}),
            (ReplyOffer{"Open Spotify", "open Spotify", {}, {}, {}, {}}));
  EXPECT_EQ(outOfScopeOffer("play my playlist", {"apps"}), (ReplyOffer{"Open Music", "open Music", {}, {}, {}, {}}));
  EXPECT_EQ(outOfScopeOffer("set an alarm for 7", {"calendar"}), std::nullopt);
  EXPECT_EQ(outOfScopeOffer("make me a coffee", {"apps"}), std::nullopt);
}

TEST(JokeReply, TellsAJokeButNotForAnotherAlone) {
  for (const char* asked : {"tell me a joke", "another joke", "make me laugh please", "do you know any good jokes"}) {
    const auto joke = jokeReply(asked);
    ASSERT_TRUE(joke) << asked;
    EXPECT_NE(std::find(jokes().begin(), jokes().end(), *joke), jokes().end());
  }
  EXPECT_EQ(jokeReply("another"), std::nullopt);
  EXPECT_EQ(jokeReply("another one"), std::nullopt);
  EXPECT_EQ(jokeReply("is this a joke"), std::nullopt);
  // Every joke can come up.
  std::set<std::string> told;
  for (int i = 0; i < 2000 && told.size() < jokes().size(); ++i) told.insert(*jokeReply("joke"));
  EXPECT_EQ(told.size(), jokes().size());
}

}  // namespace
}  // namespace ostrin::engine
