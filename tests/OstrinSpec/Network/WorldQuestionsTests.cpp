#include "OstrinSpec/Network/WorldQuestions.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

using Asks = WorldQuestion::Asks;

TEST(WorldQuestions, QuestionsAreReadIntoTopicSubjectAndFrame) {
  struct Case {
    const char* text;
    WorldQuestion question;
  };
  const Case cases[] = {
      {"What\u2019s the capital of France?",
       {"capital of France", "France", "What's the capital of {}", Asks::detail, 2, false}},
      {"How old was Einstein when he died?",
       {"Einstein", "Einstein", "How old was {} when he died", Asks::age, 2, false}},
      {"When was the Eiffel Tower built",
       {"Eiffel Tower", "the Eiffel Tower", "When was {} built", Asks::detail, 2, false}},
      {"Where is Paris", {"Paris", "Paris", "Where is {}", Asks::identity, 2, true}},
      {"Where was Einstein born", {"Einstein", "Einstein", "Where was {} born", Asks::detail, 2, false}},
      {"Who won the 2018 World Cup", {"2018 World Cup", "the 2018 World Cup", "Who won {}", Asks::detail, 2, false}},
      {"Who is the tallest man in the world",
       {"tallest man in the world", "the tallest man in the world", "Who is {}", Asks::detail, 2, false}},
      {"What is Einstein's theory of relativity",
       {"Einstein theory of relativity", "Einstein", "What is {}'s theory of relativity", Asks::detail, 2, false}},
      {"Tell me about the Roman Empire",
       {"Roman Empire", "the Roman Empire", "Tell me about {}", Asks::identity, 3, false}},
      {"Search Wikipedia for Immanuel Kant",
       {"Immanuel Kant", "Immanuel Kant", "Search Wikipedia for {}", Asks::identity, 2, false}},
      {"Immanuel Kant on Wikipedia", {"Immanuel Kant", "Immanuel Kant", "{} on Wikipedia", Asks::identity, 2, false}},
      {"Albert Einstein", {"Albert Einstein", "Albert Einstein", "tell me about {}", Asks::identity, 3, false}},
      // Rewritten first: fillers, "what exactly is", indirect questions, bare phrases.
      {"Hey, what exactly is a quark?", {"quark", "a quark", "what is {}", Asks::identity, 2, false}},
      {"Do you know how tall the Eiffel Tower is?",
       {"Eiffel Tower", "the Eiffel Tower", "how tall is {}", Asks::detail, 2, false}},
      {"Einstein\u2019s age", {"Einstein", "Einstein", "how old is {}", Asks::age, 2, false}},
      {"Tokyo population", {"Tokyo", "Tokyo", "how many people live in {}", Asks::detail, 2, false}},
      {"How big is an elephant", {"elephant", "elephant", "How big is an {}", Asks::detail, 2, false}},
      {"In what year did the Berlin Wall fall",
       {"Berlin Wall", "the Berlin Wall", "In what year did {} fall", Asks::detail, 2, false}},
      {"which team won the Champions League",
       {"Champions League", "the Champions League", "which team won {}", Asks::detail, 2, false}},
      {"Who's Ada Lovelace", {"Ada Lovelace", "Ada Lovelace", "Who's {}", Asks::identity, 2, false}},
      {"What is the speed of light", {"speed of light", "light", "What is the speed of {}", Asks::detail, 2, false}},
      // A vague head is no attribute: the whole rest is the subject.
      {"What is the kind of fish", {"kind of fish", "the kind of fish", "What is {}", Asks::identity, 2, false}},
      {"Where\u2019s the Louvre", {"Louvre", "the Louvre", "Where's {}", Asks::identity, 2, true}},
      {"Give me some info on Z\u00FCrich",
       {"Z\u00FCrich", "Z\u00FCrich", "Give me some info on {}", Asks::identity, 3, false}},
      {"Who is Zo\u00EB Kravitz?\nsecond line",
       {"Zo\u00EB Kravitz", "Zo\u00EB Kravitz", "Who is {}", Asks::identity, 2, false}},
  };
  for (const auto& c : cases) {
    const auto question = WorldQuestions::tellMeAbout(c.text);
    ASSERT_TRUE(question) << c.text;
    EXPECT_EQ(*question, c.question) << c.text << "\n  topic: " << question->topic
                                     << "\n  subject: " << question->subject << "\n  frame: " << question->frame
                                     << "\n  asks: " << toString(question->asks);
  }
}

TEST(WorldQuestions, TextsThatAreNotAboutTheWorldGiveNothing) {
  const char* texts[] = {
      "How old is Barack Obama now?",            // a not-world phrase
      "When was the Eiffel Tower painted blue",  // not an event verb
      "What is the meaning of life",             // only a filler subject
      "What is 2+2",                             // arithmetic
      "What is my IP address",                   // a personal word
      "what's the weather in Rome",              // the weather
      "Who is he",                               // a filler subject
      "Einstein",                                // one word
      "",
      "who is the man who walked on the moon first and what did he say to the people back home",
      "look up Kant",  // "up" keeps it out
      "Tell me about my files",
      "Who won 2018",  // mostly numbers
      "Where is the nearest pharmacy",
      "open Safari",
      "Move the photos to the trash",
      "\n\nWho is he\nWho is Ada Lovelace",  // only the first line is read
  };
  for (const char* text : texts) {
    const auto question = WorldQuestions::tellMeAbout(text);
    EXPECT_FALSE(question) << text << " read as " << question->topic;
  }
}

TEST(WorldQuestions, Subjects) {
  struct Case {
    const char* subject;
    bool lookedUp;
  };
  const Case cases[] = {
      {"Paris", true},
      {"the 2018 World Cup", true},
      {"1984", false},
      {"2001 a space odyssey", true},
      {"20 30", false},
      {"he", false},
      {"the love of life", true},
      {"something", false},
      {"x \u00D7 y", false},
      {"50%", false},
      {"", false},
      {"a b c d e f g h", true},
      {"a b c d e f g h i", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WorldQuestions::isSubject(c.subject), c.lookedUp) << c.subject;
}

TEST(WorldQuestions, ArticlesComeOffTheFront) {
  struct Case {
    const char* subject;
    const char* withoutArticle;
  };
  const Case cases[] = {
      {"the Eiffel Tower", "Eiffel Tower"},
      {"The Hague", "Hague"},
      {"A quark", "quark"},
      {"an apple ", "apple"},
      {"Theodore", "Theodore"},
      {"Anna", "Anna"},
      {"  the x", "the x"},
      {"the", "the"},
  };
  for (const auto& c : cases) EXPECT_EQ(WorldQuestions::withoutArticle(c.subject), c.withoutArticle) << c.subject;
}

TEST(WorldQuestions, AsksHasRawTextsAndQuestionsHashByValue) {
  EXPECT_EQ(fromString<Asks>("detail"), Asks::detail);
  EXPECT_EQ(fromString<Asks>("Identity"), std::nullopt);
  EXPECT_EQ(toString(Asks::age), "age");
  const WorldQuestion a{"Paris", "Paris", "Where is {}", Asks::identity, 2, true};
  WorldQuestion b = a;
  b.isPlace = false;
  const std::unordered_set<WorldQuestion> questions{a, b};
  EXPECT_EQ(questions.size(), 2U);
  EXPECT_TRUE(questions.contains(a));
}

}  // namespace
}  // namespace ostrin
