#pragma once
// What runs the passage encoder's compiled model: it loads a model from a
// path for chosen compute units. The program's own runtime is chosen where
// the live system is assembled; a copy without one has the absent runtime,
// and the index then searches by words only.

#include "OstrinMeaning/Encoder/EncoderModel.hpp"

#include <filesystem>
#include <memory>

namespace ostrin::meaning {

class EncoderRuntime {
 public:
  virtual ~EncoderRuntime();
  // Whether this runtime can run models on this machine at all.
  virtual bool isPresent() const = 0;
  // Throws with the runtime's description of why it cannot.
  virtual std::shared_ptr<EncoderModel> load(const std::filesystem::path& model, ComputeUnits units) const = 0;
};

// The runtime of a copy that has none: never present, loads nothing.
class AbsentEncoderRuntime final : public EncoderRuntime {
 public:
  ~AbsentEncoderRuntime() override;
  bool isPresent() const override;
  // Throws std::runtime_error.
  std::shared_ptr<EncoderModel> load(const std::filesystem::path& model, ComputeUnits units) const override;
};

}  // namespace ostrin::meaning
