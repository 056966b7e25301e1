#include "OstrinMeaning/Encoder/MeaningResources.hpp"

#include "OstrinMeaning/Encoder/MeaningModelError.hpp"

#include <algorithm>
#include <string>
#include <system_error>

namespace ostrin::meaning {

std::vector<std::filesystem::path> MeaningResources::candidateFolders() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return {program.parent_path()};
}

std::optional<std::filesystem::path> MeaningResources::bundle(const std::vector<std::filesystem::path>& folders) {
  constexpr std::string_view ending = "_OstrinMeaning.bundle";
  for (const auto& folder : folders) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
      names.push_back(entries->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
      if (name.size() < ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0) {
        continue;
      }
      if (std::filesystem::is_directory(folder / name, error)) return folder / name;
    }
  }
  return std::nullopt;
}

std::filesystem::path MeaningResources::url(std::string_view name, std::string_view extension,
                                            const std::vector<std::filesystem::path>& folders) {
  const auto found = bundle(folders);
  if (!found) throw MeaningModelError::unavailable("the index's resource bundle is not beside this program");
  const std::string file = std::string(name) + "." + std::string(extension);
  for (const auto& place : {*found / file, *found / "Model" / file}) {
    std::error_code error;
    if (std::filesystem::exists(place, error)) return place;
  }
  std::string reason = file + " is not in the index's resource bundle";
  if (extension == encoderExtension) reason += " (Scripts/models fetches it)";
  throw MeaningModelError::unavailable(reason);
}

}  // namespace ostrin::meaning
