#include "OstrinEngine/Judgement/DocumentSteps.hpp"

#include "OstrinEngine/Driver/AwaitedWork.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/TaskCompiling.hpp"
#include "OstrinEngine/TaskRun/DocumentWork.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Documents/DocumentFormat.hpp"
#include "OstrinSpec/Language/WordForms.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace ostrin::engine {
namespace {

// A name exists when anything at all is there, a link to nothing included:
// a document is never written over whatever holds its name.
bool documentPathTaken(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string documentExtensionOf(const std::string& name) {
  const std::string extension = std::filesystem::path(name).extension().string();
  return extension.size() > 1 ? extension.substr(1) : std::string();
}

std::string documentFolderJoined(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

std::string lowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The extension of the format the request's words ask for; PDF when none.
std::string requestedExtension(const RunDriver& driver) {
  return std::string(fileExtension(requestedFormat(driver.typed).value_or(DocumentFormat::pdf)));
}

std::shared_ptr<DocumentWork> documentWorkOf(const RunDriver& driver) {
  if (!driver.parts.documents)
    throw Halt(Outcome::unable, "Nothing was changed: Ostrin cannot read documents here without its on-device model.");
  return driver.parts.documents;
}

// The main points of a summary's outline: the items of its first bullets block.
std::vector<std::string> summaryQuotes(const DocumentOutline& outline) {
  for (const auto& block : outline.blocks)
    if (block.kind == DocumentOutline::Block::Kind::bullets) return block.items;
  return {};
}

std::string summaryReply(const ReadTask& task, const std::vector<std::string>& quotes) {
  const std::string about = Judgement::itemsPhrase(task);
  if (quotes.empty()) return "Ostrin could not find sentences to quote in " + about + ".";
  std::string text = "The main points of " + about + ", in their own words:";
  for (const auto& quote : quotes) text += "\n- \u201C" + quote + "\u201D";
  return text;
}

}  // namespace

namespace Judgement {

std::string defaultFolder(const RunDriver& driver) {
  const Scope& scope = driver.parts.scope;
  for (const auto& root : scope.roots)
    if (std::filesystem::path(root).filename() == "Desktop") return root;
  if (!scope.roots.empty()) return scope.roots.front();
  return scope.home;
}

std::string freeName(const std::string& folder, const std::string& name, const std::set<std::string>& taken) {
  std::string candidate = documentFolderJoined(folder, name);
  const std::string extension = documentExtensionOf(name);
  const std::string stem = extension.empty() ? name : name.substr(0, name.size() - extension.size() - 1);
  for (int n = 2; documentPathTaken(candidate) || taken.contains(candidate); ++n)
    candidate = documentFolderJoined(folder, stem + " " + std::to_string(n) + (extension.empty() ? "" : "." + extension));
  return candidate;
}

std::string summaryName(const ReadTask& task, const std::string& extension) {
  std::string phrase = task.items ? task.items->phrase : "documents";
  std::replace(phrase.begin(), phrase.end(), '/', ' ');
  std::replace(phrase.begin(), phrase.end(), ':', ' ');
  for (const std::string lead : {"my ", "the ", "all "})
    if (lowerAscii(phrase).starts_with(lead)) phrase.erase(0, lead.size());
  // Cut at a character's start, never inside one.
  std::size_t cut = 0;
  for (std::size_t characters = 0; cut < phrase.size() && characters < 60; ++characters) {
    ++cut;
    while (cut < phrase.size() && (static_cast<unsigned char>(phrase[cut]) & 0xC0) == 0x80) ++cut;
  }
  phrase.resize(cut);
  const auto first = phrase.find_first_not_of(" \t");
  phrase = first == std::string::npos ? "" : phrase.substr(first, phrase.find_last_not_of(" \t") - first + 1);
  return "Summary of " + phrase + "." + extension;
}

std::optional<FileSelection> adjustNameWord(const FileSelection& selection) {
  static const std::set<std::string> kindWords{"plan",   "note", "summary", "update",   "doc",     "document", "detail",
                                               "info",   "stuff", "timeline", "roadmap", "strategy", "recap"};
  if (selection.names.size() != 1 || !selection.exactNames.empty()) return std::nullopt;
  const auto words = matchingWords(selection.names.front());
  if (words.size() < 2 || words.size() > 3 || !kindWords.contains(words.back()) || words.front().size() < 4)
    return std::nullopt;
  FileSelection narrowed = selection;
  narrowed.names = {words.front()};
  return narrowed;
}

std::vector<Compiled> writeDocumentCall(RunDriver& driver, const std::optional<std::string>& name,
                                        const std::optional<std::string>& folder, const DocumentOutline& outline,
                                        const std::string& fallbackName, std::int64_t task,
                                        std::set<std::string>& planned) {
  const auto tool = driver.parts.tool("write_document");
  if (!tool) throw Halt(Outcome::unable, "Ostrin has no tool here to write a document.");
  std::string fileName = name.value_or(fallbackName);
  if (!documentFormat(documentExtensionOf(fileName))) fileName += "." + requestedExtension(driver);
  const std::string path = freeName(folder.value_or(defaultFolder(driver)), fileName, planned);
  planned.insert(path);
  // The tool takes the most recent outline; with several documents in one
  // plan that would be the last one for all of them, so each outline also
  // names the document it is for.
  driver.earlier.push_back(EarlierResult{std::nullopt,
                                         std::string(EarlierResult::kernelProducer),
                                         Provenance::untrusted,
                                         {Records{"outline", {outline.jsonValue()}}, Records{"document", {path}}}});
  const auto format = documentFormat(documentExtensionOf(path)).value_or(DocumentFormat::pdf);
  return {Compiled{tool,
                   ToolCall{"write_document", {{"path", path}, {"format", std::string(toString(format))}}},
                   task,
                   std::nullopt}};
}

}  // namespace Judgement

FilePlan writeDocuments(RunDriver& driver, DocumentStage stage, const StepGuards& guards) {
  std::map<std::string, std::string> texts;
  for (std::size_t i = 0; i < stage.readSteps.size(); ++i) {
    const Compiled& step = stage.readSteps[i];
    const ToolResult result = guards.run(step, driver.stepBase + static_cast<std::int64_t>(i), std::nullopt);
    const auto path = step.call.arguments.find("path");
    if (path != step.call.arguments.end() && path->second.stringValue())
      texts[*path->second.stringValue()] = result.detail.value_or("");
  }

  FilePlan plan;
  for (const auto& [index, task] : stage.readingTasks) {
    std::vector<DocumentWork::Document> documents;
    if (const auto found = stage.found.find(index); found != stage.found.end())
      for (const auto& file : found->second) {
        if (file.isFolder) continue;
        if (documents.size() == 6) break;
        const auto text = texts.find(file.path);
        documents.emplace_back(file, text == texts.end() ? std::string() : text->second);
      }
    const std::string extension = requestedExtension(driver);
    if (task.act == ReadTask::Act::compare) {
      const auto work = documentWorkOf(driver);
      const auto comparison = awaitedWork<DocumentWork::Comparison>(
          driver, [work, documents](std::stop_token stop) { return work->compare(documents, stop); });
      if (task.output && comparison.outline) {
        plan.written[index] = comparison.outline->title;
        for (auto& step : Judgement::writeDocumentCall(driver, task.output->name, task.output->parent,
                                                       *comparison.outline, "What changed." + extension, index,
                                                       stage.planned))
          stage.compiled.push_back(std::move(step));
      }
      plan.answers.push_back(comparison.text);
    } else if (task.act == ReadTask::Act::summarize) {
      const auto work = documentWorkOf(driver);
      const auto outline = awaitedWork<DocumentOutline>(
          driver, [work, documents, task](std::stop_token stop) { return work->summarize(documents, task, stop); });
      const auto quotes = summaryQuotes(outline);
      if (!task.output) {
        plan.answers.push_back(summaryReply(task, quotes));
        continue;
      }
      plan.written[index] = outline.title;
      plan.summarized[index] = {SummaryPoint{outline.title, quotes}};
      for (auto& step : Judgement::writeDocumentCall(driver, task.output->name, task.output->parent, outline,
                                                     Judgement::summaryName(task, extension), index, stage.planned))
        stage.compiled.push_back(std::move(step));
    } else if (task.question && task.question->is<FilesQuestion::Content>()) {
      const auto work = documentWorkOf(driver);
      const std::string question = task.question->as<FilesQuestion::Content>().text;
      plan.answers.push_back(awaitedWork<std::string>(driver, [work, documents, question](std::stop_token stop) {
        return work->answer(documents, question, stop);
      }));
    }
  }

  plan.reading = std::move(stage.reading);
  plan.found = std::move(stage.found);
  plan.notes = std::move(stage.notes);
  plan.compiled = std::move(stage.compiled);
  plan.firstIndex = static_cast<std::int64_t>(stage.readSteps.size());
  return plan;
}

}  // namespace ostrin::engine
