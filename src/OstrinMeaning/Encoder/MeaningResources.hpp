#pragma once
// Where the passage encoder's files are: a resource bundle, a folder whose
// name ends in "_OstrinMeaning.bundle", in the program's own folder, holding
// the compiled model "index-encoder.mlmodelc" and the vocabulary
// "index-vocab.txt" at its top or in its folder "Model". Looked up afresh
// every time; nothing is cached.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace ostrin::meaning {

struct MeaningResources {
  MeaningResources() = delete;

  static constexpr std::string_view encoderName = "index-encoder";
  static constexpr std::string_view encoderExtension = "mlmodelc";
  static constexpr std::string_view vocabularyName = "index-vocab";
  static constexpr std::string_view vocabularyExtension = "txt";

  // The folders looked in: the one that holds the running program.
  static std::vector<std::filesystem::path> candidateFolders();

  // In the first candidate folder that has one, the bundle whose name sorts
  // first; none when no folder has one.
  static std::optional<std::filesystem::path> bundle(const std::vector<std::filesystem::path>& folders);
  // The resource in that bundle. Throws MeaningModelError when there is no
  // bundle or the bundle lacks the resource.
  static std::filesystem::path url(std::string_view name, std::string_view extension,
                                   const std::vector<std::filesystem::path>& folders);
};

}  // namespace ostrin::meaning
