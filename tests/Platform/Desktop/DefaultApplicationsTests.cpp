#include "Platform/Desktop/DefaultApplications.hpp"
#include "Platform/Files/FileText.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

const std::vector<std::string> browserTypes{"x-scheme-handler/http", "x-scheme-handler/https"};

TEST(DefaultApplications, ReplacesOnlyTheTypesOfTheDefaultGroup) {
  const std::string before =
      "[Added Associations]\nx-scheme-handler/http=chromium.desktop;\n\n[Default Applications]\n"
      "text/plain=org.gnome.TextEditor.desktop;\nx-scheme-handler/https=chromium.desktop;\n";
  EXPECT_EQ(withDefaultApplication(before, browserTypes, "firefox-esr.desktop"),
            "[Added Associations]\nx-scheme-handler/http=chromium.desktop;\n\n[Default Applications]\n"
            "x-scheme-handler/http=firefox-esr.desktop;\nx-scheme-handler/https=firefox-esr.desktop;\n"
            "text/plain=org.gnome.TextEditor.desktop;\n");
  EXPECT_EQ(withDefaultApplication("", browserTypes, "firefox-esr.desktop"),
            "[Default Applications]\nx-scheme-handler/http=firefox-esr.desktop;\n"
            "x-scheme-handler/https=firefox-esr.desktop;\n");
}

TEST(DefaultApplications, WritesTheFileWhole) {
  TemporaryFolder config;
  const std::string file = config.path() + "/mimeapps.list";
  ASSERT_TRUE(writeDefaultApplication(file, browserTypes, "firefox-esr.desktop"));
  ASSERT_TRUE(writeDefaultApplication(file, browserTypes, "chromium.desktop"));
  EXPECT_EQ(fileText(file), "[Default Applications]\nx-scheme-handler/http=chromium.desktop;\n"
                            "x-scheme-handler/https=chromium.desktop;\n");
}

}  // namespace
}  // namespace ostrin::platform
