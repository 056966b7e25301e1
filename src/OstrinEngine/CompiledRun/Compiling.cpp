// Compiling one request. Permissions come before the compiler reads a word:
// a request that needs a personal-data source it may not use ends here,
// asking the person to connect it, and is never half read.

#include "OstrinEngine/CompiledRun/Compiling.hpp"

#include "OstrinEngine/CompiledRun/RunAsking.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Decisions/StandardQuestions.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

namespace ostrin::engine {
namespace {

Outcome outcomeOfEnding(Compilation::Ending ending) {
  switch (ending) {
    case Compilation::Ending::answered: return Outcome::answered;
    case Compilation::Ending::unable: return Outcome::unable;
    case Compilation::Ending::declined: return Outcome::declined;
    case Compilation::Ending::asking: return Outcome::asked;
  }
  return Outcome::answered;
}

Compiling endedWith(Outcome outcome) { return {Compiling::Ended{outcome}}; }

// The sheets in order; an ended request when one of them settles it.
std::optional<Compiling> settleSheets(RunDriver& driver, RequestCompiler& compiler) {
  for (const auto& sheet : compiler.permissionSheets(driver.typed, driver.control->stopToken())) {
    if (!sheet.connection) {
      if (askPermissionSheet(driver, sheet, compiler) || sheet.isOptional) continue;
      driver.say(sheet.refused);
      return endedWith(Outcome::declined);
    }
    const Connection connection = *sheet.connection;
    const bool somebodyThere = !driver.origin.nobodyThere();
    if (driver.connecting == connection && somebodyThere) {
      if (requestPermission(driver, sheet, compiler)) continue;
      driver.enterPhase(Phase::compose, Lane::composer);
      driver.offer = ReplyOffer::openPrivacySettings(connection);
      driver.say(refusedText(connection));
      return endedWith(Outcome::declined);
    }
    if (sheet.isOptional) continue;
    driver.enterPhase(Phase::compose, Lane::composer);
    const std::string message = sheet.need ? *sheet.need : needsPermissionSentence("use " + objectPhrase(connection));
    if (somebodyThere) {
      driver.followUp = FollowUp{message, driver.request, {}, {}};
      driver.offer = ReplyOffer::connectOffer(connection);
    }
    driver.emit(Lane::gate, {EngineEvent::Kind::Decided{{"connection " + std::string(toString(connection)),
                                                         "not connected", 1.0, DecisionRecord::Source::rule,
                                                         Verdict::confirm, 0}}});
    driver.say(message);
    return endedWith(Outcome::asked);
  }
  return std::nullopt;
}

}  // namespace

std::set<std::string, std::less<>> toolNamesOfCompiler(const RunDriver& driver,
                                                       const std::set<std::string, std::less<>>& names) {
  std::set<std::string, std::less<>> found;
  for (const auto& name : names) {
    if (driver.parts.tool(name)) found.insert(name);
  }
  return found;
}

Compiling compile(RunDriver& driver, RequestCompiler& compiler) {
  driver.enterPhase(Phase::plan, Lane::planner);
  if (auto ended = settleSheets(driver, compiler)) return std::move(*ended);

  std::set<std::string, std::less<>> tools = toolNamesOfCompiler(driver, compiler.borrows());
  for (const auto& tool : driver.parts.toolsInDomain(compiler.domain())) tools.insert(tool->spec().name);

  std::string text = driver.typed;
  const std::vector<std::string>* listed = nullptr;
  if (driver.carried) {
    listed = &*driver.carried;
  } else if (!driver.listedHere.empty()) {
    listed = &driver.listedHere;
  }
  if (listed && dynamic_cast<TakesListedFiles*>(&compiler)) {
    for (const auto& name : *listed) text += "\n" + name;
  }

  RunAsking asking(driver);
  Compilation compilation;
  try {
    compilation = compiler.compile(text, tools, asking, driver.control->stopToken());
  } catch (const ToolFailure& failure) {
    if (failure.kind == ToolFailure::Kind::permission) throw Stop::failed(failure.message);
    driver.say(failure.message);
    return endedWith(Outcome::unable);
  }
  driver.checkpoint();

  if (compilation.notMine) {
    driver.emit(Lane::router, {EngineEvent::Kind::Decided{{StandardQuestions::intent().id, "chat", 1.0,
                                                           DecisionRecord::Source::rule, Verdict::act, 0}}});
    driver.routedIntent = "chat";
    return endedWith(driver.converse(driver.typed, std::nullopt, true));
  }
  if (!compilation.chips.empty()) driver.emit(Lane::router, {EngineEvent::Kind::Understood{compilation.chips}});
  if (!compilation.records.empty()) {
    driver.earlier.push_back({std::nullopt, std::string(EarlierResult::kernelProducer), Provenance::personal,
                              compilation.records});
  }
  if (!compilation.steps.empty()) return {Compiling::Compiled{std::move(compilation)}};

  driver.enterPhase(Phase::compose, Lane::composer);
  if (compilation.ending == Compilation::Ending::asking && compilation.followUp) {
    driver.followUp = compilation.followUp;
    driver.say(compilation.followUp->question);
    return endedWith(Outcome::asked);
  }
  driver.offer = compilation.offer;
  driver.say(compilation.said ? *compilation.said : "There was nothing to do.");
  return endedWith(outcomeOfEnding(compilation.ending));
}

}  // namespace ostrin::engine
