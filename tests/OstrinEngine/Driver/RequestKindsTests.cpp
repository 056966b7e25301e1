#include "OstrinEngine/Driver/RequestKinds.hpp"

#include "OstrinSpec/Tools/Scope.hpp"
#include "ScriptedReaders.hpp"
#include "RequestCases.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ostrin::engine {
namespace {

using requests::Case;
using requests::expectEach;

Scope homeScope() {
  return Scope("/Users/ana", {"/Users/ana/Desktop", "/Users/ana/Documents", "/Users/ana/Downloads/"}, {},
               "/Users/ana/.holding");
}

TEST(RequestKinds, MacCommandsBeginWithAnActionAndWriteNothing) {
  expectEach(
      {
          {"please mute the sound", true},
          {"ok can you just turn on dark mode", true},
          {"Rename the screenshot", true},
          {"please write a poem about the sound", false},
          {"change the message", false},
          {"quit and write me a list", false},
          {"please ok", false},
          {"", false},
      },
      isMacCommand);
}

TEST(RequestKinds, PreparationHowToWritingAndCreativePieces) {
  expectEach(
      {
          {"can you help me prepare for my interview", true},
          {"help me study for the exam tomorrow", true},
          {"help me prepare a document for the meeting", false},
          {"help me plan notes for class", false},
          {"prepare for the exam", false},
      },
      isPreparationHelp);
  expectEach(
      {
          {"How do I change my wallpaper?", true},
          {"please tell me how can I pair headphones", true},
          {"what's the shortcut to lock the screen", true},
          {"how to bake bread", true},
          {"show me how to bake bread", false},
      },
      isHowToQuestion);
  expectEach(
      {
          {"help me write a cover letter", true},
          {"Could you write me a funny birthday message", true},
          {"write a thank-you message to go with my thank you notes", true},
          {"write a message for my notes", false},
          {"write a poem and save it to my desktop", false},
          {"write an email to Sam", false},
          {"summarize this letter", false},
      },
      isWritingRequest);
  expectEach(
      {
          {"a haiku about autumn", true},
          {"Birthday poem for my mum!", true},
          {"a poem about the leaves falling down on the ground", true},
          {"a poem about the autumn leaves falling down on the ground", false},
          {"a haiku about report.pdf", false},
          {"the story so far", false},
      },
      isShortCreativePiece);
}

TEST(RequestKinds, FileNamesAreToldByTheirWordsAndHeads) {
  const std::vector<std::string> names{"Quarterly Budget Review 2024.xlsx", "notes.txt", "Tax Return Summary.pdf",
                                       "ab cd ef.txt"};
  const std::vector<Case> cases{
      {"quarterly budget review 2024", true},
      {"Notes", true},
      {"quarterly budget review file", true},
      {"tax return summary pdf", true},
      {"tax return summary 2024", false},
      {"quarterly budget review for the boss", false},
      {"ab cd", false},
      {"a", false},
      {"tax return summary and budget review files", false},
      {"", false},
  };
  expectEach(cases, [&](std::string_view text) { return isFileName(text, names); });
  EXPECT_EQ(fileNameHeads({"tax", "return", "summary", "please"}, names),
            (std::vector<FileNameHead>{{{"tax", "return", "summary"}, 3}}));
  EXPECT_EQ(fileNameHeads({"quarterly", "budget"}, names), std::vector<FileNameHead>());
}

TEST(RequestKinds, RemovalReadingTellsRemovingFromOrganising) {
  const std::vector<std::pair<std::string, std::optional<bool>>> cases{
      {"delete the old invoices", true},
      {"ok please get rid of the logs", true},
      {"so i want to throw these away", true},
      {"put these in a folder", false},
      {"now move them to Documents", false},
      {"make a new folder for the photos and move them", false},
      {"make a new folder", std::nullopt},
      {"email the old invoices", std::nullopt},
      {"delete the wallpaper", std::nullopt},
      {"ok thanks", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [request, expected] : cases) EXPECT_EQ(removalReading(request), expected) << request;
}

TEST(RequestKinds, QuestionLikeRequestsAskRatherThanOrder) {
  expectEach(
      {
          {"tell me why the sky is blue", true},
          {"tell us a joke", true},
          {"hello", true},
          {"quantum computing explained", true},
          {"hey can you explain recursion", true},
          {"the capital of france?", true},
          {"so", true},
          {"", true},
          {"search for flights", false},
          {"hey can you search for flights", false},
          {"tell john the news", false},
          {"the capital of france", false},
      },
      isQuestionLike);
}

TEST(RequestKinds, MacDiagnosisNeedsTheMacAndATopic) {
  ScriptedReaders readers;
  readers.topics = {{"find out why my mac is so slow", MacStateQuestion::slow},
                    {"find out why my iphone is slow", MacStateQuestion::slow},
                    {"is my mac overheating and are the fans loud", MacStateQuestion::heat},
                    {"why is my mac slow when I open photos", MacStateQuestion::slow},
                    {"my mac was slow last week during the render", MacStateQuestion::slow},
                    {"my mac got slow during the long render yesterday", MacStateQuestion::slow},
                    {"something keeps my mac awake all night", MacStateQuestion::keepAwake},
                    {"mac slow", MacStateQuestion::slow},
                    {"how long has my mac been on", MacStateQuestion::uptime}};
  readers.pastHealth = {"my mac was slow last week during the render"};
  const std::vector<Case> cases{
      {"find out why my mac is so slow", true},
      {"find out why my iphone is slow", false},
      {"turn off the wifi", false},
      {"please ok", false},
      {"how much bandwidth is the network using", true},
      {"has it been running since restart on this mac?", true},
      {"the mac has been running since restart without a break", false},
      {"what did you do since restart", false},
      {"is my mac overheating and are the fans loud", true},
      {"why is my mac slow when I open photos", false},
      {"my mac was slow last week during the render", true},
      {"my mac got slow during the long render yesterday", false},
      {"something keeps my mac awake all night", true},
      {"mac slow", true},
      {"how long has my mac been on", true},
  };
  expectEach(cases, [&](std::string_view request) { return isMacDiagnosis(request, readers); });
}

TEST(RequestKinds, ClearingARootFolderAsOpposedToItsDataOrTheGivenPhrases) {
  const Scope scope = homeScope();
  const std::vector<std::string> subjects{"old downloads", "caches"};
  expectEach(
      {
          {"delete everything in my downloads", true},
          {"empty the desktop", true},
          {"clean up old downloads and the desktop", true},
          {"clean up old downloads", false},
          {"clear the downloads cache", false},
          {"what is in my downloads", false},
          {"how do I delete my downloads?", false},
          {"delete the report in documents", true},
      },
      [&](std::string_view request) { return clearsRootFolder(request, scope, subjects); });
}

TEST(RequestKinds, PointingAtTheFilesOfThisMac) {
  const Scope scope = homeScope();
  const std::vector<std::string> names{"report.pdf", "Quarterly Budget Review 2024.xlsx", "Go.md"};
  expectEach(
      {
          {"summarize the report in the Documents", true},
          {"what is new on my desktop", true},
          {"what is the history of downloads app", false},
          {"who wrote the desktop publishing book", false},
          {"what does report.pdf say about sales", true},
          {"what does the quarterly budget review say", true},
          {"what are my files about", true},
          {"what are my", false},
          {"what is in our shared folder", true},
          {"our shared team drive folder", false},
          {"is our folder shared", true},
          {"my pdf reader keeps crashing", false},
          {"what is in my photos app", false},
          {"let's go to the moon", false},
      },
      [&](std::string_view request) { return pointsAtFiles(request, scope, names); });
}

TEST(RequestKinds, WebQuestionsAreAboutTheWorldNotThePersonOrTheMac) {
  ScriptedReaders readers;
  readers.sources = {{"who invented the telephone", {WebSource::facts, WebSource::openWeb}},
                     {"how do I learn piano", {WebSource::facts}},
                     {"what is the best way to cook rice", {WebSource::facts}},
                     {"explain photosynthesis", {WebSource::facts}},
                     {"how do plants grow", {WebSource::facts}},
                     {"is it raining in paris", {WebSource::weather, WebSource::openWeb}},
                     {"where is a good pharmacy", {WebSource::places}},
                     {"what is a black hole", {}}};
  readers.now = {"what are the latest phone prices"};
  readers.webMentions = {"what does wikipedia say about cats"};
  readers.addresses = {{"what is on example.com", {"example.com"}}};
  readers.notUnderstoodRequests = {"quantum physics explained"};
  const std::vector<Case> cases{
      {"who invented the telephone", true},
      {"how do I learn piano", true},
      {"what is the best way to cook rice", true},
      {"explain photosynthesis", false},
      {"is it raining in paris", false},
      {"where is a good pharmacy", false},
      {"what is a black hole", false},
      {"how do plants grow", false},
      {"why is the sky blue", true},
      {"what is my ip address", false},
      {"search for flights", false},
      {"what are the latest phone prices", false},
      {"what does wikipedia say about cats", false},
      {"what is on example.com", false},
      {"what's a good pdf editor", false},
      {"quantum physics explained", false},
  };
  expectEach(cases, [&](std::string_view request) { return isWebQuestion(request, readers); });
}

TEST(RequestKinds, StorageQuestionsNameTheDiskAndItsUse) {
  ScriptedReaders readers;
  readers.diskActivity = {"show disk usage for reading and writing"};
  const std::vector<Case> cases{
      {"how is my storage used", true},
      {"show disk usage", true},
      {"free up space on my disk", true},
      {"Clean my drive", false},
      {"clear some space on the drive", true},
      {"how much memory is used", false},
      {"free up some room", false},
      {"what is using my disk", false},
      {"how much disk space does my battery use", false},
      {"show disk usage for reading and writing", false},
  };
  expectEach(cases, [&](std::string_view request) { return isStorageQuestion(request, readers); });
}

TEST(RequestKinds, EverythingAndMyKindsOfFiles) {
  expectEach(
      {
          {"delete everything", true},
          {"remove all my files", true},
          {"clear out my stuff", true},
          {"remove the files", false},
          {"remove all of it", false},
      },
      namesEverything);
  expectEach(
      {
          {"delete my old photos", true},
          {"where are my pdfs", true},
          {"sort my old screenshots", true},
          {"sort my very big old videos", false},
          {"delete the photos", false},
          {"photos of my dog", false},
      },
      namesMyFileKind);
}

TEST(RequestKinds, StorageOfAnotherDeviceIsToldFromThisMac) {
  expectEach(
      {
          {"my iphone storage is almost full", true},
          {"free up space on my iphone", true},
          {"how do I free icloud storage", true},
          {"my sister's ipad is out of space", true},
          {"what is taking the storage of my phone", true},
          {"clean up my dropbox", true},
          {"my work iphone keeps getting full", true},
          {"the sd card is nearly out", true},
          {"delete my iphone backups", false},
          {"delete iphone simulator files", false},
          {"my mac and my iphone are full", false},
          {"my macbook is full of iphone photos", false},
          {"dropbox crashes on launch", false},
          {"my iphone is great", false},
      },
      isOtherDeviceStorage);
}

}  // namespace
}  // namespace ostrin::engine
