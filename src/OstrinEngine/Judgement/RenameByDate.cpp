#include "OstrinEngine/Judgement/RenameByDate.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <set>

namespace ostrin::engine {
namespace {

// Made per call: the stamp must not depend on the person's own date style.
class DateStamper {
 public:
  explicit DateStamper(const TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    format_ = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString("yyyy-MM-dd HH.mm.ss"),
                                                      icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) {
      format_.reset();
      return;
    }
    format_->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier)));
  }

  std::optional<std::string> stamp(std::chrono::system_clock::time_point date) const {
    if (!format_) return std::nullopt;
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    icu::UnicodeString text;
    format_->format(static_cast<UDate>(milliseconds), text);
    std::string result;
    text.toUTF8String(result);
    return result;
  }

 private:
  std::unique_ptr<icu::SimpleDateFormat> format_;
};

std::string extensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

std::string joinedPath(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

Compiled renameStep(const std::shared_ptr<Tool>& tool, const std::string& moved, const std::string& folder,
                    const std::string& oldName, const std::string& newName) {
  Change change;
  change.id = UUID::random();
  change.kind = Change::Kind::renamed;
  change.path = joinedPath(folder, newName);
  change.from = moved;
  change.summary = "Rename " + oldName + " to " + newName;
  return Compiled{tool, ToolCall{"rename_item", {{"path", JSONValue(moved)}, {"new_name", JSONValue(newName)}}}, 0,
                  std::vector<Change>{change}};
}

std::string namedLine(const std::vector<std::string>& named) {
  const std::vector<std::string> first(named.begin(), named.begin() + std::min<std::size_t>(named.size(), 4));
  std::string names = replacingAll(orList(first), " or ", " and ");
  if (named.size() > 4) names += " and " + std::to_string(named.size() - 4) + " more";
  return std::string(named.size() == 1 ? "Named it" : "Named them") + " by its date: " + names +
         ". Undo puts every name back.";
}

}  // namespace

FilePlan renameByDate(const RunDriver& driver, FilePlan plan) {
  return renameByDate(driver.parts.tool("rename_item"), std::move(plan), LookUp::currentTimeZone());
}

FilePlan renameByDate(const std::shared_ptr<Tool>& renameTool, FilePlan plan, const TimeZone& zone) {
  if (!renameTool) return plan;
  const DateStamper stamper(zone);
  std::set<std::string> taken;
  std::vector<std::string> named;
  const std::vector<Compiled> steps = plan.compiled;
  for (const auto& step : steps) {
    const std::string tool = step.tool->spec().name;
    if (tool != "move_files" && tool != "copy_files") continue;
    const auto folderArgument = step.call.arguments.find("to_folder");
    if (folderArgument == step.call.arguments.end() || !folderArgument->second.stringValue()) continue;
    const std::string folder = *folderArgument->second.stringValue();
    const auto pathsArgument = step.call.arguments.find("paths");
    if (pathsArgument == step.call.arguments.end() || !pathsArgument->second.arrayValue()) continue;
    for (const auto& element : *pathsArgument->second.arrayValue()) {
      if (!element.stringValue()) continue;
      const std::string& path = *element.stringValue();
      const auto facts = platform::itemFacts(path);
      if (!facts || !facts->changed) continue;
      const auto stamp = stamper.stamp(*facts->changed);
      if (!stamp) continue;
      const std::string oldName = ScopePlaces::lastComponentOf(path);
      const std::string extension = extensionOf(oldName);
      const auto withExtension = [&](std::string name) {
        return extension.empty() ? name : name + "." + extension;
      };
      std::string candidate = withExtension(*stamp);
      for (int counter = 2; taken.contains(candidate) || platform::itemFacts(joinedPath(folder, candidate));
           ++counter) {
        candidate = withExtension(*stamp + " " + std::to_string(counter));
      }
      taken.insert(candidate);
      named.push_back(candidate);
      plan.compiled.push_back(renameStep(renameTool, joinedPath(folder, oldName), folder, oldName, candidate));
    }
  }
  if (!named.empty()) plan.answers.push_back(namedLine(named));
  return plan;
}

}  // namespace ostrin::engine
