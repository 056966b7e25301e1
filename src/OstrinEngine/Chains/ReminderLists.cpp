#include "OstrinEngine/Chains/ReminderLists.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Chains/Chain.hpp"
#include "OstrinEngine/CompiledRun/CompiledSteps.hpp"
#include "OstrinEngine/CompiledRun/Compiling.hpp"
#include "OstrinEngine/Driver/AwaitedWork.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/ApprovedStep.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Files/FileSelecting.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Model/ModelClient.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <array>

namespace ostrin::engine {
namespace {

// At most this many items of a list become reminders.
constexpr std::size_t mostReminders = 15;

// The reminder request compiled once for a list: fixed words of this code,
// never an item's, so nothing a file says is read as a request.
constexpr std::string_view reminderTemplate = "add a reminder to do this";

std::string withoutMarks(std::string_view text, std::string_view marks) {
  return std::string(trimmingWhere(text, [&](std::int32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || (c < 128 && marks.find(static_cast<char>(c)) != std::string_view::npos);
  }));
}

std::vector<std::string> nonEmptyLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  const auto flush = [&] {
    const std::string trimmed(trimmingWhere(line, [](std::int32_t c) { return c == ' ' || c == '\t'; }));
    if (!trimmed.empty()) lines.push_back(trimmed);
    line.clear();
  };
  const CharacterText characters{std::string(text)};
  for (std::size_t i = 0; i < characters.count(); ++i) {
    const std::string_view c = characters.character(i);
    if (c == "\n" || c == "\r" || c == "\r\n" || c == "\v" || c == "\f" || c == "\u0085" || c == "\u2028" ||
        c == "\u2029") {
      flush();
    } else {
      line += c;
    }
  }
  flush();
  return lines;
}

std::string lowerFirst(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string upperFirst(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// Puts the request words back and clears the carried files on every way out.
class ListWordsPutBack {
 public:
  explicit ListWordsPutBack(RunDriver& driver) : driver_(driver), typed_(driver.typed) {}
  ~ListWordsPutBack() {
    driver_.typed = typed_;
    driver_.carried.reset();
  }
  ListWordsPutBack(const ListWordsPutBack&) = delete;
  ListWordsPutBack& operator=(const ListWordsPutBack&) = delete;

  void restore() { driver_.typed = typed_; }

 private:
  RunDriver& driver_;
  std::string typed_;
};

// The list's text and name found among the person's files; none to look in Notes.
std::optional<std::pair<std::string, std::string>> listInFiles(RunDriver& driver, const ListRequest& request) {
  const auto readFile = driver.parts.tool("read_file");
  if (request.notesOnly || !driver.parts.files || !readFile) return std::nullopt;
  const Scope& scope = driver.parts.scope;
  std::vector<KnownItem> known;
  for (const auto& item : driver.parts.world->listFolder(scope, World::inventoryLimit).items) {
    known.push_back({item.path, item.isFolder});
  }
  const Reader reader =
      makeReader(scope, known, {}, driver.referenceDate(), Calendar{LookUp::currentTimeZone(), driver.parts.locale});
  const auto read = readRequestClauses(reader, "find " + request.what);
  if (!read) return std::nullopt;
  Reader::Decisions decisions;
  std::optional<std::string> asked;
  std::optional<Reader::Open> open;
  const auto tasks = reader.readItems(read->clauses, read->quoted, decisions, asked, open);
  if (!tasks || tasks->empty() || !tasks->front().items) return std::nullopt;
  const auto selector = driver.parts.files;
  const FileSelection selection = tasks->front().items->selection;
  const FilesSelected selected = awaitedWork<FilesSelected>(
      driver, [selector, selection, scope](std::stop_token stop) { return selector->select(selection, scope, false, stop); });
  const auto file = std::find_if(selected.files.begin(), selected.files.end(),
                                 [](const SelectedFile& entry) { return !entry.isFolder; });
  if (file == selected.files.end()) return std::nullopt;
  driver.enterPhase(Phase::act, Lane::binder);
  const Compiled step{readFile, ToolCall{"read_file", {{"path", file->path}}}, 0, std::nullopt};
  const ToolResult result = runApprovedStep(driver, step, 0, std::nullopt);
  driver.stepBase = 1;
  if (!result.detail) return std::nullopt;
  return std::pair{*result.detail, file->name};
}

}  // namespace

std::optional<ListRequest> readListRequest(std::string_view text) {
  std::string line = RequestWords::firstLine(text);
  for (std::size_t at = line.find("\u2019"); at != std::string::npos; at = line.find("\u2019", at)) {
    line.replace(at, std::string("\u2019").size(), "'");
  }
  line = withoutMarks(line, "?.!");
  static const std::array<TextPattern, 3> requests{
      TextPattern("(?i)^(?:.*?,\\s*)?(?:can you\\s+|could you\\s+|please\\s+)?(?:turn|make|convert)\\s+(?:each\\s+(?:"
                  "point|item|line)\\s+(?:of|in|on)\\s+)?(?:the\\s+agenda\\s+(?:in|of|from)\\s+)?(?:my\\s+|the\\s+)?"
                  "(.+?)\\s+into\\s+(?:a\\s+)?(?:to-?do\\s+list\\s+in\\s+)?reminders?\\b.*$"),
      TextPattern("(?i)^(?:can you\\s+|could you\\s+|please\\s+)?(?:make|add|create|set)\\s+reminders\\s+(?:from|for|"
                  "out\\s+of)\\s+(?:each\\s+(?:item|point|line)\\s+(?:on|in|of)\\s+)?(?:the\\s+agenda\\s+(?:in|of|"
                  "from)\\s+)?(?:my\\s+|the\\s+)?(.+?)$"),
      TextPattern("(?i)^(?:my\\s+|the\\s+)?(.+?)\\s+(?:->|to)\\s+reminders$")};
  std::optional<std::string> what;
  for (const auto& request : requests) {
    if (const auto match = request.find(line)) {
      if (match->group(1)) what = std::string(match->text(line, 1));
      break;
    }
  }
  if (!what) return std::nullopt;
  const std::string lower = lowercased(*what);
  if (lower == "each point" || lower == "each item" || lower == "each line" || lower == "them" || lower == "it") {
    static const TextPattern wrote("(?i)\\bi\\s+wrote\\s+(?:some\\s+|my\\s+|a\\s+)?(.+?)\\s+(?:stuff\\s+|notes?\\s+)?in\\s+notes\\b");
    static const TextPattern stuff("(?i)\\s+stuff$");
    if (const auto match = wrote.find(line)) return ListRequest{stuff.replacingAll(match->text(line, 1), ""), true};
  }
  static const TextPattern place("(?i)\\s+(?:on|in)\\s+(?:my\\s+|the\\s+)?(?:desktop|documents|downloads)$");
  static const TextPattern fileWord("(?i)\\s+(?:file|agenda)$");
  static const TextPattern noteWord("(?i)\\bnote$");
  static const TextPattern namesFile("(?i)\\bdesktop\\b|\\bfile\\b");
  static const TextPattern trailingNote("(?i)\\s+note$");
  std::string name = fileWord.replacingAll(place.replacingAll(*what, ""), "");
  const bool notesOnly = noteWord.find(name) && !namesFile.find(line);
  name = trailingNote.replacingAll(name, "");
  std::size_t words = 0;
  for (const auto& piece : RequestWords::words(name)) words += piece.empty() ? 0 : 1;
  if (name.empty() || words > 6) return std::nullopt;
  return ListRequest{name, notesOnly};
}

std::optional<std::string> cleanListItem(std::string_view line) {
  static const TextPattern mark("^(?:[-*\u2022\u00B7]|\\d+[.)]|\\[\\s?[xX]?\\])\\s*");
  std::string item = mark.replacingFirst(line, "");
  item = std::string(trimmingWhere(item, [](std::int32_t c) { return c == ' ' || c == '\t'; }));
  item = std::string(trimmingWhere(item, [](std::int32_t c) { return c == '.' || c == ';'; }));
  if (item.empty() || item.ends_with(':') || CharacterText(item).count() > 140) return std::nullopt;
  return item;
}

std::vector<std::string> listItems(std::string_view text) {
  std::vector<std::string> lines = nonEmptyLines(text);
  if (!lines.empty() && lines.size() <= 2) {
    const std::string& last = lines.back();
    if (const auto colon = last.find(':'); colon != std::string::npos) {
      static const TextPattern andJoin("(?i),?\\s+and\\s+");
      static const TextPattern the("(?i)^the\\s+");
      const std::string rest = andJoin.replacingAll(withoutMarks(last.substr(colon + 1), "."), ",");
      std::vector<std::string> pieces;
      for (std::size_t from = 0;;) {
        const auto comma = rest.find(',', from);
        std::string piece(trimmingWhere(std::string_view(rest).substr(from, comma == std::string::npos ? std::string::npos : comma - from),
                                        [](std::int32_t c) { return c == ' ' || c == '\t'; }));
        piece = the.replacingFirst(piece, "");
        if (!piece.empty()) pieces.push_back(upperFirst(piece));
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
      if (pieces.size() > 1) return pieces;
    }
  }
  if (lines.size() > 1) lines.erase(lines.begin());
  std::vector<std::string> items;
  for (const auto& line : lines) {
    if (auto item = cleanListItem(line)) items.push_back(std::move(*item));
  }
  return items;
}

std::optional<Outcome> remindersFromList(RunDriver& driver) {
  if (driver.attachment || !driver.listedHere.empty()) return std::nullopt;
  auto request = readListRequest(driver.message);
  if (!request) request = readListRequest(driver.typed);
  if (!request) return std::nullopt;
  const auto reminders = chainCompiler(driver, ChainWords::Kind::reminders);
  if (!reminders) return std::nullopt;

  const ModelInfo info = driver.parts.model->describe();
  if (info.isAvailable) {
    driver.budget = Budget::forContext(info.contextSize);
  } else {
    driver.modelAbsence = info.availability == AgentAvailability::ready ? AgentAvailability::unavailable
                                                                          : info.availability;
  }
  driver.enterPhase(Phase::route, Lane::router);
  driver.emit(Lane::router, {EngineEvent::Kind::Decided{{"intent", "schedule_or_remind", 1.0,
                                                         DecisionRecord::Source::rule, Verdict::act, 0}}});
  driver.routedIntent = "schedule_or_remind";
  ListWordsPutBack putBack(driver);

  const std::string couldNotFind = "Ostrin couldn't find \u201C" + request->what +
                                   "\u201D in your files or in Notes, so no reminder was made.";
  auto found = listInFiles(driver, *request);
  if (!found) {
    const auto notes = chainCompiler(driver, ChainWords::Kind::notes);
    if (!notes) {
      driver.say(couldNotFind);
      return Outcome::unable;
    }
    driver.typed = "read my " + request->what + " note";
    Compiling compiling = compile(driver, *notes);
    if (const auto* ended = std::get_if<Compiling::Ended>(&compiling.value)) return ended->outcome;
    const auto& steps = std::get<Compiling::Compiled>(compiling.value).compilation.steps;
    const auto readStep = std::find_if(steps.begin(), steps.end(),
                                       [](const CompiledStep& step) { return step.call.tool == "read_notes"; });
    if (readStep == steps.end()) {
      driver.say(couldNotFind);
      return Outcome::unable;
    }
    driver.enterPhase(Phase::act, Lane::binder);
    const StepOutcome outcome =
        runCompiledStep(driver, *readStep, 0, Route{notes->intent(), false, false, {}, std::nullopt});
    driver.stepBase = 1;
    const JSONValue* note = nullptr;
    if (outcome.result && !outcome.result->records.empty() && !outcome.result->records.front().items.empty()) {
      note = &outcome.result->records.front().items.front();
    }
    const JSONValue* text = note ? note->member("text") : nullptr;
    if (!text || !text->stringValue()) {
      driver.say(couldNotFind);
      return Outcome::unable;
    }
    const JSONValue* title = note->member("title");
    found = std::pair{*text->stringValue(), title && title->stringValue() ? *title->stringValue() : request->what};
  }
  const auto& [text, name] = *found;
  std::vector<std::string> items = listItems(text);
  if (items.empty()) {
    driver.say(name + " has no items to make reminders of, so none was made.");
    return Outcome::answered;
  }
  if (items.size() > mostReminders) items.resize(mostReminders);

  // The items came from a file or a note: they are kept as untrusted records
  // and only ever become the titles of reminder steps made here.
  std::vector<JSONValue> itemValues(items.begin(), items.end());
  driver.earlier.push_back(
      {std::nullopt, std::string(EarlierResult::kernelProducer), Provenance::untrusted, {Records{"list items", itemValues}}});
  driver.typed = std::string(reminderTemplate);
  Compiling compiling = compile(driver, *reminders);
  if (const auto* ended = std::get_if<Compiling::Ended>(&compiling.value)) return ended->outcome;
  const Compilation& reminderCompilation = std::get<Compiling::Compiled>(compiling.value).compilation;

  std::vector<Link> links;
  for (const auto& item : items) {
    Compilation compilation = reminderCompilation;
    for (auto& step : compilation.steps) {
      if (!step.call.arguments.contains("when") && !step.call.arguments.contains("title")) continue;
      step.call.arguments.erase("when");
      step.call.arguments["title"] = item;
      step.sentence = "Add the reminder \u201C" + item + "\u201D";
    }
    Link link{{ChainWords::Kind::reminders, "add a reminder to " + lowerFirst(item), false, false},
              Link::ByCompiler{reminders, std::move(compilation)},
              {},
              {},
              std::nullopt};
    driver.stepBase += static_cast<std::int64_t>(chainSteps(driver, link).size());
    links.push_back(std::move(link));
  }
  putBack.restore();
  driver.appendAnswer("From " + name + ":");
  driver.stepBase = 1;
  return runChain(driver, links);
}

}  // namespace ostrin::engine
