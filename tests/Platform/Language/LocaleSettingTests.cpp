#include "Platform/Language/LocaleSetting.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ostrin::platform {
namespace {

// Sets the locale variables for one case and puts the old values back.
class LocaleVariables {
 public:
  LocaleVariables() {
    for (const char* name : names)
      saved_.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
  }
  ~LocaleVariables() {
    for (std::size_t i = 0; i < saved_.size(); ++i) set(names[i], saved_[i]);
  }
  static void set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  static constexpr const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::vector<std::optional<std::string>> saved_;
};

TEST(LocaleSetting, FirstVariableSetWithoutCodesetOrModifier) {
  const LocaleVariables restore;
  struct Case {
    std::optional<std::string> all, messages, lang;
    std::string identifier;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, "de_CH.UTF-8", "de_CH"},
      {std::nullopt, "fr_FR.UTF-8@euro", "de_CH.UTF-8", "fr_FR"},
      {"sr_RS@latin", "fr_FR", "de_CH", "sr_RS"},
      {"", std::nullopt, "en_GB", "en_GB"},
      {std::nullopt, std::nullopt, "C.UTF-8", "en_US_POSIX"},
      {"POSIX", std::nullopt, "de_CH", "en_US_POSIX"},
      {std::nullopt, std::nullopt, std::nullopt, "en_US_POSIX"},
  };
  for (const auto& c : cases) {
    LocaleVariables::set("LC_ALL", c.all);
    LocaleVariables::set("LC_MESSAGES", c.messages);
    LocaleVariables::set("LANG", c.lang);
    EXPECT_EQ(currentLocaleIdentifier(), c.identifier) << c.identifier;
  }
}

}  // namespace
}  // namespace ostrin::platform
