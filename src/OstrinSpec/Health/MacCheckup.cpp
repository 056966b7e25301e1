#include "OstrinSpec/Health/MacCheckup.hpp"

#include "OstrinSpec/Coding/Coding.hpp"

#include <algorithm>

namespace ostrin {

CheckupScore CheckupScore::of(std::vector<Part> parts) {
  std::int64_t lost = 0;
  for (const auto& part : parts) lost += part.points;
  CheckupScore score;
  score.value = std::clamp<std::int64_t>(100 - lost, 0, 100);
  score.parts = std::move(parts);
  return score;
}

void encode(Encoder& encoder, const CheckupAction& value) {
  std::visit(
      [&](const auto& c) {
        using Case = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<Case, CheckupAction::OpenSettings>) {
          encoder.oneCase("openSettings", [&](ObjectEncoder& o) {
            o.field("address", c.address);
            o.field("pane", c.pane);
          });
        } else if constexpr (std::is_same_v<Case, CheckupAction::Quit>) {
          encoder.oneCase("quit", [&](ObjectEncoder& o) {
            o.field("pid", c.pid);
            o.field("name", c.name);
          });
        } else if constexpr (std::is_same_v<Case, CheckupAction::Reveal>) {
          encoder.oneCase("reveal", [&](ObjectEncoder& o) { o.field("path", c.path); });
        } else if constexpr (std::is_same_v<Case, CheckupAction::TurnOffLaunchAgent>) {
          encoder.oneCase("turnOffLaunchAgent", [&](ObjectEncoder& o) {
            o.field("path", c.path);
            o.field("name", c.name);
          });
        } else if constexpr (std::is_same_v<Case, CheckupAction::ShowActivity>) {
          encoder.oneCase("showActivity", [&](ObjectEncoder& o) { o.field("_0", c.tab); });
        } else if constexpr (std::is_same_v<Case, CheckupAction::Restart>) {
          encoder.oneCase("restart", [](ObjectEncoder&) {});
        } else if constexpr (std::is_same_v<Case, CheckupAction::CleanUp>) {
          encoder.oneCase("cleanUp", [](ObjectEncoder&) {});
        } else if constexpr (std::is_same_v<Case, CheckupAction::ShowStorage>) {
          encoder.oneCase("showStorage", [](ObjectEncoder&) {});
        } else {
          encoder.oneCase("balanceLoad", [](ObjectEncoder&) {});
        }
      },
      value.action);
}

void encode(Encoder& encoder, const CheckupReading& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("title", value.title);
    o.field("value", value.value);
    o.field("meaning", value.meaning);
    o.field("why", value.why);
    o.field("status", value.status);
    o.field("source", value.source);
    o.field("action", value.action);
    o.field("pending", value.pending);
  });
}

void encode(Encoder& encoder, const CheckupItem& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("title", value.title);
    o.field("detail", value.detail);
    o.field("count", value.count);
    o.field("status", value.status);
    o.field("path", value.path);
    o.field("action", value.action);
  });
}

void encode(Encoder& encoder, const CheckupSection& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("area", value.area);
    o.field("verdict", value.verdict);
    o.field("status", value.status);
    o.field("readings", value.readings);
    o.field("listTitle", value.listTitle);
    o.field("items", value.items);
  });
}

void encode(Encoder& encoder, const CheckupFinding& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("area", value.area);
    o.field("status", value.status);
    o.field("title", value.title);
    o.field("detail", value.detail);
    o.field("why", value.why);
    o.field("action", value.action);
  });
}

void encode(Encoder& encoder, const CheckupScore::Part& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("area", value.area);
    o.field("points", value.points);
    o.field("most", value.most);
    o.field("line", value.line);
  });
}

void encode(Encoder& encoder, const CheckupScore& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("value", value.value);
    o.field("parts", value.parts);
  });
}

void encode(Encoder& encoder, const MacCheckup& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("read", value.read);
    o.field("sections", value.sections);
    o.field("findings", value.findings);
    o.field("score", value.score);
  });
}

void encode(Encoder& encoder, const CheckupPoint& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("date", value.date);
    o.field("value", value.value);
    o.field("parts", value.parts);
  });
}

void decode(const Decoder& decoder, CheckupPoint& value) {
  const auto o = decoder.object();
  value.date = o.get<Date>("date");
  value.value = o.get<std::int64_t>("value");
  value.parts = o.get<std::map<std::string, std::int64_t>>("parts");
}

}  // namespace ostrin
