#include "OstrinEngine/Driver/RunDriverRouting.hpp"

#include "OstrinEngine/Chores/BatchRename.hpp"
#include "OstrinEngine/Chores/TidyMonths.hpp"
#include "OstrinEngine/Chores/TidyReading.hpp"
#include "OstrinEngine/Driver/LiveRequestReaders.hpp"
#include "OstrinEngine/Judgement/FileRequest.hpp"
#include "OstrinEngine/Driver/Routing.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Form/FileForm.hpp"
#include "OstrinEngine/Research/ResearchRouting.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"

namespace ostrin::engine {
namespace {

// The expense and document readers are not part of this copy yet: each gives
// no reading, so the rules and corrections that rest on them do not hold. A request is read as research once, when
// routing first asks.
class DriverRouting final : public RoutingRun {
 public:
  explicit DriverRouting(RunDriver& driver) : driver_(driver) {}

  const Parts& parts() const override { return driver_.parts; }
  const Continuing::Reading& continuing() const override { return driver_.continuing; }
  const std::string& typed() const override { return driver_.typed; }
  bool hasAttachment() const override { return driver_.attachment.has_value(); }
  const std::vector<std::string>& namedFiles() const override { return driver_.namedFiles(); }
  const std::optional<AgentAvailability>& modelAbsence() const override { return driver_.modelAbsence; }
  void countModelCalls(std::int64_t calls) override { driver_.modelCalls += calls; }
  std::optional<std::vector<std::string>>& listedNames() override { return driver_.listedNames; }

  void enterPhase(Phase phase, Lane lane) override { driver_.enterPhase(phase, lane); }
  void emit(Lane lane, EngineEvent::Kind kind) override { driver_.emit(lane, std::move(kind)); }
  void checkpoint() override { driver_.checkpoint(); }
  std::variant<Decisions, std::exception_ptr> awaitDecisions(std::function<Decisions(std::stop_token)> work) override {
    return driver_.awaitWithinTime<Decisions>(std::move(work));
  }
  std::exception_ptr rethrowModelError(std::exception_ptr failure) override {
    return driver_.rethrowModelError(std::move(failure));
  }
  JSONValue askModelFitting(Lane lane, const std::function<ModelRequest(const Budget&)>& build) override {
    return driver_.askModelFitting(lane, build);
  }
  Clock::time_point now() const override { return driver_.now(); }
  std::int64_t millisecondsSince(Clock::time_point instant) const override {
    return driver_.millisecondsSince(instant);
  }
  std::stop_token stopToken() const override { return driver_.control->stopToken(); }

  const RequestReaders& readers() const override { return readers_; }
  std::optional<std::string> fileIntent() override { return planFromReading(driver_); }
  std::optional<std::string> researchIntent() override {
    if (!research_) research_ = researchReading(*this);
    if (!*research_) return std::nullopt;
    return "web_research";
  }
  std::vector<WebSource> researchSources() override {
    if (!research_) research_ = researchReading(*this);
    return engine::researchSources(*research_);
  }
  std::optional<std::string> expenseIntent() override { return std::nullopt; }
  bool readsBatchRename() override {
    return driver_.namedFiles().empty() && chores::BatchRename::read(driver_.typed).has_value();
  }
  bool readsTidy() override {
    return driver_.namedFiles().empty() && chores::Tidy::isTidyRequest(driver_.typed, driver_.parts.scope);
  }
  std::optional<std::string> screenshotMonthsFolder() override {
    return chores::TidyMonths::read(driver_.typed, driver_.parts.scope);
  }
  bool readsDocumentOfListedFile(const std::string&) override { return false; }
  // The sentences the file form fills without the model: "delete them",
  // "delete it" and the duplicate clean-up's, with files handed over.
  bool readsBareDelete() override { return FileForm::fromRules(driver_.typed, driver_.namedFiles()).has_value(); }

 private:
  RunDriver& driver_;
  LiveRequestReaders readers_;
  std::optional<std::optional<ResearchReading>> research_;
};

}  // namespace

Route route(RunDriver& driver, const std::string& text) {
  DriverRouting view(driver);
  return route(static_cast<RoutingRun&>(view), text);
}

std::optional<ResearchReading> researchReading(RunDriver& driver) {
  DriverRouting view(driver);
  return researchReading(static_cast<RoutingRun&>(view));
}

}  // namespace ostrin::engine
