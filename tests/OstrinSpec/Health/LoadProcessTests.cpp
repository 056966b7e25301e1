#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Health/LoadProcess.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

LoadProcess dropbox() {
  LoadProcess p;
  p.pid = 412;
  p.started = 1000;
  p.name = "Dropbox";
  p.command = "/Applications/Dropbox.app/Contents/MacOS/Dropbox -autostart";
  p.path = "/Applications/Dropbox.app/Contents/MacOS/Dropbox";
  p.isMine = true;
  p.cpuPercent = 42.5;
  p.memoryBytes = 734003200;
  return p;
}

TEST(LoadProcess, AProcessWithoutOptionalFiguresHasNineKeys) {
  const char* text = R"({"pid":412,"started":1000,"name":"Dropbox",)"
                     R"("command":"/Applications/Dropbox.app/Contents/MacOS/Dropbox -autostart",)"
                     R"("path":"/Applications/Dropbox.app/Contents/MacOS/Dropbox","isMine":true,"cpuPercent":42.5,)"
                     R"("memoryBytes":734003200,"isBackground":false})";
  EXPECT_EQ(encodedText(dropbox()), text);
  EXPECT_EQ(decodedFromText<LoadProcess>(text), dropbox());
}

TEST(LoadProcess, AWholeProcessHasItsJSONFormAndReadsBackEqual) {
  LoadProcess p = dropbox();
  p.app = "/Applications/Dropbox.app";
  p.energyWatts = 1.25;
  p.isBackground = true;
  p.parent = 1;
  p.isLaunchdJob = false;
  p.cpuSeconds = 30;
  p.age = 600;
  const char* text =
      R"({"pid":412,"started":1000,"name":"Dropbox",)"
      R"("command":"/Applications/Dropbox.app/Contents/MacOS/Dropbox -autostart",)"
      R"("path":"/Applications/Dropbox.app/Contents/MacOS/Dropbox","app":"/Applications/Dropbox.app","isMine":true,)"
      R"("cpuPercent":42.5,"memoryBytes":734003200,"energyWatts":1.25,"isBackground":true,"parent":1,)"
      R"("isLaunchdJob":false,"cpuSeconds":30,"age":600})";
  EXPECT_EQ(encodedText(p), text);
  EXPECT_EQ(decodedFromText<LoadProcess>(text), p);
}

TEST(LoadProcess, AStartTimeIsNeverReadBackChanged) {
  struct Case {
    std::uint64_t started;
    const char* written;
  };
  const Case cases[] = {
      {0, "0"},
      {9007199254740991ULL, "9007199254740991"},
      {9007199254740992ULL, R"("9007199254740992")"},
      {9007199254740993ULL, R"("9007199254740993")"},
      {18446744073709551615ULL, R"("18446744073709551615")"},
  };
  for (const auto& c : cases) {
    LoadProcess p = dropbox();
    p.started = c.started;
    const std::string text = encodedText(p);
    EXPECT_NE(text.find(std::string(R"("started":)") + c.written + ","), std::string::npos) << text;
    EXPECT_EQ(decodedFromText<LoadProcess>(text).started, c.started) << text;
  }
  // Written as a number beyond what a double holds exactly, the start time is refused rather than rounded.
  const std::string head = R"({"pid":412,"started":)";
  const std::string tail =
      R"(,"name":"a","command":"a","path":"/a","isMine":true,"cpuPercent":0,"memoryBytes":0,"isBackground":false})";
  const char* refused[] = {"9007199254740993",
                           "9007199254740992",
                           "18446744073709551615",
                           "-1",
                           "1.5",
                           R"("")",
                           R"("-1")",
                           R"("+1")",
                           R"(" 1")",
                           R"("1e3")",
                           R"("18446744073709551616")",
                           R"("0x10")",
                           "null"};
  for (const char* started : refused) {
    EXPECT_THROW(decodedFromText<LoadProcess>(head + started + tail), CodingError) << started;
  }
  EXPECT_EQ(decodedFromText<LoadProcess>(head + R"("700")" + tail).started, 700U);
}

TEST(LoadProcess, ReadingRefusesMissingKeysAndIdsBeyondThirtyTwoBits) {
  const JSONValue full = JSONValue::parse(encodedText(dropbox()));
  for (const char* key :
       {"pid", "started", "name", "command", "path", "isMine", "cpuPercent", "memoryBytes", "isBackground"}) {
    JSONValue::Object members = *full.objectValue();
    members.erase(key);
    EXPECT_THROW(decoded<LoadProcess>(JSONValue(members)), CodingError) << key;
  }
  const std::pair<const char*, JSONValue> wrong[] = {
      {"pid", 2147483648.0}, {"parent", -2147483649.0}, {"isLaunchdJob", "yes"}, {"memoryBytes", -5}};
  for (const auto& [key, value] : wrong) {
    JSONValue::Object members = *full.objectValue();
    members.insert_or_assign(key, value);
    EXPECT_THROW(decoded<LoadProcess>(JSONValue(members)), CodingError) << key;
  }
  JSONValue::Object nulls = *full.objectValue();
  for (const char* key : {"app", "energyWatts", "parent", "isLaunchdJob", "cpuSeconds", "age"}) nulls[key] = nullptr;
  EXPECT_EQ(decoded<LoadProcess>(JSONValue(nulls)), dropbox());
}

TEST(LoadProcess, ProcessesCompareAndHashByEveryField) {
  LoadProcess later = dropbox();
  later.started = 1001;
  LoadProcess background = dropbox();
  background.isBackground = true;
  LoadProcess unknownJob = dropbox();
  unknownJob.isLaunchdJob = false;
  const std::unordered_set<LoadProcess> processes{dropbox(), later, background, unknownJob, dropbox()};
  EXPECT_EQ(processes.size(), 4U);
}

}  // namespace
}  // namespace ostrin
