#include "OstrinEngine/Chores/Zipping.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Chores/ChoreSteps.hpp"
#include "OstrinEngine/Driver/Clarifying.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Judgement/ApprovedStep.hpp"
#include "OstrinEngine/Judgement/StepPreview.hpp"
#include "OstrinEngine/Judgement/TaskExecutor.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinSpec/Decisions/StandardQuestions.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Runs/PlanStep.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <sys/stat.h>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace ostrin::engine::chores {
namespace {

// The longest name, in bytes, a folder entry may have.
constexpr std::size_t longestName = 255;

bool zipItemExists(const std::string& path) {
  struct stat facts {};
  return ::lstat(path.c_str(), &facts) == 0;
}

bool zipLiesWithin(const std::string& path, const std::string& folder) {
  return path == folder || path.starts_with(folder + "/");
}

std::string capitalizedFirst(const std::string& text) {
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  if (unicode.isEmpty()) return text;
  const UChar32 first = unicode.char32At(0);
  unicode.replace(0, U16_LENGTH(first), icu::UnicodeString(static_cast<UChar32>(u_toupper(first))));
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

// The base name cut, at a character's edge, so that the name with its
// number and ending stays within what a folder entry may hold.
std::string fittedBase(const std::string& base, std::size_t tailBytes) {
  if (base.size() + tailBytes <= longestName) return base;
  std::size_t keep = longestName > tailBytes ? longestName - tailBytes : 0;
  while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
  return base.substr(0, keep);
}

// The free archive path in the folder: "B.zip", "B 2.zip", "B 3.zip", …
std::string freeArchivePath(const std::string& folder, const std::string& base) {
  std::string path = folder + "/" + fittedBase(base, 4) + ".zip";
  for (int n = 2; zipItemExists(path); ++n) {
    const std::string tail = " " + std::to_string(n) + ".zip";
    path = folder + "/" + fittedBase(base, tail.size()) + tail;
  }
  return path;
}

struct ZipItems {
  std::vector<std::string> items;
  std::string base;
  std::string words;
};

}  // namespace

ZipPlanning zipPlan(RunDriver& driver, const ZipReading& reading, const std::shared_ptr<Tool>& tool) {
  const Scope& scope = driver.parts.scope;
  const World& world = *driver.parts.world;
  const std::string home = ScopePlaces::standardized(scope.home);
  ZipItems chosen;
  if (reading.usesPrevious) {
    std::vector<std::string> items;
    bool carried = driver.carried.has_value();
    if (carried) {
      items = *driver.carried;
    } else {
      for (const auto& path : driver.listedHere) {
        if (zipItemExists(path)) items.push_back(path);
      }
    }
    if (items.empty()) {
      driver.say("Which files should I zip? Say them, for example the PDFs in Downloads.");
      return Outcome::answered;
    }
    chosen.base = Zipping::describeItems(items);
    if (items.size() == 1) {
      chosen.words = nameOf(items.front());
      if (carried && !zipItemExists(items.front())) chosen.words = "the " + chosen.words + " folder";
    } else {
      chosen.words = "the " + std::to_string(items.size()) + " " +
                     (lowercased(chosen.base) == "files" ? std::string("files") : chosen.base);
    }
    chosen.items = std::move(items);
  } else if (const auto root = Zipping::rootNamed(reading.what, scope)) {
    chosen = {{*root}, nameOf(*root), "your " + nameOf(*root)};
  } else if (const auto folder = Zipping::folderNamed(reading.what, scope, world)) {
    chosen = {{*folder}, nameOf(*folder), "the " + nameOf(*folder) + " folder"};
  } else if (reading.namesFolder) {
    driver.say("There's no folder called \u201C" + reading.what +
               "\u201D in your Desktop, Documents or Downloads, so nothing was zipped.");
    return Outcome::answered;
  } else {
    std::vector<KnownItem> known;
    for (const auto& item : world.listFolder(scope, World::inventoryLimit).items) known.push_back({item.path, item.isFolder});
    const Reader reader =
        makeReader(scope, known, {}, driver.referenceDate(), Calendar{LookUp::currentTimeZone(), driver.parts.locale});
    const auto clauses = readRequestClauses(reader, "find " + reading.what);
    std::optional<std::vector<ReadTask>> tasks;
    if (clauses) {
      Reader::Decisions decisions;
      std::optional<std::string> asked;
      std::optional<Reader::Open> open;
      tasks = reader.readItems(clauses->clauses, clauses->quoted, decisions, asked, open);
    }
    if (!tasks || tasks->empty() || !tasks->front().items || !tasks->front().items->unknown.empty() ||
        !driver.parts.files) {
      driver.say("I couldn't tell which files \u201C" + reading.what +
                 "\u201D means, so nothing was zipped. Say them, for example the PDFs in Downloads.");
      return Outcome::answered;
    }
    const ItemWords& words = *tasks->front().items;
    for (const auto& file : searchFiles(driver, driver.parts.files, words.selection, false).files) {
      chosen.items.push_back(file.path);
    }
    if (chosen.items.empty()) {
      driver.say("There are no " + words.label + " to zip, so nothing was made.");
      return Outcome::answered;
    }
    chosen.base = capitalizedFirst(words.label);
    chosen.words = chosen.items.size() == 1 ? nameOf(chosen.items.front())
                                            : "the " + std::to_string(chosen.items.size()) + " " + words.label;
  }

  for (const auto& item : chosen.items) {
    if (zipItemExists(item)) driver.seenFiles.push_back(item);
  }
  // What is zipped, as the disk has it: an archive never goes into a folder it packs.
  std::vector<std::string> packed;
  for (const auto& item : chosen.items) packed.push_back(world.canonicalPath(item));
  const auto packs = [&](const std::string& folder) {
    const std::string real = world.canonicalPath(folder);
    return std::any_of(packed.begin(), packed.end(), [&](const std::string& item) { return zipLiesWithin(real, item); });
  };

  std::string folder;
  if (reading.target) {
    const auto named = Zipping::targetFolder(*reading.target, scope, world);
    if (!named) {
      driver.say("There's no folder \u201C" + *reading.target +
                 "\u201D in your Desktop, Documents or Downloads to put the ZIP in, so nothing was zipped.");
      return Outcome::answered;
    }
    if (packs(*named)) {
      driver.say("The ZIP can't go into " + shortPath(driver, *named) + ": it would be inside " + chosen.words +
                 ", which it packs. Nothing was zipped.");
      return Outcome::answered;
    }
    folder = *named;
  } else {
    std::vector<std::string> roots;
    for (const auto& root : scope.roots) roots.push_back(ScopePlaces::standardized(root));
    const std::string first = parentOf(chosen.items.front());
    const bool shared = std::all_of(chosen.items.begin(), chosen.items.end(),
                                    [&](const std::string& item) { return parentOf(item) == first; });
    const bool zipsRoot = std::any_of(chosen.items.begin(), chosen.items.end(), [&](const std::string& item) {
      return std::find(roots.begin(), roots.end(), ScopePlaces::standardized(item)) != roots.end();
    });
    folder = shared && !zipsRoot ? first : home + "/Desktop";
    // Zipping the Desktop itself: the archive goes to the first allowed
    // folder that lies outside everything zipped.
    if (packs(folder)) {
      const auto outside = std::find_if(roots.begin(), roots.end(), [&](const std::string& root) { return !packs(root); });
      if (outside == roots.end()) {
        driver.say("There's no folder outside " + chosen.words + " to put the ZIP in, so nothing was zipped.");
        return Outcome::answered;
      }
      folder = *outside;
    }
  }

  const std::string archive = freeArchivePath(folder, chosen.base);
  JSONValue::Array paths;
  for (const auto& item : chosen.items) paths.emplace_back(item);
  Compiled step{tool, ToolCall{"make_zip", {{"paths", JSONValue(std::move(paths))}, {"path", JSONValue(archive)}}}, 0,
                std::nullopt};
  if (!std::all_of(chosen.items.begin(), chosen.items.end(), zipItemExists)) {
    step.expected = std::vector<Change>{Change{UUID::random(), Change::Kind::created, archive, std::nullopt,
                                               "Make " + nameOf(archive) + " from " + chosen.words, std::nullopt,
                                               std::nullopt, std::nullopt}};
  }
  const bool one = chosen.items.size() == 1;
  const std::string said = "Made " + shortPath(driver, archive) + " from " + chosen.words + ", which " +
                           (one ? "stays" : "stay") + " as " + (one ? "it was" : "they were") +
                           ". Undo takes the ZIP away.";
  return ZipPlan{std::move(step), archive, chosen.words, chosen.items, said};
}

std::optional<Outcome> runZip(RunDriver& driver) {
  // A new request is read as the person wrote it: respelled, a destination
  // such as "Documents/Archive" reads "a folder called Archive in Documents".
  const bool asWritten = !driver.tidyAfter && driver.continuing.is<Continuing::Reading::New>();
  const std::string& text = asWritten ? driver.message : driver.typed;
  if (isRecurringRequest(text)) return std::nullopt;
  const auto tool = driver.parts.tool("make_zip");
  if (!tool) return std::nullopt;
  const auto reading = Zipping::read(RequestWords::firstLine(text));
  if (!reading) return std::nullopt;
  driver.enterPhase(Phase::route, Lane::router);
  driver.emit(Lane::router, {EngineEvent::Kind::Decided{{StandardQuestions::intent().id, "organize_files", 1.0,
                                                          DecisionRecord::Source::rule, Verdict::act, 0}}});
  driver.routedIntent = "organize_files";
  try {
    auto planning = zipPlan(driver, *reading, tool);
    if (const auto* ended = std::get_if<Outcome>(&planning)) return *ended;
    const ZipPlan& plan = std::get<ZipPlan>(planning);
    driver.enterPhase(Phase::plan, Lane::planner);
    const ToolSpec spec = tool->spec();
    driver.emit(Lane::planner, {EngineEvent::Kind::PlanProposed{
                                   "Make a ZIP of " + plan.what,
                                   {PlanStep{0, "make_zip", "files", "Make " + nameOf(plan.target), spec.tier}}}});
    const auto preview = previewStep(driver, plan.step);
    const JudgedItems judged = judgedItems(driver, preview);
    askToMakeChanges(driver, {plan.step}, {preview}, Route{"organize_files", false, false, {}, std::nullopt}, 0, {},
                     std::nullopt);
    driver.enterPhase(Phase::act, Lane::binder);
    const ToolResult made = runApprovedStep(driver, plan.step, 0, preview, judged);
    // What the archive could not take in (a pipe, a socket) is said, so the
    // answer does not pass for a copy of everything.
    static const TextPattern leftOut(R"(\. ((?:[\d,]+) items? (?:was|were) left out because .*)$)");
    const auto note = leftOut.find(made.digest);
    driver.say(plan.said + (note ? " " + std::string(note->text(made.digest, 1)) : ""));
    return Outcome::completed;
  } catch (const Halt& halt) {
    driver.say(halt.text);
    return halt.outcome;
  }
}

}  // namespace ostrin::engine::chores
