#include "OstrinEngine/Driver/Clarifying.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

FollowUp asked(const char* question, const std::string& request, const char* slot, const char* glue,
               std::vector<std::string> cues = {}, std::optional<std::string> replacing = std::nullopt) {
  return FollowUp{question, request, {FollowUp::Join{slot, glue, std::move(cues), std::move(replacing)}}, {}};
}

TEST(ClarifyingFollowUp, AsksForWhatABareRequestLacks) {
  struct Case {
    const char* request;
    std::optional<FollowUp> followUp;
  };
  const Case cases[] = {
      {"Please delete it.", asked("What should I delete?", "delete", "files", " ")},
      {"can you get rid of them please", asked("What should I delete?", "get rid of", "files", " ")},
      {"rm", asked("What should I delete?", "delete", "files", " ")},
      {"del", asked("What should I delete?", "delete", "files", " ")},
      {"trash some files", asked("What should I delete?", "trash", "files", " ")},
      {"delete the old invoices", std::nullopt},
      {"remind me to call Anna", std::nullopt},
      {"to the desktop",
       asked("What should I move to Desktop?", "move the files to Desktop", "files", " ", {}, "the files")},
      {"-> downloads folder",
       asked("What should I move to Downloads?", "move the files to Downloads", "files", " ", {}, "the files")},
      {"Make me a new folder", asked("What should the new folder be called?", "make a new folder called", "name", " ")},
      {"mkdir", asked("What should the new folder be called?", "make a new folder called", "name", " ")},
      {"make a folder for photos", std::nullopt},
      {"close it", asked("Which app should I quit?", "quit", "app", " ")},
      {"launch", asked("What should I open?", "open", "app", " ")},
      {"Ostrin, open", asked("What should I open?", "open", "app", " ")},
      {"could you please delete", std::nullopt},
      {"please can you move them now", asked("What should I move, and where to?", "move", "files", " ")},
      {"search for something", asked("What should I look for?", "find", "files", " ")},
      {"help me write", asked("Sure. What should I write?", "write", "what", " ")},
      {"rename that?", asked("What should I rename, and to what?", "rename", "files", " ")},
      {"cp files", asked("What should I copy, and where to?", "copy", "files", " ")},
      {"remind me", asked("What should I remind you about, and when?", "remind me", "what", " to ", {"to", "about"})},
      {"Set a reminder!", asked("What should I remind you about, and when?", "remind me", "what", " to ", {"to", "about"})},
      {"Do something!", FollowUp{"Sure. What would you like me to do?", "Do something!", {}, {}}},
      {"open safari", std::nullopt},
      {"", std::nullopt},
      {"  \n  ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(clarifyingFollowUp(c.request), c.followUp) << c.request;
}

TEST(MissingPieceFollowUp, AsksForTheNamedPieceOfAFileRequest) {
  EXPECT_EQ(missingPieceFollowUp("where the files should go", "move the pdfs"),
            asked("Where should they go?", "move the pdfs", "place", " into ", {"into", "to", "in", "on", "onto"}));
  EXPECT_EQ(missingPieceFollowUp("the new name", "rename report.pdf"),
            asked("What should the new name be?", "rename report.pdf", "name", " to ", {"to", "as"}));
  EXPECT_EQ(missingPieceFollowUp("what to find", "find"), asked("What should I look for?", "find", "files", " "));
  EXPECT_EQ(missingPieceFollowUp("which documents to compare", "compare"),
            asked("Which documents should I compare?", "compare", "files", " "));
  EXPECT_EQ(missingPieceFollowUp("which documents to sum up", "sum up"),
            asked("Which documents should I sum up?", "sum up", "files", " "));
  EXPECT_EQ(missingPieceFollowUp("Where the files should go", "move"), std::nullopt);
}

TEST(IsRecurringRequest, TellsRepeatedRequestsFromOneOffs) {
  for (const char* recurring : {"clean my downloads every morning", "tidy up on mondays", "back up weekly",
                                "from now on put screenshots in a folder", "auto: new screenshots to pictures",
                                "move them as they arrive", "tidy my downloads from time to time",
                                "every 2 hours check the disk", "pay rent on the 1st of every month"}) {
    EXPECT_TRUE(isRecurringRequest(recurring)) << recurring;
  }
  for (const char* once : {"make a folder for every month", "daily notes", "on monday", "sometimes I wonder",
                           "weekly report", "", "tidy my desktop\nevery morning"}) {
    EXPECT_FALSE(isRecurringRequest(once)) << once;
  }
}

TEST(VagueRepeatPhrase, FindsTheLongestPhraseBeforeAChore) {
  EXPECT_EQ(vagueRepeatPhrase("tidy my desktop every now and then"), "every now and then");
  EXPECT_EQ(vagueRepeatPhrase("regularly, check my disk"), "regularly");
  EXPECT_EQ(vagueRepeatPhrase("Please clean my downloads once in a while!"), "once in a while");
  EXPECT_EQ(vagueRepeatPhrase("sometimes I wonder"), std::nullopt);
  EXPECT_EQ(vagueRepeatPhrase("tidy my desktop"), std::nullopt);
  EXPECT_EQ(vagueRepeatPhrase("tidy my desktop sometimesish"), std::nullopt);
}

}  // namespace
}  // namespace ostrin::engine
