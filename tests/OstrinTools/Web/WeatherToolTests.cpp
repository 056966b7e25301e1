#include "OstrinTools/Web/WeatherTool.hpp"

#include "OstrinSpec/Network/WeatherLooking.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ostrin::tools {
namespace {

using WeatherFailureKind = ToolFailure::Kind;

class HeldWeather final : public WeatherLooking {
 public:
  std::optional<std::string> reason;
  WeatherReport report;
  std::vector<std::string> asked;

  std::optional<std::string> unreadyReason(std::stop_token) override { return reason; }
  WeatherReport weather(const std::string& place, const std::optional<UUID>&, std::stop_token) override {
    asked.push_back(place);
    if (reason) throw ToolFailure(WeatherFailureKind::unavailable, *reason);
    return report;
  }
};

WeatherReport lisbon() {
  WeatherReport report;
  report.place = "Lisbon";
  report.timeZone = "Europe/Lisbon";
  report.now = {"Partly Cloudy", 21.5, -0.5, 0.055, 12.5, "cloud.sun"};
  report.days = {{"2026-12-17", "Sunny", 18.4, 9.6, 0.1, "07:51", "17:18", "sun.max"},
                 {"2026-12-18", "Rain", 15, 10, 0.8, "07:52", std::nullopt, "cloud.rain"},
                 {"2026-12-19", "Windy", 14, 9, 0.2, "24:10", "17:19", std::nullopt},
                 {"Saturday", "Clear", 13, 8, 0, std::nullopt, std::nullopt, std::nullopt}};
  report.attribution = "Weather";
  report.attributionPage = "https://weather.example/legal";
  return report;
}

class WeatherToolTest : public testing::Test {
 protected:
  ToolContext context(bool withWeather = true) const {
    ToolContext made(UUID::random(), Scope("/home/ana", {"/home/ana/Documents"}, {}, "/s/Holding"), nullptr, nullptr,
                     nullptr, withWeather ? weather : nullptr);
    made.locale = Locale{"en_GB"};
    return made;
  }
  static ToolCall call(JSONValue place) { return ToolCall{"get_weather", {{"place", std::move(place)}}}; }
  ToolFailure failureOf(const std::function<void()>& run) {
    try {
      run();
    } catch (const ToolFailure& failure) {
      return failure;
    }
    ADD_FAILURE() << "no failure";
    return ToolFailure(WeatherFailureKind::declined, "");
  }

  std::shared_ptr<HeldWeather> weather = std::make_shared<HeldWeather>();
  WeatherTool tool;
};

TEST_F(WeatherToolTest, RefusesWordsThatMeanHereBeforeAnythingIsAsked) {
  for (const std::string here : {"here", "Near me", "the weather!", "  NOW? "}) {
    EXPECT_EQ(failureOf([&] { tool.plan(call(here), context(), {}); }),
              ToolFailure(WeatherFailureKind::unavailable,
                          "Say which place the weather is for, such as a city. Ostrin does not send where this Mac is, "
                          "so it cannot look up the weather here."))
        << here;
  }
  EXPECT_NO_THROW(tool.plan(call("Paris"), context(), {}));
  EXPECT_TRUE(weather->asked.empty());
}

TEST_F(WeatherToolTest, SaysWhyWhenTheServiceIsMissingOrNotReady) {
  EXPECT_EQ(failureOf([&] { tool.plan(call("Paris"), context(false), {}); }),
            ToolFailure(WeatherFailureKind::unavailable, "Weather is not set up in this copy of Ostrin yet. Nothing was sent."));
  weather->reason = "Weather is not part of this copy of Ostrin. Nothing was sent.";
  EXPECT_EQ(failureOf([&] { tool.plan(call("Paris"), context(), {}); }),
            ToolFailure(WeatherFailureKind::unavailable, *weather->reason));
  EXPECT_TRUE(weather->asked.empty());
  EXPECT_EQ(failureOf([&] { tool.run(call("Paris"), context(), {}); }),
            ToolFailure(WeatherFailureKind::unavailable, *weather->reason));
}

TEST_F(WeatherToolTest, WritesTheReportRoundedForTheModelAndKeepsTheDataUnrounded) {
  weather->report = lisbon();
  const ToolResult result = tool.run(call(" Lisbon "), context(), {});
  EXPECT_EQ(weather->asked, std::vector<std::string>{"Lisbon"});
  EXPECT_EQ(result.digest, "Weather has the weather for Lisbon.");
  EXPECT_EQ(result.count, 1);
  const std::vector<std::string> lines = WeatherTool::lines(lisbon(), Locale{"en_GB"});
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Weather for Lisbon, in its own time zone (Europe/Lisbon):");
  EXPECT_EQ(lines[1],
            "Now: Partly Cloudy, 22 \u00B0C (71 \u00B0F), feels like -1 \u00B0C (31 \u00B0F), humidity 6%, wind 13 km/h.");
  EXPECT_EQ(lines[2],
            "Today (17 December 2026): Sunny, high 18 \u00B0C (65 \u00B0F), low 10 \u00B0C (49 \u00B0F), chance of "
            "rain 10%, sunrise 07:51, sunset 17:18.");
  // A sunrise without a sunset shows neither; labels go by position.
  EXPECT_EQ(lines[3], "Tomorrow (18 December 2026): Rain, high 15 \u00B0C (59 \u00B0F), low 10 \u00B0C (50 \u00B0F), "
                      "chance of rain 80%.");
  EXPECT_TRUE(lines[4].starts_with("Saturday (19 December 2026): Windy")) << lines[4];
  EXPECT_TRUE(lines[4].ends_with(", sunrise 24:10, sunset 17:19.")) << lines[4];
  EXPECT_TRUE(lines[5].starts_with("Saturday (Saturday): Clear")) << lines[5];
  EXPECT_EQ(lines[6], "Source: Weather (https://weather.example/legal).");
  EXPECT_EQ(*result.detail, lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n" + lines[4] + "\n" +
                                lines[5] + "\n" + lines[6]);
  EXPECT_EQ(*result.data->member("now")->member("celsius")->numberValue(), 21.5);
  EXPECT_EQ(*result.data->member("days")->arrayValue()->front().member("high")->numberValue(), 18.4);
  EXPECT_EQ(*result.data->member("attribution")->stringValue(), "Weather (https://weather.example/legal)");
  ASSERT_TRUE(result.rich.has_value());
  EXPECT_EQ(result.rich->as<RichResult::Weather>()->payload, lisbon());
}

}  // namespace
}  // namespace ostrin::tools
