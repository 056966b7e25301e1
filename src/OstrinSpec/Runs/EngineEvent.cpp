#include "OstrinSpec/Runs/EngineEvent.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {
namespace {

using Kind = EngineEvent::Kind;

std::size_t payloadHash(const Kind::RunStarted& c) {
  return hashFields(c.request);
}
std::size_t payloadHash(const Kind::PhaseEntered& c) {
  return hashFields(c.phase);
}
std::size_t payloadHash(const Kind::Decided& c) {
  return hashFields(c.record);
}
std::size_t payloadHash(const Kind::Understood& c) {
  return hashFields(c.chips);
}
std::size_t payloadHash(const Kind::Discovered& c) {
  return hashFields(c.count, c.sample);
}
std::size_t payloadHash(const Kind::ModelCallStarted& c) {
  return hashFields(c.purpose, c.inputTokens);
}
std::size_t payloadHash(const Kind::ModelCallFinished& c) {
  return hashFields(c.purpose, c.outputTokens, c.milliseconds);
}
std::size_t payloadHash(const Kind::PlanProposed& c) {
  return hashFields(c.approach, c.steps);
}
std::size_t payloadHash(const Kind::PlanRevised& c) {
  return hashFields(c.steps, c.reason);
}
std::size_t payloadHash(const Kind::ApprovalRequested& c) {
  return hashFields(c.request);
}
std::size_t payloadHash(const Kind::ApprovalResolved& c) {
  return hashFields(c.id, c.granted);
}
std::size_t payloadHash(const Kind::StepStarted& c) {
  return hashFields(c.index, c.tool, c.summary, c.tier);
}
std::size_t payloadHash(const Kind::StepProgress& c) {
  return hashFields(c.index, c.done, c.total);
}
std::size_t payloadHash(const Kind::StepFinished& c) {
  return hashFields(c.index, c.ok, c.digest, c.changes, c.milliseconds);
}
std::size_t payloadHash(const Kind::StepSkipped& c) {
  return hashFields(c.index, c.reason);
}
std::size_t payloadHash(const Kind::RichResult& c) {
  return hashFields(c.index, c.result);
}
std::size_t payloadHash(const Kind::DoorRefused& c) {
  return hashFields(c.rule, c.detail);
}
std::size_t payloadHash(const Kind::RepairApplied& c) {
  return hashFields(c.note);
}
std::size_t payloadHash(const Kind::Verified& c) {
  return hashFields(c.check, c.passed);
}
std::size_t payloadHash(const Kind::Egress& c) {
  return hashFields(c.entry);
}
std::size_t payloadHash(const Kind::AnswerDelta& c) {
  return hashFields(c.text);
}
std::size_t payloadHash(const Kind::RunFinished& c) {
  return hashFields(c.receipt);
}
std::size_t payloadHash(const Kind::Undone& c) {
  return hashFields(c.changes);
}

}  // namespace

std::string EngineEvent::id() const {
  return run.text() + "-" + std::to_string(seq);
}

}  // namespace ostrin

std::size_t std::hash<ostrin::EngineEvent::Kind>::operator()(const ostrin::EngineEvent::Kind& value) const noexcept {
  const std::size_t payload = std::visit([](const auto& c) { return ostrin::payloadHash(c); }, value.value);
  return ostrin::hashFields(value.value.index(), payload);
}

std::size_t std::hash<ostrin::EngineEvent>::operator()(const ostrin::EngineEvent& value) const noexcept {
  return ostrin::hashFields(value.run, value.seq, value.at, value.lane, value.kind);
}
