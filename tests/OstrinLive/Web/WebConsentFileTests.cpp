#include "OstrinLive/Web/WebConsentFile.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

namespace ostrin::live {
namespace {

using platform::contentsOf;
using platform::TemporaryFolder;
using platform::writeFileAt;

TEST(WebConsentFile, ReadsOnlyTheExactWordsAndAsksOtherwise) {
  const TemporaryFolder folder;
  const std::string file = folder / "web-access";
  const std::vector<std::pair<std::string, WebAccess>> cases{
      {"allowed", WebAccess::allowed}, {"  \n allowed \n\n", WebAccess::allowed}, {"off\n", WebAccess::off},
      {"Allowed\n", WebAccess::ask},   {"yes\n", WebAccess::ask},                {"ask\n", WebAccess::ask},
      {"", WebAccess::ask},            {"\xff\xfe" "allowed", WebAccess::ask},
  };
  for (const auto& [text, access] : cases) {
    writeFileAt(file, text);
    EXPECT_EQ(WebConsentFile(file).access(), access) << text;
  }
  EXPECT_EQ(WebConsentFile(folder / "missing").access(), WebAccess::ask);
}

TEST(WebConsentFile, WritesTheWordAndRemovesTheFileForAsk) {
  const TemporaryFolder folder;
  const std::string file = folder / "support/new/web-access";
  WebConsentFile consent(file);
  consent.setAccess(WebAccess::ask);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(consent.access(), WebAccess::ask);
  consent.setAccess(WebAccess::allowed);
  consent.setAccess(WebAccess::off);
  EXPECT_EQ(contentsOf(file), "off\n");
  EXPECT_EQ(WebConsentFile(file).access(), WebAccess::off);
  consent.setAccess(WebAccess::ask);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace ostrin::live
