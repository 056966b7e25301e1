#include "OstrinSpec/Health/SettingsChanged.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const SettingsChanged::Row& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("setting", value.setting);
    o.field("now", value.now);
    o.field("before", value.before);
    o.field("level", value.level);
    o.field("file", value.file);
    o.field("beforeLevel", value.beforeLevel);
    o.field("beforeFile", value.beforeFile);
  });
}

void decode(const Decoder& decoder, SettingsChanged::Row& value) {
  const auto o = decoder.object();
  value.setting = o.get<MacSetting>("setting");
  value.now = o.get<std::string>("now");
  value.before = o.get<std::optional<std::string>>("before");
  value.level = o.get<std::optional<double>>("level");
  value.file = o.get<std::optional<std::string>>("file");
  value.beforeLevel = o.get<std::optional<double>>("beforeLevel");
  value.beforeFile = o.get<std::optional<std::string>>("beforeFile");
}

void encode(Encoder& encoder, const SettingsChanged& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("rows", value.rows);
    o.field("awake", value.awake);
    o.field("sleepsAgain", value.sleepsAgain);
  });
}

void decode(const Decoder& decoder, SettingsChanged& value) {
  const auto o = decoder.object();
  value.rows = o.get<std::vector<SettingsChanged::Row>>("rows");
  value.awake = o.get<std::optional<AwakeState>>("awake");
  value.sleepsAgain = o.get<bool>("sleepsAgain");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::SettingsChanged::Row>::operator()(
    const ostrin::SettingsChanged::Row& value) const noexcept {
  return ostrin::hashFields(value.setting, value.now, value.before, value.level, value.file, value.beforeLevel,
                            value.beforeFile);
}

std::size_t std::hash<ostrin::SettingsChanged>::operator()(const ostrin::SettingsChanged& value) const noexcept {
  return ostrin::hashFields(value.rows, value.awake, value.sleepsAgain);
}
