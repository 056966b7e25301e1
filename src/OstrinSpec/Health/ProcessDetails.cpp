#include "OstrinSpec/Health/ProcessDetails.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

void encode(Encoder& encoder, const ProcessDetails& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("signer", value.signer);
    o.field("isSigned", value.isSigned);
    o.field("isApple", value.isApple);
    o.field("parentName", value.parentName);
    o.field("ports", value.ports);
    o.field("about", value.about);
    o.field("busyBecause", value.busyBecause);
    o.field("protectedBecause", value.protectedBecause);
  });
}

void decode(const Decoder& decoder, ProcessDetails& value) {
  const auto o = decoder.object();
  value.signer = o.get<std::optional<std::string>>("signer");
  value.isSigned = o.get<bool>("isSigned");
  value.isApple = o.get<bool>("isApple");
  value.parentName = o.get<std::optional<std::string>>("parentName");
  value.ports = o.get<std::optional<std::vector<std::string>>>("ports");
  value.about = o.get<std::optional<std::string>>("about");
  value.busyBecause = o.get<std::optional<std::string>>("busyBecause");
  value.protectedBecause = o.get<std::optional<std::string>>("protectedBecause");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ProcessDetails>::operator()(const ostrin::ProcessDetails& value) const noexcept {
  return ostrin::hashFields(value.signer, value.isSigned, value.isApple, value.parentName, value.ports, value.about,
                            value.busyBecause, value.protectedBecause);
}

std::size_t std::hash<ostrin::QuitOutcome>::operator()(const ostrin::QuitOutcome& value) const noexcept {
  if (const auto* refused = value.as<ostrin::QuitOutcome::Refused>()) {
    return ostrin::hashFields(value.outcome.index(), refused->sentence);
  }
  return ostrin::hashFields(value.outcome.index());
}
