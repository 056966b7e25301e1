#pragma once
// The agent's tool "get_weather": the weather now and for the coming days at
// a place the person named in words, from the weather service, as a summary
// for the model, data and the weather card. It never sends where the
// computer is: words that mean "here" are refused before anything is asked.

#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Network/WeatherReport.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <string>
#include <vector>

namespace ostrin::tools {

class WeatherTool : public Tool {
 public:
  WeatherTool();

  ToolSpec spec() const override { return spec_; }
  // No changes; fails unavailable with the service's sentence when it cannot
  // ask now. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // The summary for the model, one line each, with the report's own
  // wall-clock dates and times written in English forms of the locale.
  static std::vector<std::string> lines(const WeatherReport& report, const Locale& locale);
  // "21 °C (70 °F)", halves rounded away from zero.
  static std::string temperatureText(double celsius);
  // A fraction as a whole percentage: 0.055 gives "6%".
  static std::string percentText(double fraction);

 private:
  std::string place(const ToolCall& call, const ToolContext& context) const;

  ToolSpec spec_;
};

}  // namespace ostrin::tools
