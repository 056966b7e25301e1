#include "OstrinSpec/Network/WorldQuestions.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

struct Rewrite {
  const char* text;
  const char* rewritten;
};

TEST(QuestionRewriting, LeadingFillersGoPassAfterPass) {
  const Rewrite cases[] = {
      {"Hey, can you tell me about Rome", "tell me about Rome"},
      {"Ostrin: please look up Kant", "look up Kant"},
      {"Hi, um, who wrote Hamlet", "who wrote Hamlet"},
      {"please", "please"},
      {"  please  ", "please"},  // nothing removed, but trimmed
      {"Quick question: when was Rome founded", "Quick question: when was Rome founded"},
      {"quick question, when was Rome founded", "when was Rome founded"},
      {"Could you please explain gravity", "explain gravity"},
      {"can you open Safari", "can you open Safari"},  // only before an asking verb
      {"I would like to know who Kant was", "who Kant was"},
      {"I WANT TO KNOW who Kant was", "who Kant was"},
      {"I wonder who Kant was", "who Kant was"},
      {"so ok please ostrin, tell me about Kant", "tell me about Kant"},
      {"history of Okinawa", "history of Okinawa"},  // "hi" is a filler only as a whole word
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WorldQuestions::dropLeadingFillers(c.text), c.rewritten) << c.text;
}

TEST(QuestionRewriting, IndirectQuestionsBecomeDirect) {
  const Rewrite cases[] = {
      {"Tell me how old the pyramids are", "how old are the pyramids"},
      {"Any idea how far away the Moon is", "how far away is the Moon"},
      {"do you know how tall the Eiffel Tower is", "how tall is the Eiffel Tower"},
      {"Do you happen to know who  Ada Lovelace  was", "who was Ada Lovelace"},
      {"Do you know Paris", "Do you know Paris"},
      {"do you know how the war ended", "do you know how the war ended"},
      {"explain to me what the Higgs Boson is", "what is the Higgs Boson"},
  };
  for (const auto& c : cases) EXPECT_EQ(WorldQuestions::unwrapIndirect(c.text), c.rewritten) << c.text;
}

TEST(QuestionRewriting, BarePhrasesBecomeQuestions) {
  const Rewrite cases[] = {
      {"Einstein's age", "how old is Einstein"},
      {"Mount Everest height", "how tall is Mount Everest"},
      {"Tokyo population", "how many people live in Tokyo"},
      {"the world cup winner", "who won the world cup"},
      {"Roman history", "tell me about Roman"},
      {"black holes explained", "how does black holes work"},
      {"capital of France", "what is the capital of France"},
      {"the currency of the UK", "what is the currency of UK"},
      {"Capital of France", "what is the Capital of France"},
      {"Albert Einstein", "tell me about Albert Einstein"},
      {"Marie Sk\u0141odowska Curie", "tell me about Marie Sk\u0141odowska Curie"},
      {"\u00C9MILE ZOLA age", "how old is \u00C9MILE ZOLA"},
      // Left alone.
      {"Einstein", "Einstein"},
      {"the theory of general relativity explained simply", "the theory of general relativity explained simply"},
      {"the rings of Saturn seen", "the rings of Saturn seen"},
      {"Paris weather", "Paris weather"},
      {"my sister", "my sister"},
      {"open Safari", "open Safari"},
      {"how tall", "how tall"},
      {"Albert Einstein?", "Albert Einstein?"},
      {"Albert Einstein!", "Albert Einstein!"},
      {"AT&T founders", "AT&T founders"},
      {"best pizza dough", "best pizza dough"},
      {"cheapest flights", "cheapest flights"},
  };
  for (const auto& c : cases) EXPECT_EQ(WorldQuestions::expandBarePhrase(c.text), c.rewritten) << c.text;
}

TEST(QuestionRewriting, PersonalWordsAndNotWorldPhrases) {
  using Words = std::vector<std::string>;
  EXPECT_TRUE(WorldQuestions::hasPersonalWord({"where", "is", "my", "car"}));
  EXPECT_FALSE(WorldQuestions::hasPersonalWord({"where", "is", "mykonos"}));
  struct Case {
    Words words;
    bool notWorld;
  };
  const Case cases[] = {
      {{"stock", "prices", "of", "apple"}, true},
      {{"pricy", "gold"}, false},  // "price*" wants the whole of "price"
      {{"who", "is", "up"}, true},
      {{"the", "uv", "index"}, true},
      {{"the", "index", "uv"}, false},
      {{"caf\u00E9s", "in", "rome"}, true},
      {{"who", "is", "the", "current", "pope"}, false},
      {{"who", "painted", "the", "mona", "lisa"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WorldQuestions::hasNotWorldPhrase(c.words), c.notWorld) << ::testing::PrintToString(c.words);
  }
}

}  // namespace
}  // namespace ostrin
