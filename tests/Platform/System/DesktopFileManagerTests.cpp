#include "Platform/System/DesktopFileManager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ostrin::platform {
namespace {

TEST(DesktopFileManager, FileURLsEncodeEveryByteButThePlainOnes) {
  struct Case {
    std::string path;
    std::string url;
  };
  const Case cases[] = {
      {"/home/ana/notes.txt", "file:///home/ana/notes.txt"},
      {"/home/ana/My File #1?.pdf", "file:///home/ana/My%20File%20%231%3F.pdf"},
      {"/home/ana/caf\xC3\xA9/100%", "file:///home/ana/caf%C3%A9/100%25"},
  };
  for (const auto& c : cases) EXPECT_EQ(fileURL(c.path), c.url);
}

// Restores an environment variable when the test ends.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DesktopFileManager, WithoutASessionBusNothingIsShown) {
  const ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ostrin-test-bus");
  EXPECT_FALSE(showItemsInFileManager({"/tmp"}));
}

}  // namespace
}  // namespace ostrin::platform
