#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Health/SettingsChanged.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

Date at(const char* iso) {
  return *dateFromISOText(iso);
}

TEST(SettingsChanged, AWholeCardHasItsJSONFormAndReadsBackEqual) {
  const SettingsChanged card{{{MacSetting::volume, "50%", "20%", 0.5, std::nullopt, 0.2, std::nullopt},
                              {MacSetting::wallpaper, "Dunes.heic", "Sea.jpg", std::nullopt,
                               "/Users/ana/Pictures/Dunes.heic", std::nullopt, "/Users/ana/Pictures/Sea.jpg"},
                              {MacSetting::dockHides, "Hides automatically", std::nullopt, std::nullopt, std::nullopt,
                               std::nullopt, std::nullopt}},
                             AwakeState{at("2026-03-02T22:00:00Z"), at("2026-03-03T01:30:00Z"), true, "Xcode"},
                             false};
  const char* text =
      R"({"rows":[{"setting":"volume","now":"50%","before":"20%","level":0.5,"beforeLevel":0.2},)"
      R"({"setting":"wallpaper","now":"Dunes.heic","before":"Sea.jpg","file":"/Users/ana/Pictures/Dunes.heic",)"
      R"("beforeFile":"/Users/ana/Pictures/Sea.jpg"},)"
      R"({"setting":"dockHides","now":"Hides automatically"}],)"
      R"("awake":{"since":"2026-03-02T22:00:00Z","until":"2026-03-03T01:30:00Z","display":true,"download":"Xcode"},)"
      R"("sleepsAgain":false})";
  EXPECT_EQ(encodedText(card), text);
  EXPECT_EQ(decodedFromText<SettingsChanged>(text), card);
}

TEST(SettingsChanged, AbsentPartsAreLeftOutAndReadBackAsAbsent) {
  const std::pair<SettingsChanged, const char*> cases[] = {
      {{{}, std::nullopt, true}, R"({"rows":[],"sleepsAgain":true})"},
      {{{}, AwakeState{at("2026-03-02T22:00:00Z"), std::nullopt, false, std::nullopt}, false},
       R"({"rows":[],"awake":{"since":"2026-03-02T22:00:00Z","display":false},"sleepsAgain":false})"},
  };
  for (const auto& [card, text] : cases) {
    EXPECT_EQ(encodedText(card), text);
    EXPECT_EQ(decodedFromText<SettingsChanged>(text), card);
  }
  EXPECT_EQ(decodedFromText<SettingsChanged>(R"({"rows":[],"awake":null,"sleepsAgain":true})"), cases[0].first);
}

TEST(SettingsChanged, ReadingRefusesMissingKeysAndUnknownSettings) {
  const char* refused[] = {
      R"({"sleepsAgain":false})",
      R"({"rows":[]})",
      R"({"rows":[{"setting":"dockhides","now":"On"}],"sleepsAgain":false})",
      R"({"rows":[{"setting":"Wi-Fi","now":"On"}],"sleepsAgain":false})",
      R"({"rows":[{"now":"On"}],"sleepsAgain":false})",
      R"({"rows":[{"setting":"wifi"}],"sleepsAgain":false})",
      R"({"rows":[{"setting":"volume","now":"5%","level":"0.05"}],"sleepsAgain":false})",
      R"({"rows":[],"awake":{"display":true},"sleepsAgain":false})",
      R"({"rows":[],"awake":{"since":"2026-03-02T22:00:00Z"},"sleepsAgain":false})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<SettingsChanged>(text), CodingError) << text;
  const auto read = decodedFromText<SettingsChanged>(
      R"({"rows":[{"setting":"screenshotFormat","now":"PNG"},{"setting":"defaultBrowser","now":"Firefox"}],)"
      R"("sleepsAgain":false})");
  ASSERT_EQ(read.rows.size(), 2U);
  EXPECT_EQ(read.rows[0].setting, MacSetting::screenshotFormat);
  EXPECT_EQ(read.rows[1].setting, MacSetting::defaultBrowser);
}

TEST(SettingsChanged, CardsCompareAndHashByEveryField) {
  const SettingsChanged a{
      {{MacSetting::wifi, "Off", "On", std::nullopt, std::nullopt, std::nullopt, std::nullopt}}, std::nullopt, false};
  SettingsChanged noBefore = a;
  noBefore.rows[0].before.reset();
  SettingsChanged sleeps = a;
  sleeps.sleepsAgain = true;
  SettingsChanged held = a;
  held.awake = AwakeState{at("2026-03-02T22:00:00Z"), std::nullopt, false, std::nullopt};
  const std::unordered_set<SettingsChanged> cards{a, noBefore, sleeps, held, a};
  EXPECT_EQ(cards.size(), 4U);
}

}  // namespace
}  // namespace ostrin
