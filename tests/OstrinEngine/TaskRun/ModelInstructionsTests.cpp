#include "OstrinEngine/Kernel/Abilities.hpp"
#include "OstrinEngine/Answers/AnswerCleaning.hpp"
#include "OstrinEngine/TaskRun/ModelInstructions.hpp"
#include "OstrinSpec/Network/FactResult.hpp"
#include "OstrinSpec/Model/ModelError.hpp"
#include "OstrinSpec/Decisions/Question.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"
#include "OstrinSpec/Language/Writing.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

TEST(ChatInstructions, TellTheDateOnlyWhenTheRequestSpeaksOfDays) {
  const std::pair<const char*, bool> cases[] = {
      {"what day is it", true},          {"how old is the universe", true}, {"in the coming weeks?", true},
      {"write a poem about the sea", false}, {"Currently who leads?", true}, {"a dated idea", false},
  };
  for (const auto& [request, toldDate] : cases) {
    const ModelRequest asked = chatInstructions(request, "Monday, 2 March 2026", Writing::american());
    EXPECT_EQ(asked.instructions.find(" Today is Monday, 2 March 2026.") != std::string::npos, toldDate) << request;
    EXPECT_TRUE(asked.instructions.ends_with(Writing::american().instructions()));
    EXPECT_EQ(asked.prompt, request);
    EXPECT_EQ(asked.purpose, "answer");
    EXPECT_EQ(asked.options, (ModelOptions{false, std::nullopt, 800}));
    EXPECT_FALSE(asked.schema);
  }
}

TEST(ExplainQuestions, AreHowSomethingWorksOrAThingExplained) {
  const std::pair<const char*, bool> cases[] = {
      {"Could you explain how a heat pump works?", true},
      {"how does a heat pump work", true},
      {"could you explain to me how a lock works", true},
      {"Photosynthesis explained", true},
      {"  How do tides function!\nsecond line", true},
      {"how do I make tea", false},
      {"explained", false},
      {"explain this file", false},
  };
  for (const auto& [request, explains] : cases) EXPECT_EQ(isExplainQuestion(request), explains) << request;
}

TEST(ExplainInstructions, AreTwoParagraphsThenTheWritingSentences) {
  const ModelRequest asked = explainInstructions("how does a lock work", Writing::british());
  EXPECT_TRUE(asked.instructions.starts_with("You are Ostrin, an agent on this Mac. Explain how the thing asked"));
  EXPECT_NE(asked.instructions.find("No lists, no headings, no greeting.\n\nFor example, asked how a microwave"),
            std::string::npos);
  EXPECT_TRUE(asked.instructions.ends_with("the metal mesh in the door keeps the waves inside." +
                                           Writing::british().instructions()));
  EXPECT_EQ(asked.purpose, "explain");
  EXPECT_EQ(asked.options, (ModelOptions{true, std::nullopt, 300}));
}

TEST(DropUnaskedFigures, DropsSentencesWithFiguresTheRequestDidNotGive) {
  const char* fiveSentences =
      "A heat pump moves heat. It runs water at 60 \u00B0C through pipes. The compressor squeezes the gas.\n"
      "It draws 12 volts. The fan blows air over the coil.";
  struct Case {
    const char* answer;
    const char* request;
    const char* expected;
  };
  const Case cases[] = {
      {fiveSentences, "how does a heat pump work",
       "A heat pump moves heat. The compressor squeezes the gas. The fan blows air over the coil."},
      {"Water boils at 100 degrees. Salt raises it by 2.", "why does water boil at 100", "Water boils at 100 degrees."},
      {"It is 40% faster. It uses 3 parts.", "how does it work", "It is 40% faster. It uses 3 parts."},
      {"It spins. Nothing else.", "how does it work", "It spins. Nothing else."},
  };
  for (const auto& c : cases) EXPECT_EQ(dropUnaskedFigures(c.answer, c.request), c.expected) << c.answer;
}

TEST(RequestSorter, ListsTheOptionsAndOffersExactlyTheirNames) {
  const ChoiceQuestion question{"intent", "Which kind of request is it?",
                                {{"files", "about files"}, {"chat", "small talk"}}};
  const ModelRequest asked = requestSorterInstructions(question, "tidy my desktop");
  EXPECT_EQ(asked.purpose, "route");
  EXPECT_EQ(asked.instructions,
            "You sort requests made to an agent on a Mac. Which kind of request is it? Answer with exactly one option.");
  EXPECT_EQ(asked.prompt, "Options:\nfiles: about files\nchat: small talk\n\nRequest: tidy my desktop");
  EXPECT_EQ(asked.schema, Schema::object("Routing", {{"intent", "The one option that fits the request",
                                                      Schema::choice({"files", "chat"}), false}}));
  EXPECT_EQ(asked.options, (ModelOptions{true, std::nullopt, 60}));
}

TEST(WikipediaAnswer, SharesTheBudgetAmongArticlesWithinItsBounds) {
  const std::string long1500(1500, 'x');
  const FactResult article{"Tide", "Rise and fall of the sea", long1500, "https://en.wikipedia.org/wiki/Tide",
                           "Wikipedia", std::nullopt};
  struct Case {
    std::size_t articles;
    std::int64_t budget;
    std::size_t kept;
  };
  const Case cases[] = {{3, 3000, 1000}, {10, 3000, 600}, {1, 3000, 1400}, {2, 2800, 1400}};
  for (const auto& c : cases) {
    const ModelRequest asked = wikipediaAnswerInstructions(
        "when is high tide", std::vector<FactResult>(c.articles, article), "2 March 2026", c.budget,
        Writing::american());
    const std::string expectedBlock =
        "Article 1: Tide (Rise and fall of the sea)\n" + std::string(c.kept, 'x') + " \u2026(cut)";
    EXPECT_TRUE(asked.prompt.starts_with("Today is 2 March 2026.\n\nQuestion: when is high tide\n\n" + expectedBlock))
        << c.articles;
  }
}

TEST(WikipediaAnswer, OffersArticleNumbersThenNoneEvenWithoutArticles) {
  const ModelRequest none = wikipediaAnswerInstructions("q", {}, "today", 3000, Writing::american());
  EXPECT_EQ(none.prompt, "Today is today.\n\nQuestion: q\n\n");
  const auto* object = none.schema->as<Schema::Object>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->name, "Answer");
  EXPECT_EQ(object->fields.at(0).schema, Schema::choice({"none"}));
  EXPECT_EQ(object->fields.at(1).schema, Schema::string());
  const ModelRequest two =
      wikipediaAnswerInstructions("q", {FactResult{"A", "", "a", "", "", std::nullopt},
                                        FactResult{"B", "", "", "", "", std::nullopt}},
                                  "today", 3000, Writing::american());
  EXPECT_EQ(two.schema->as<Schema::Object>()->fields.at(0).schema, Schema::choice({"1", "2", "none"}));
  EXPECT_TRUE(two.prompt.ends_with("Article 1: A\na\n\nArticle 2: B\n"));
  EXPECT_EQ(two.purpose, "answer from articles");
  EXPECT_EQ(two.options, (ModelOptions{true, std::nullopt, 160}));
}

TEST(ArticleBlock, CutsOnlyTextsLongerThanTheLimitAndFallsBackToTheDescription) {
  const FactResult article{"Tide", "Sea level", "", "", "", std::nullopt};
  EXPECT_EQ(articleBlock(0, article, 9), "Article 1: Tide (Sea level)\nSea level");
  EXPECT_EQ(articleBlock(1, article, 3), "Article 2: Tide (Sea level)\nSea \u2026(cut)");
  EXPECT_EQ(articleBlock(0, article, 0), "Article 1: Tide (Sea level)\n \u2026(cut)");
}

TEST(ModelErrorText, GivesOneSentencePerKind) {
  const std::pair<ModelError, const char*> cases[] = {
      {ModelError::unavailable("Start the model server."),
       "The on-device model is not available: Start the model server."},
      {ModelError::unavailable(""), "The on-device model is not available: "},
      {ModelError::contextExceeded(4096, 5000), "That was more text than the on-device model can take in at once."},
      {ModelError::refused("no"), "The on-device model declined this request."},
      {ModelError::guardrail("no"), "The on-device model declined this request."},
      {ModelError::malformed("x"), "The on-device model returned something unusable."},
      {ModelError::other("x"), "The on-device model returned something unusable."},
      {ModelError::truncated(200), "The on-device model's answer was cut off before it was finished."},
      {ModelError::rateLimited(), "The on-device model is busy. Try again in a moment."},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(modelErrorText(error), text);
}

TEST(AnswerCleaning, PiecesJoinBackToTheText) {
  const char* texts[] = {"Version 2.5 is out. Next!", "One.\nTwo?  Three", "", "Ends here.  ", "a.b. c"};
  for (const char* text : texts) {
    std::string joined;
    for (const auto& piece : sentencePieces(text)) joined += piece;
    EXPECT_EQ(joined, text);
  }
  EXPECT_EQ(sentencePieces("Version 2.5 is out. Next!"), (std::vector<std::string>{"Version 2.5 is out. ", "Next!"}));
  EXPECT_EQ(sentencePieces("One.\nTwo?  Three"), (std::vector<std::string>{"One.", "\n", "Two?  ", "Three"}));
}

TEST(AnswerCleaning, DropsFillerSentences) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"The tide turns twice a day, and that is how it works. I hope this helps!",
       "The tide turns twice a day, and that is how it works."},
      {"**Note:** this is a draft.\nDear Anna, thanks.", "Dear Anna, thanks."},
      {"Note: this is a draft.", ""},
      {"Dear Sam.  Feel free to adjust the tone.  ", "Dear Sam."},
      {"This letter is tailored to the role. It is short.", "It is short."},
      {"I don\u2019t have more information about that.", ""},
      {"Plain answer.  Kept as it was.  ", "Plain answer.  Kept as it was.  "},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanAnswerBlock(c.text), c.expected) << c.text;
  EXPECT_EQ(cleanAnswer("First paragraph.\n\nI hope this helps!\n\nLast one. As an AI, I cannot feel."),
            "First paragraph.\n\nLast one.");
}

ToolSpec domainSpec(const char* domain, RiskTier tier, std::set<Effect> effects = {Effect::reads}) {
  return ToolSpec("tool", domain, "A tool.", std::nullopt, {}, std::move(effects), tier, Provenance::personal, false);
}

TEST(Abilities, SentenceNamesWhatTheToolsCanDo) {
  struct Case {
    std::vector<ToolSpec> tools;
    const char* sentence;
  };
  const Case cases[] = {
      {{}, "Ostrin can answer questions."},
      {{domainSpec("files", RiskTier::read)}, "Ostrin can find, read and organize files and answer questions."},
      {{domainSpec("storage", RiskTier::forbidden), domainSpec("web", RiskTier::read)},
       "Ostrin can search the web and answer questions."},
      {{domainSpec("apps", RiskTier::read), domainSpec("apps", RiskTier::reversibleWrite, {Effect::controls}),
        domainSpec("storage", RiskTier::read), domainSpec("storage", RiskTier::destructive),
        domainSpec("system", RiskTier::read), domainSpec("calendar", RiskTier::read)},
       "Ostrin can open and quit apps, check this Mac, show what is using disk space and free what is safe to free, "
       "write events for Calendar to add and answer questions."},
      {{domainSpec("apps", RiskTier::read), domainSpec("storage", RiskTier::read)},
       "Ostrin can see which apps are open, show what is using disk space and answer questions."},
  };
  for (const auto& c : cases) EXPECT_EQ(capabilitySentence(c.tools), c.sentence);
}

TEST(Abilities, RefusalsAndAreasWithTheCapabilitySentence) {
  const std::vector<ToolSpec> tools{domainSpec("files", RiskTier::read)};
  const std::string can = "Ostrin can find, read and organize files and answer questions.";
  EXPECT_EQ(cannotDoText("communicate", tools), "Ostrin doesn't send email or messages. " + can);
  EXPECT_EQ(cannotDoText("recall_memory", tools), "Ostrin doesn't remember past conversations. " + can);
  EXPECT_EQ(cannotDoText("play_music", tools), "Ostrin can't do that. " + can);
  EXPECT_EQ(notSetUpText("web", tools), "Ostrin is not using the internet in this copy, so nothing was looked up. " + can);
  EXPECT_EQ(notSetUpText("mail", tools), cannotDoText("communicate", tools));
  EXPECT_EQ(notSetUpText("system", tools), "This Mac is not set up in this copy of Ostrin yet. " + can);
  EXPECT_EQ(areaTitle("photo library"), "Photo Library");
  EXPECT_EQ(areaTitle("index"), "Your work");
  EXPECT_EQ(riskLevelLabels()[2], "Changes existing things");
}

}  // namespace
}  // namespace ostrin::engine
