#include "Platform/Language/TimeZoneSetting.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ostrin::platform {
namespace {

TEST(TimeZoneSetting, FindsTheIdentifierInAZoneFilePath) {
  EXPECT_EQ(zoneIdentifierOfPath("/usr/share/zoneinfo/Europe/Zurich"), "Europe/Zurich");
  EXPECT_EQ(zoneIdentifierOfPath("../usr/share/zoneinfo/America/Argentina/Buenos_Aires"),
            "America/Argentina/Buenos_Aires");
  EXPECT_EQ(zoneIdentifierOfPath("/usr/share/zoneinfo/posix/Asia/Tokyo"), "Asia/Tokyo");
  EXPECT_EQ(zoneIdentifierOfPath("/etc/localtime"), "");
}

// Sets TZ for one test and puts the old value back.
class TZVariable {
 public:
  explicit TZVariable(const char* value) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", value, 1);
  }
  ~TZVariable() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(TimeZoneSetting, TheSessionsTZComesFirst) {
  {
    const TZVariable zone("Asia/Tokyo");
    EXPECT_EQ(currentTimeZoneIdentifier(), "Asia/Tokyo");
  }
  {
    const TZVariable zone(":/usr/share/zoneinfo/Europe/Oslo");
    EXPECT_EQ(currentTimeZoneIdentifier(), "Europe/Oslo");
  }
  {
    const TZVariable zone("");
    EXPECT_FALSE(currentTimeZoneIdentifier().empty());
  }
}

}  // namespace
}  // namespace ostrin::platform
