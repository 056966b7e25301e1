#include "DriverHarness.hpp"

#include "OstrinEngine/Judgement/FileRequest.hpp"
#include "OstrinTools/Finding/FileSelector.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace ostrin::engine {
namespace {

std::optional<std::string> intentOfRequest(const std::string& request, bool withSelector = true) {
  DriverHarness run({}, request);
  for (const char* name : {"Downloads/report.pdf", "Downloads/Tax 2024.pdf", "Desktop/Screenshot 1.png"}) {
    std::ofstream(run.home.path() + "/" + name) << "x";
  }
  if (withSelector) run.parts.files = std::make_shared<tools::FileSelector>(tools::FileSelector::standard());
  const auto intent = planFromReading(run.driver());
  EXPECT_TRUE(run.events().empty()) << request;
  return intent;
}

TEST(FileRequestIntent, GivesTheLabelOfTheLastTaskOfARequestReadWhole) {
  struct IntentCase {
    std::string request;
    std::optional<std::string> intent;
  };
  const IntentCase cases[] = {
      {"move the PDFs in Downloads to Documents", "organize_files"},
      {"Move the PDFs in  Downloads to documents", "organize_files"},
      {"find the PDFs in Downloads", "find_files"},
      {"move the PDFs in Downloads to Documents and then find the screenshots on my Desktop", "find_files"},
      {"trash the screenshots on my Desktop", "organize_files"},
      {"make a folder called Taxes in Documents", std::nullopt},
      {"write a poem about the sea", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(intentOfRequest(c.request), c.intent) << c.request;
}

TEST(FileRequestIntent, GivesNothingWithoutAFileSelector) {
  EXPECT_EQ(intentOfRequest("move the PDFs in Downloads to Documents", false), std::nullopt);
}

}  // namespace
}  // namespace ostrin::engine
