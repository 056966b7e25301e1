#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Health/LoadBalanced.hpp"
#include "ByteSizes.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {


LoadBalanced balanced() {
  return {{0.92, 0.71, 14 * GiB, 16 * GiB, VitalsSnapshot::Pressure::warning},
          {0.35, 0.4, 11 * GiB, 16 * GiB, VitalsSnapshot::Pressure::normal},
          {{"Dropbox", 3, 85.5, "/Applications/Dropbox.app", "/Applications/Dropbox.app/Contents/MacOS/Dropbox"},
           {"mds_stores", 1, 40, std::nullopt, "/System/Library/mds_stores"}},
          {{"Keynote", "/Applications/Keynote.app", 2 * GiB, 95}},
          {{"Xcode", "/Applications/Xcode.app", 4 * GiB, std::nullopt}},
          false,
          LoadBalanced::Scores{61, 78}};
}

const char* balancedText =
    R"({"before":{"performance":0.92,"processor":0.71,"memoryUsed":15032385536,"memoryTotal":17179869184,)"
    R"("pressure":"warning"},)"
    R"("after":{"performance":0.35,"processor":0.4,"memoryUsed":11811160064,"memoryTotal":17179869184,)"
    R"("pressure":"normal"},)"
    R"("moved":[{"name":"Dropbox","processes":3,"cpuPercent":85.5,"app":"/Applications/Dropbox.app",)"
    R"("path":"/Applications/Dropbox.app/Contents/MacOS/Dropbox"},)"
    R"({"name":"mds_stores","processes":1,"cpuPercent":40,"path":"/System/Library/mds_stores"}],)"
    R"("quit":[{"name":"Keynote","bundle":"/Applications/Keynote.app","memoryBytes":2147483648,"unusedMinutes":95}],)"
    R"("stillOpen":[{"name":"Xcode","bundle":"/Applications/Xcode.app","memoryBytes":4294967296}],)"
    R"("putBack":false,"score":{"before":61,"after":78}})";

TEST(LoadBalanced, AWholeCardHasItsJSONFormAndReadsBackEqual) {
  EXPECT_EQ(encodedText(balanced()), balancedText);
  EXPECT_EQ(decodedFromText<LoadBalanced>(balancedText), balanced());
}

TEST(LoadBalanced, ACardWithoutScoreOrPerformanceSharesLeavesThoseKeysOut) {
  LoadBalanced card = balanced();
  card.score.reset();
  card.before.performance.reset();
  card.after.performance.reset();
  const std::string text = encodedText(card);
  const JSONValue written = JSONValue::parse(text);
  EXPECT_EQ(written.objectValue()->size(), 6U);
  EXPECT_EQ(written.member("score"), nullptr);
  EXPECT_EQ(written.member("before")->member("performance"), nullptr);
  EXPECT_EQ(decodedFromText<LoadBalanced>(text), card);
}

TEST(LoadBalanced, ReadingRefusesMissingKeysWrongTypesAndUnknownPressures) {
  const JSONValue full = JSONValue::parse(balancedText);
  for (const char* key : {"before", "after", "moved", "quit", "stillOpen", "putBack"}) {
    JSONValue::Object members = *full.objectValue();
    members.erase(key);
    EXPECT_THROW(decoded<LoadBalanced>(JSONValue(members)), CodingError) << key;
  }
  const std::pair<const char*, const char*> wrong[] = {
      {"before", R"({"processor":0.7,"memoryUsed":1,"memoryTotal":2,"pressure":"high"})"},
      {"before", R"({"processor":0.7,"memoryUsed":-1,"memoryTotal":2,"pressure":"normal"})"},
      {"before", R"({"processor":0.7,"memoryUsed":1,"pressure":"normal"})"},
      {"moved", R"([{"name":"a","processes":1.5,"cpuPercent":1,"path":"/a"}])"},
      {"moved", R"([{"name":"a","processes":1,"cpuPercent":1}])"},
      {"quit", R"([{"name":"a","memoryBytes":1}])"},
      {"score", R"({"before":61})"},
      {"putBack", R"("no")"},
  };
  for (const auto& [key, value] : wrong) {
    JSONValue::Object members = *full.objectValue();
    members.insert_or_assign(key, JSONValue::parse(value));
    EXPECT_THROW(decoded<LoadBalanced>(JSONValue(members)), CodingError) << key << " " << value;
  }
  JSONValue::Object nulls = *full.objectValue();
  nulls["score"] = nullptr;
  LoadBalanced unscored = balanced();
  unscored.score.reset();
  EXPECT_EQ(decoded<LoadBalanced>(JSONValue(nulls)), unscored);
}

TEST(LoadBalanced, CardsCompareAndHashByEveryField) {
  LoadBalanced putBack = balanced();
  putBack.putBack = true;
  LoadBalanced otherOrder = balanced();
  std::swap(otherOrder.moved[0], otherOrder.moved[1]);
  LoadBalanced stillOpenQuit = balanced();
  std::swap(stillOpenQuit.quit, stillOpenQuit.stillOpen);
  const std::unordered_set<LoadBalanced> cards{balanced(), putBack, otherOrder, stillOpenQuit, balanced()};
  EXPECT_EQ(cards.size(), 4U);
}

}  // namespace
}  // namespace ostrin
