#include "OstrinEngine/Answers/Advice.hpp"

#include "AnswerClock.hpp"
#include "OstrinEngine/Answers/SmallTalk.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

std::vector<std::string> names(const std::vector<Advice::Resource>& resources) {
  std::vector<std::string> result;
  for (const auto& resource : resources) result.push_back(resource.name);
  return result;
}

const std::vector<std::string> swiftSet{"Swift Playgrounds", "Apple's Swift tutorials", "Xcode",
                                        "The Swift Programming Language"};

TEST(AdviceFor, TellsAdviceFromHowTosAndOtherRequests) {
  struct Case {
    const char* request;
    std::optional<Advice::Kind> kind;
    std::vector<std::string> resources;
  };
  using Kind = Advice::Kind;
  const Case cases[] = {
      {"how do i learn swift", Kind::advice, swiftSet},
      {"what's the best way to learn swiftui", Kind::advice,
       {"Swift Playgrounds", "Apple's SwiftUI tutorials", "Xcode", "The Swift Programming Language"}},
      {"is taylor swift worth it", Kind::advice, {}},
      {"tips for xcode", Kind::advice, {"Apple's Swift tutorials", "Xcode"}},
      {"best way to build an app for my shop", Kind::advice, swiftSet},
      {"how do i speed up my mac", Kind::howTo, {}},
      {"best tips for my macbook battery", Kind::howTo, {}},
      {"plan a weekend in lisbon", Kind::advice, {}},
      {"help me prepare for an interview", Kind::advice, {}},
      {"write a poem about the best beaches", std::nullopt, {}},
      {"write a packing list for a week in rome", Kind::advice, {}},
      {"what's the weather", std::nullopt, {}},
      {"swift", std::nullopt, {}},
  };
  for (const auto& c : cases) {
    const auto advice = adviceFor(c.request);
    ASSERT_EQ(advice.has_value(), c.kind.has_value()) << c.request;
    if (!advice) continue;
    EXPECT_EQ(advice->kind, *c.kind) << c.request;
    EXPECT_EQ(names(advice->resources), c.resources) << c.request;
  }
}

TEST(AdviceRequest, NamesTheResourcesAndWhatToAvoid) {
  const Advice learning = *adviceFor("how do i learn swift");
  const Date now = utc(2026, 3, 5, 12, 0);
  const auto first = adviceRequest("how do i learn swift", {}, Locale{"en_US"}, learning, now, TimeZone{"UTC"});
  EXPECT_EQ(first.purpose, "advise");
  EXPECT_EQ(first.prompt, "how do i learn swift");
  EXPECT_FALSE(first.schema);
  EXPECT_EQ(first.options, (ModelOptions{true, std::nullopt, 600}));
  EXPECT_TRUE(first.instructions.starts_with(
      "You are Ostrin, an agent on this Mac. Reply directly and naturally, like a knowledgeable friend: no greeting, "
      "no exclamation marks."));
  EXPECT_NE(first.instructions.find(
                " Where they help, recommend these by name, in this order: Swift Playgrounds, an app for Mac and iPad "
                "with interactive lessons, to start; Apple's Swift tutorials, free on developer.apple.com, which lead "
                "to a first app; Xcode, Apple's app for making apps, to build a small app of your own; The Swift "
                "Programming Language, the official guide on swift.org, to look things up. Never recommend any other "
                "website, online course, book, video channel or app by name. Speak to the person as you."),
            std::string::npos);
  EXPECT_EQ(first.instructions.find("Today is"), std::string::npos);

  const auto again = adviceRequest("how do i learn swift tomorrow", {"udemy"}, Locale{"en_GB"}, learning, now,
                                   TimeZone{"UTC"});
  EXPECT_EQ(again.purpose, "advise again");
  EXPECT_NE(again.instructions.find(" Speak to the person as you. Today is 5 March 2026. Do not mention \"udemy\" at all."),
            std::string::npos);
  const auto plain = adviceRequest("plan a weekend in lisbon", {}, Locale{"en_US"}, *adviceFor("plan a weekend in lisbon"),
                                   now, TimeZone{"UTC"});
  EXPECT_NE(plain.instructions.find(" Never recommend a website, online course, book, video channel or app by name."),
            std::string::npos);

  const auto howTo = adviceRequest("how do i speed up my mac", {"a", "b"}, Locale{"en_US"},
                                   Advice{Advice::Kind::howTo, {}}, now, TimeZone{"UTC"});
  EXPECT_EQ(howTo.purpose, "how to again");
  EXPECT_EQ(howTo.options, (ModelOptions{true, std::nullopt, 800}));
  EXPECT_TRUE(howTo.instructions.starts_with("You are Ostrin, an agent on this Mac. On this Mac you find"));
  EXPECT_TRUE(howTo.instructions.ends_with(" Do not mention \"a\" or \"b\" at all."));
}

TEST(AdviceResources, FindsNamesThatAreNeitherVettedNorAsked) {
  const auto swift = vettedResources("how do i learn swift");
  EXPECT_TRUE(adviceResources("Start with Swift Playgrounds, then Apple's Swift tutorials on developer.apple.com. "
                              "Build in Xcode and keep The Swift Programming Language at hand.",
                              "how do i learn swift", swift)
                  .empty());
  EXPECT_EQ(adviceResources("Try Udemy or Coursera for video courses.", "plan my study", {}),
            (std::vector<std::string>{"udemy", "coursera"}));
  EXPECT_TRUE(adviceResources("Reddit has a good piano community.", "is reddit good for learning piano", {}).empty());
  EXPECT_EQ(adviceResources("Look at udemy.com for courses.", "learn piano", {}),
            (std::vector<std::string>{"udemy", "udemy.com"}));
  EXPECT_EQ(adviceResources("Use apps like Things 3 and Todoist.", "best todo app", {}),
            (std::vector<std::string>{"things 3", "todoist"}));
  EXPECT_EQ(adviceResources("Read sites such as Hacking with Swift, which are free.", "learn to code", {}),
            (std::vector<std::string>{"hacking with swift"}));
}

TEST(LeadingName, KeepsCapitalisedWordsAndJoiningWordsBeforeThem) {
  EXPECT_EQ(leadingName("Things 3 and Todoist."), "Things 3");
  EXPECT_EQ(leadingName("Hacking with Swift, which"), "Hacking with Swift");
  EXPECT_EQ(leadingName("Duolingo."), "Duolingo");
  EXPECT_EQ(leadingName("Couch to 5K to start"), "Couch to 5K");
  EXPECT_EQ(leadingName("the Odin Project"), "");
}

TEST(DropSentencesNaming, CutsSentencesAndKeepsListMarkers) {
  const std::vector<std::string> udemy{"udemy"};
  EXPECT_EQ(dropSentencesNaming(udemy, "- Take a Udemy course. Then practise daily."), "- Then practise daily.");
  EXPECT_EQ(dropSentencesNaming(udemy, "1. Take a Udemy course. Then practise daily."), "1. Then practise daily.");
  EXPECT_EQ(dropSentencesNaming(udemy, "Intro\n- Udemy.\n- Practise."), "Intro\n- Practise.");
  EXPECT_EQ(dropSentencesNaming(udemy, "Use a site, e.g. Udemy, for videos. Then practise."), "Then practise.");
  EXPECT_EQ(dropSentencesNaming(udemy, "- Udemy.\n- More Udemy!"), "");
  EXPECT_EQ(splitSentences("One. Two! Three? Four e.g. five. Six"),
            (std::vector<std::string>{"One.", "Two!", "Three?", "Four e.g. five.", "Six"}));
}

TEST(JobLetterQuestion, AsksForTheDetailsALetterAboutThePersonNeeds) {
  const auto asked = [](const char* question, const char* request) {
    return FollowUp{question, request, {FollowUp::Join{"details", ": ", {}, std::nullopt}}, {}};
  };
  const char* job =
      "Sure. What's the job, and what should it say about you? A line or two on your experience and why you want it is "
      "enough.";
  EXPECT_EQ(jobLetterQuestion("write a cover letter"), asked(job, "write a cover letter"));
  EXPECT_EQ(jobLetterQuestion("  Write my cover letter for a job application please  "),
            asked(job, "Write my cover letter for a job application please"));
  EXPECT_EQ(jobLetterQuestion("write a cover letter for a senior designer role at a bank"), std::nullopt);
  EXPECT_EQ(jobLetterQuestion("write a cover letter: I am a nurse with ten years on wards"), std::nullopt);
  EXPECT_EQ(jobLetterQuestion("write a letter of resignation"),
            asked("Sure. Who is it to, and when is your last day?", "write a letter of resignation"));
  EXPECT_EQ(jobLetterQuestion("write my linkedin summary"),
            asked("Sure. What should it say about you? A line or two on what you do and what you'd like people to "
                  "know is enough.",
                  "write my linkedin summary"));
  EXPECT_EQ(jobLetterQuestion("where is my cover letter"), std::nullopt);
}

}  // namespace
}  // namespace ostrin::engine
