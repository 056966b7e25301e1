#include "OstrinEngine/Judgement/TextFileSteps.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/DocumentSteps.hpp"
#include "OstrinSpec/Language/WhenWords.hpp"
#include "Platform/Language/ByteCountText.hpp"

#include <unicode/coll.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>

namespace ostrin::engine {
namespace {

std::string listingSize(std::uint64_t bytes) {
  constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return platform::fileByteCount(std::min(bytes, largest));
}

// Names as the file manager orders them: the locale's collation, numbers by value.
void sortByName(std::vector<SelectedFile>& files) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getDefault(), status));
  if (U_FAILURE(status) || !collator) {
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return;
  }
  collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
  std::stable_sort(files.begin(), files.end(), [&](const SelectedFile& a, const SelectedFile& b) {
    UErrorCode compareStatus = U_ZERO_ERROR;
    return collator->compareUTF8(a.name, b.name, compareStatus) == UCOL_LESS;
  });
}

}  // namespace

namespace Judgement {

std::vector<Compiled> writeStep(RunDriver& driver, const std::optional<std::string>& name,
                                const std::optional<std::string>& folder, const std::string& text,
                                const std::string& fallback, std::int64_t index, std::set<std::string>& planned) {
  const auto tool = driver.parts.tool("write_text_file");
  if (!tool) throw Halt(Outcome::unable, "Ostrin has no tool here to write a file.");
  std::string fileName = name.value_or(fallback);
  if (std::filesystem::path(fileName).extension().string().size() <= 1) {
    if (fileName.ends_with('.')) fileName.pop_back();
    fileName += ".txt";
  }
  const std::string path = freeName(folder.value_or(defaultFolder(driver)), fileName, planned);
  planned.insert(path);
  return {Compiled{tool, ToolCall{"write_text_file", {{"path", path}, {"text", text}}}, index, std::nullopt}};
}

std::string fileListing(const RunDriver& driver, const std::vector<SelectedFile>& given, const ReadTask& task) {
  const WhenWords when{LookUp::currentTimeZone(), driver.parts.locale.inEnglish()};
  std::vector<SelectedFile> files = given;
  sortByName(files);
  std::string text = "Files in " + folderWord(task) + ", " + when.dayMonthYear(std::chrono::system_clock::now()) + "\n";
  std::uint64_t total = 0;
  for (const auto& file : files) {
    total += file.bytes;
    std::string details = file.isFolder ? "folder" : listingSize(file.bytes);
    if (file.changed) details += ", changed " + when.dayMonthYear(*file.changed);
    text += "\n- " + file.name + " (" + details + ")";
  }
  text += "\n\n" + std::to_string(files.size()) + (files.size() == 1 ? " item, " : " items, ") + listingSize(total) +
          " in all.";
  return text;
}

std::string folderWord(const ReadTask& task) {
  if (!task.items || task.items->selection.places.empty()) return "your folders";
  std::string place = task.items->selection.places.front();
  while (place.size() > 1 && place.ends_with('/')) place.pop_back();
  return std::filesystem::path(place).filename().string();
}

}  // namespace Judgement

}  // namespace ostrin::engine
