#include "OstrinEngine/Driver/Continuing.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

std::optional<std::string> back(std::string_view reply, const TurnContext& previous) {
  const std::string core = Continuing::replyCore(reply);
  const bool asks = std::string_view(reply).ends_with('?');
  return Continuing::referenceBack(core, lowercased(core), previous, asks);
}

TurnContext filesShown() {
  TurnContext context;
  context.request = "show my recent files";
  context.files = {"/h/a.pdf", "/h/b.jpg", "/h/c.pdf"};
  return context;
}

TEST(ReferenceBack, AddsTheFilesShownAsFurtherLines) {
  const TurnContext shown = filesShown();
  struct Case {
    const char* reply;
    std::optional<std::string> request;
  };
  const Case cases[] = {
      {"delete them", "delete them\n/h/a.pdf\n/h/b.jpg\n/h/c.pdf"},
      {"open the second one", "open it\n/h/b.jpg"},
      {"rename the last one to Old", "rename it to Old\n/h/c.pdf"},
      {"delete the pdfs", "delete the pdfs\n/h/a.pdf\n/h/c.pdf"},
      {"to Desktop", "move them to Desktop\n/h/a.pdf\n/h/b.jpg\n/h/c.pdf"},
      {"the first one into Documents/Work", "move it into Documents/Work\n/h/a.pdf"},
      {"Downloads/Old", "move them into Downloads/Old\n/h/a.pdf\n/h/b.jpg\n/h/c.pdf"},
      {"--> Documents", "move them to Documents\n/h/a.pdf\n/h/b.jpg\n/h/c.pdf"},
      {"-> Documents", "move them to Documents\n/h/a.pdf\n/h/b.jpg\n/h/c.pdf"},
      {"all into a new folder called Trip", "move them into a new folder called Trip\n/h/a.pdf\n/h/b.jpg\n/h/c.pdf"},
      {"the fifth into Desktop", std::nullopt},
      {"make it my wallpaper", "make it my wallpaper\n/h/b.jpg"},
      {"use the third one as my background", std::nullopt},
      {"tidy my desktop", std::nullopt},
      {"put them all in one place", "put them all in one place\n/h/a.pdf\n/h/b.jpg\n/h/c.pdf"},
      {"what time is it in Tokyo", std::nullopt},
      {"15% of 80", std::nullopt},
      {"tell me a joke", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(back(c.reply, shown), c.request) << c.reply;
}

TEST(ReferenceBack, PutsTheLastAppListedForAPointer) {
  TurnContext apps;
  apps.request = "what apps are open";
  apps.apps = {"Safari", "Notes"};
  EXPECT_EQ(back("quit it", apps), "quit Notes");
  EXPECT_EQ(back("please close that app", apps), "please close Notes");
  EXPECT_EQ(back("quit Safari", apps), std::nullopt);
  EXPECT_EQ(back("now hide the app", apps), "now hide Notes");
}

TEST(ReferenceBack, FillsTheRememberedFrame) {
  TurnContext weather;
  weather.request = "weather in Paris";
  weather.subject = "Paris";
  weather.frame = "weather in {}";
  EXPECT_EQ(back("what about Lyon", weather), "weather in Lyon");
  EXPECT_EQ(back("and in Lyon", weather), "weather in Lyon");
  EXPECT_EQ(back("Lyon?", weather), "weather in Lyon");
  EXPECT_EQ(back("why?", weather), std::nullopt);
  EXPECT_EQ(back("report.pdf?", weather), std::nullopt);
  EXPECT_EQ(back("Lyon", weather), std::nullopt);

  TurnContext places;
  places.subject = "the station in Paris";
  places.frame = "restaurants near {}";
  EXPECT_EQ(back("what about the museum", places), "restaurants near the museum in Paris");
  EXPECT_EQ(back("what about cafes near the Louvre", places), "restaurants near cafes near the Louvre");
}

TEST(ReferenceBack, PutsTheSubjectForAPersonPointer) {
  TurnContext person;
  person.subject = "Odile Brack";
  person.frame = "who is {}";
  EXPECT_EQ(back("age", person), "how old is Odile Brack");
  EXPECT_EQ(back("net worth", person), "what is Odile Brack's net worth");
  EXPECT_EQ(back("when was she born", person), "when was Odile Brack born");
  EXPECT_EQ(back("what was her job", person), "what was Odile Brack's job");
  EXPECT_EQ(back("who did she work with", person), "who did Odile Brack work with");
  EXPECT_EQ(back("and who was his wife", person), "who was Odile Brack's wife");
  EXPECT_EQ(back("is it raining", TurnContext{}), std::nullopt);
}

TEST(ReferenceBack, ActsOnThePhotosShown) {
  TurnContext photos;
  photos.photos = {"ID-1", "ID-2"};
  EXPECT_EQ(back("make an album of them", photos), "make an album of them\nID-1\nID-2");
  EXPECT_EQ(back("share", photos), "share\nID-1\nID-2");
  EXPECT_EQ(back("show photos from my trip", photos), std::nullopt);
}

TEST(SubjectAndFrame, RemembersWhatATurnWasAbout) {
  using SubjectAndFrame = Continuing::SubjectAndFrame;
  EXPECT_EQ(Continuing::subjectAndFrame("how much disk space is left?", "mac_status", {}),
            (SubjectAndFrame{"my disk space", std::nullopt}));
  EXPECT_EQ(Continuing::subjectAndFrame("weather in Paris", "weather", {WebSource::weather}),
            (SubjectAndFrame{"Paris", "weather in {}"}));
  EXPECT_EQ(Continuing::subjectAndFrame("restaurants near the station in Paris", "places", {WebSource::places}),
            (SubjectAndFrame{"the station in Paris", "restaurants near {}"}));
  EXPECT_EQ(Continuing::subjectAndFrame("weather in Paris", "weather", {WebSource::facts, WebSource::weather}),
            std::nullopt);
  EXPECT_EQ(Continuing::subjectAndFrame("cafes in one two three four five six seven eight nine", "places",
                                        {WebSource::places}),
            std::nullopt);
}

TEST(FileKinds, ReadKindsAndMatchPaths) {
  EXPECT_EQ(Continuing::kindNamed({"delete", "the", "pdfs"}), "pdf");
  EXPECT_EQ(Continuing::kindNamed({"open", "it"}), std::nullopt);
  EXPECT_TRUE(Continuing::fileMatchesKind("screenshot", "/h/Desktop/Screenshot 2026-01-02 at 10.00.png"));
  EXPECT_FALSE(Continuing::fileMatchesKind("screenshot", "/h/Desktop/screenshot.png"));
  EXPECT_TRUE(Continuing::fileMatchesKind("photo", "/h/IMG.JPEG"));
  EXPECT_FALSE(Continuing::fileMatchesKind("photo", "/h/IMG.bmp"));
  EXPECT_FALSE(Continuing::fileMatchesKind("nothing", "/h/a.pdf"));
  EXPECT_EQ(Continuing::filesOfKind({"/h/a.PDF", "/h/b.txt", "/h/c.pdf"}, "pdf"),
            (std::vector<std::string>{"/h/a.PDF", "/h/c.pdf"}));
  EXPECT_TRUE(Continuing::namesFile("open report.pdf"));
  EXPECT_TRUE(Continuing::namesFile("the invoices"));
  EXPECT_FALSE(Continuing::namesFile("open it"));
}

}  // namespace
}  // namespace ostrin::engine
