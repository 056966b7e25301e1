#pragma once
// What the file-plan judgement's tests share: a run on a made-up home with
// the file tools by name, files written into that home, a selector that
// answers from a script, and tasks built from the words a reader gives.

#include "DriverHarness.hpp"

#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/ItemsReading.hpp"
#include "OstrinEngine/Judgement/StepGuards.hpp"
#include "OstrinSpec/Tools/ToolContext.hpp"
#include "OstrinEngine/Reader/ReadTask.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinSpec/Files/FileSelecting.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace ostrin::engine {

// The file tools a file plan names, described only.
inline std::vector<std::shared_ptr<Tool>> judgementTools(const std::set<std::string>& leftOut = {}) {
  std::vector<std::shared_ptr<Tool>> tools;
  for (const auto& [name, tier] : std::vector<std::pair<std::string, RiskTier>>{
           {"move_files", RiskTier::reversibleWrite},
           {"copy_files", RiskTier::reversibleWrite},
           {"trash_items", RiskTier::destructive},
           {"rename_item", RiskTier::reversibleWrite},
           {"make_folder", RiskTier::reversibleWrite},
           {"write_text_file", RiskTier::reversibleWrite},
           {"read_file", RiskTier::read},
           {"write_document", RiskTier::reversibleWrite},
           {"open_file_with_app", RiskTier::reversibleWrite}})
    if (!leftOut.contains(name)) tools.push_back(describedTool(name, "files", tier, {Effect::writes}));
  return tools;
}

// A file in the home, with its folders, holding the text.
inline std::string homeFile(const std::string& home, const std::string& relative, const std::string& text = "x") {
  const std::string path = home + "/" + relative;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
  return path;
}

inline SelectedFile selected(const std::string& path, std::uint64_t bytes = 10,
                             std::optional<Date> changed = std::nullopt,
                             std::optional<std::string> contents = std::nullopt) {
  SelectedFile file;
  file.path = path;
  file.name = std::filesystem::path(path).filename().string();
  file.bytes = bytes;
  file.changed = changed;
  file.kind = "file";
  file.contents = std::move(contents);
  return file;
}

inline Date dayOf(int daysAfter2025) {
  return Date(std::chrono::sys_days(std::chrono::year(2025) / 1 / 1) + std::chrono::days(daysAfter2025));
}

// Answers each search from the script in order (the last answer repeats), or
// throws the failure set; keeps every selection it was asked.
class ScriptedSelector final : public FileSelecting {
 public:
  FilesSelected select(const FileSelection& selection, const Scope&, bool, std::stop_token) const override {
    asked.push_back(selection);
    if (failure) throw *failure;
    if (answer) return answer(selection);
    if (script.empty()) return {};
    FilesSelected next = script.front();
    if (script.size() > 1) script.pop_front();
    return next;
  }

  mutable std::deque<FilesSelected> script;
  std::function<FilesSelected(const FileSelection&)> answer;
  std::optional<ToolFailure> failure;
  mutable std::vector<FileSelection> asked;
};

inline FilesSelected filesSelected(std::vector<SelectedFile> files, bool isComplete = true, std::int64_t unread = 0) {
  const auto count = static_cast<std::int64_t>(files.size());
  return {std::move(files), count, isComplete, unread};
}

inline ItemWords itemWords(std::string phrase, FileSelection selection = {}) {
  ItemWords items;
  items.phrase = std::move(phrase);
  items.selection = std::move(selection);
  return items;
}

inline ReadTask taskOf(ReadTask::Act act, std::optional<ItemWords> items = std::nullopt) {
  ReadTask task;
  task.act = act;
  task.items = std::move(items);
  return task;
}

inline std::vector<std::string> stringsOf(const JSONValue& value) {
  std::vector<std::string> texts;
  if (const auto* array = value.arrayValue())
    for (const auto& element : *array) texts.push_back(element.stringValue() ? *element.stringValue() : "?");
  return texts;
}

// Steps previewed and run by their tools straight away, nothing asked; every
// step's number and whether it was asked is kept.
struct DirectGuards {
  explicit DirectGuards(RunDriver& driver) : driver(driver) {}
  StepGuards guards() {
    return {[this](const Compiled& step) {
              return step.tool->plan(step.call, ToolContext(driver.id, driver.parts.scope), {});
            },
            [this](const Compiled& step, const std::vector<Change>&) { asked.push_back(step.call.tool); },
            [this](const Compiled& step, std::int64_t index, const std::optional<std::vector<Change>>&) {
              ran.push_back(index);
              return step.tool->run(step.call, ToolContext(driver.id, driver.parts.scope), {});
            }};
  }
  RunDriver& driver;
  std::vector<std::string> asked;
  std::vector<std::int64_t> ran;
};

// A harness whose parts hold the file tools.
struct JudgementRun {
  explicit JudgementRun(std::string request = "move the PDFs in Downloads to Documents",
                        std::set<std::string> leftOut = {}, std::vector<ScriptedModel::Reply> script = {})
      : harness(std::move(script), std::move(request)) {
    harness.parts.tools = judgementTools(leftOut);
  }
  RunDriver& driver() { return harness.driver(); }
  std::string home() const { return harness.home.path(); }

  // The request's items read as a run reads them: a reader over what the
  // home holds now, without a model.
  ItemsRead read() {
    auto& run = driver();
    std::vector<KnownItem> known;
    for (const auto& item : run.parts.world->listFolder(run.parts.scope, World::inventoryLimit).items)
      known.push_back({item.path, item.isFolder});
    const Reader reader = makeReader(run.parts.scope, known, {}, std::chrono::system_clock::now(),
                                     Calendar{TimeZone{"UTC"}, Locale{"en_US"}});
    auto clauses = readRequestClauses(reader, run.typed);
    if (!clauses) return {};
    return readTaskItems(run, reader, std::move(*clauses));
  }

  DriverHarness harness;
};

}  // namespace ostrin::engine
