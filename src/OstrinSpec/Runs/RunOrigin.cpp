#include "OstrinSpec/Runs/RunOrigin.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

bool RunOrigin::nobodyThere() const {
  if (initiator.is<Initiator::Person>()) return false;
  if (!presence) return true;
  return presence->isScreenLocked || presence->idleSeconds >= Presence::awayAfter;
}

std::string RunOrigin::leftUndoneText(std::string_view words) {
  return "Left undone: nobody was at the Mac to say yes to \u201C" + std::string(words) +
         "\u201D, so it was not done. It waits for you.";
}

void encode(Encoder& encoder, const Initiator& value) {
  std::visit(
      [&](const auto& initiator) {
        using Case = std::decay_t<decltype(initiator)>;
        if constexpr (std::is_same_v<Case, Initiator::Person>) {
          encoder.oneCase("person", [](ObjectEncoder&) {});
        } else if constexpr (std::is_same_v<Case, Initiator::Routine>) {
          encoder.oneCase("routine", [&](ObjectEncoder& o) {
            o.field("id", initiator.id);
            o.field("name", initiator.name);
          });
        } else {
          encoder.oneCase("shortcut", [&](ObjectEncoder& o) { o.field("name", initiator.name); });
        }
      },
      value.value);
}

void decode(const Decoder& decoder, Initiator& value) {
  const auto [name, payload] = decoder.oneCase({"person", "routine", "shortcut"});
  const auto o = payload.object();
  if (name == "person") {
    value.value = Initiator::Person{};
  } else if (name == "routine") {
    value.value = Initiator::Routine{o.get<UUID>("id"), o.get<std::string>("name")};
  } else {
    value.value = Initiator::Shortcut{o.get<std::string>("name")};
  }
}

void encode(Encoder& encoder, const RunOrigin& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("initiator", value.initiator);
    o.field("presence", value.presence);
    o.field("due", value.due);
  });
}

void decode(const Decoder& decoder, RunOrigin& value) {
  const auto o = decoder.object();
  value.initiator = o.get<Initiator>("initiator");
  value.presence = o.get<std::optional<Presence>>("presence");
  value.due = o.get<std::optional<Date>>("due");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::Initiator>::operator()(const ostrin::Initiator& value) const noexcept {
  const std::size_t payload = std::visit(
      [](const auto& initiator) -> std::size_t {
        using Case = std::decay_t<decltype(initiator)>;
        if constexpr (std::is_same_v<Case, ostrin::Initiator::Person>) {
          return 0;
        } else if constexpr (std::is_same_v<Case, ostrin::Initiator::Routine>) {
          return ostrin::hashFields(initiator.id, initiator.name);
        } else {
          return ostrin::hashFields(initiator.name);
        }
      },
      value.value);
  return ostrin::hashFields(value.value.index(), payload);
}

std::size_t std::hash<ostrin::RunOrigin>::operator()(const ostrin::RunOrigin& value) const noexcept {
  return ostrin::hashFields(value.initiator, value.presence, value.due);
}
