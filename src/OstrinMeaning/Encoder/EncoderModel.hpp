#pragma once
// A text-embedding model loaded by the encoder's runtime, as the passage
// encoder sees it: what inputs and outputs it describes, its creator's
// metadata, and one prediction from named arrays to named arrays.

#include "OstrinMeaning/Encoder/MultiArray.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::meaning {

// Where the runtime may run a model.
enum class ComputeUnits { cpuOnly, all };

struct FeatureDescription {
  // What a multi-array feature accepts: the shapes it enumerates (none when
  // it takes only its default shape) and its default shape.
  struct MultiArrayConstraint {
    std::vector<std::vector<std::int64_t>> enumeratedShapes;
    std::vector<std::int64_t> shape;
    bool operator==(const MultiArrayConstraint&) const = default;
  };

  std::string name;
  // None for a feature of another kind.
  std::optional<MultiArrayConstraint> multiArray;

  bool operator==(const FeatureDescription&) const = default;
};

struct ModelDescription {
  std::vector<FeatureDescription> inputs;
  std::vector<FeatureDescription> outputs;
  // What the model's creator wrote into it.
  std::map<std::string, std::string> metadata;

  bool operator==(const ModelDescription&) const = default;
};

using Features = std::map<std::string, MultiArray>;

class EncoderModel {
 public:
  virtual ~EncoderModel();
  virtual ModelDescription description() const = 0;
  // The outputs for these inputs. Throws what the runtime reports.
  virtual Features predict(const Features& inputs) = 0;
};

}  // namespace ostrin::meaning
