#include "OstrinSpec/Tools/UndoStep.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Tools/UndoReport.hpp"

namespace ostrin {

void encode(Encoder& encoder, const DomainUndo& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("domain", value.domain);
    o.field("summary", value.summary);
    o.field("payload", value.payload);
  });
}

void decode(const Decoder& decoder, DomainUndo& value) {
  const auto o = decoder.object();
  value.domain = o.get<std::string>("domain");
  value.summary = o.get<std::string>("summary");
  value.payload = o.get<JSONValue>("payload");
}

void encode(Encoder& encoder, const UndoStep& value) {
  std::visit(
      [&](const auto& step) {
        using Case = std::decay_t<decltype(step)>;
        if constexpr (std::is_same_v<Case, UndoStep::Move>) {
          encoder.oneCase("move", [&](ObjectEncoder& o) {
            o.field("from", step.from);
            o.field("to", step.to);
          });
        } else if constexpr (std::is_same_v<Case, UndoStep::Remove>) {
          encoder.oneCase("remove", [&](ObjectEncoder& o) { o.field("path", step.path); });
        } else if constexpr (std::is_same_v<Case, UndoStep::Restore>) {
          encoder.oneCase("restore", [&](ObjectEncoder& o) {
            o.field("held", step.held);
            o.field("original", step.original);
          });
        } else if constexpr (std::is_same_v<Case, UndoStep::Untrash>) {
          encoder.oneCase("untrash", [&](ObjectEncoder& o) {
            o.field("trashed", step.trashed);
            o.field("original", step.original);
          });
        } else {
          encoder.oneCase("domain", [&](ObjectEncoder& o) { o.field("_0", step.undo); });
        }
      },
      value.step);
}

void decode(const Decoder& decoder, UndoStep& value) {
  const auto [name, payload] = decoder.oneCase({"move", "remove", "restore", "untrash", "domain"});
  const auto o = payload.object();
  if (name == "move") {
    value.step = UndoStep::Move{o.get<std::string>("from"), o.get<std::string>("to")};
  } else if (name == "remove") {
    value.step = UndoStep::Remove{o.get<std::string>("path")};
  } else if (name == "restore") {
    value.step = UndoStep::Restore{o.get<std::string>("held"), o.get<std::string>("original")};
  } else if (name == "untrash") {
    value.step = UndoStep::Untrash{o.get<std::string>("trashed"), o.get<std::string>("original")};
  } else {
    value.step = UndoStep::Domain{o.get<DomainUndo>("_0")};
  }
}

}  // namespace ostrin

std::size_t std::hash<ostrin::DomainUndo>::operator()(const ostrin::DomainUndo& value) const noexcept {
  return ostrin::hashFields(value.domain, value.summary, value.payload);
}

std::size_t std::hash<ostrin::UndoStep>::operator()(const ostrin::UndoStep& value) const noexcept {
  const std::size_t payload = std::visit(
      [](const auto& step) -> std::size_t {
        using Case = std::decay_t<decltype(step)>;
        if constexpr (std::is_same_v<Case, ostrin::UndoStep::Move>) {
          return ostrin::hashFields(step.from, step.to);
        } else if constexpr (std::is_same_v<Case, ostrin::UndoStep::Remove>) {
          return ostrin::hashFields(step.path);
        } else if constexpr (std::is_same_v<Case, ostrin::UndoStep::Restore>) {
          return ostrin::hashFields(step.held, step.original);
        } else if constexpr (std::is_same_v<Case, ostrin::UndoStep::Untrash>) {
          return ostrin::hashFields(step.trashed, step.original);
        } else {
          return ostrin::hashFields(step.undo);
        }
      },
      value.step);
  return ostrin::hashFields(value.step.index(), payload);
}

std::size_t std::hash<ostrin::UndoReport>::operator()(const ostrin::UndoReport& value) const noexcept {
  return ostrin::hashFields(value.restored, value.remaining, value.failures);
}
