#include "OstrinMeaning/Encoder/PassageEncoder.hpp"

#include "../Platform/TemporaryFolder.hpp"
#include "OstrinMeaning/Encoder/MeaningModelError.hpp"
#include "OstrinMeaning/Encoder/MeaningResources.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace ostrin::meaning {
namespace {

using Ids = std::vector<std::int32_t>;
using Shape = std::vector<std::int64_t>;

// A model that describes itself as told and predicts with the test's function.
class FakeModel final : public EncoderModel {
 public:
  ModelDescription describing;
  std::function<Features(const Features&)> predicting;
  std::vector<Features> inputs;

  ModelDescription description() const override { return describing; }
  Features predict(const Features& given) override {
    inputs.push_back(given);
    return predicting(given);
  }
};

class FakeRuntime final : public EncoderRuntime {
 public:
  explicit FakeRuntime(std::shared_ptr<FakeModel> model) : model_(std::move(model)) {}
  bool isPresent() const override { return true; }
  std::shared_ptr<EncoderModel> load(const std::filesystem::path&, ComputeUnits units) const override {
    loadedFor = units;
    if (!model_) throw std::runtime_error("the model file is damaged");
    return model_;
  }
  mutable std::optional<ComputeUnits> loadedFor;

 private:
  std::shared_ptr<FakeModel> model_;
};

Features embedding(MultiArray vector) {
  return Features{{"embedding", std::move(vector)}};
}

std::shared_ptr<FakeModel> model(std::vector<Shape> lengths, Shape output = {1, 4}, Shape fixed = {1, 512}) {
  auto made = std::make_shared<FakeModel>();
  made->describing.inputs = {{"input_ids", FeatureDescription::MultiArrayConstraint{std::move(lengths), fixed}},
                             {"attention_mask", FeatureDescription::MultiArrayConstraint{{}, fixed}}};
  made->describing.outputs = {{"embedding", FeatureDescription::MultiArrayConstraint{{}, std::move(output)}}};
  made->predicting = [](const Features&) { return embedding({{1, 4}, std::vector<float>{0.5F, -1, 2, 0}}); };
  return made;
}

// The pieces "a" (4) and "##a" (5) and the four framing pieces: nine entries.
const char* const vocabulary = "[PAD]\n[UNK]\n[CLS]\n[SEP]\na\n##a\nb\n##b\nc\n";

std::string words(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += i == 0 ? "a" : " a";
  return text;
}

// A program folder with the encoder's bundle beside it.
struct Installed {
  platform::TemporaryFolder folder;
  std::filesystem::path bundle;
  Installed() {
    bundle = folder.folder("Ostrin_OstrinMeaning.bundle");
    folder.folder("Ostrin_OstrinMeaning.bundle/index-encoder.mlmodelc");
    folder.file("Ostrin_OstrinMeaning.bundle/index-vocab.txt", vocabulary);
  }
  std::vector<std::filesystem::path> folders() const { return {folder.path()}; }
  std::filesystem::path model() const { return bundle / "index-encoder.mlmodelc"; }
  std::filesystem::path vocab() const { return bundle / "index-vocab.txt"; }
};

std::string reasonOf(const std::function<void()>& make) {
  try {
    make();
  } catch (const MeaningModelError& error) {
    return error.reason();
  }
  return "made";
}

TEST(PassageEncoder, PadsToTheShortestLengthThatHoldsTheText) {
  const Installed installed;
  const auto fake = model({{1, 2}, {1, 512}, {1, 128}});
  FakeRuntime runtime(fake);
  const auto encoder = PassageEncoder::load(ComputeUnits::cpuOnly, runtime, installed.folders());
  EXPECT_EQ(encoder->lengths(), (std::vector<std::int64_t>{128, 512}));
  EXPECT_EQ(encoder->computeUnits(), ComputeUnits::cpuOnly);
  EXPECT_EQ(runtime.loadedFor, ComputeUnits::cpuOnly);

  EXPECT_EQ(encoder->encode("\n  " + words(40) + " \t\n"), (std::vector<float>{0.5F, -1, 2, 0}));
  ASSERT_EQ(fake->inputs.size(), 1U);
  Ids ids{2};
  ids.insert(ids.end(), 40, 4);
  ids.push_back(3);
  Ids padded = ids;
  padded.insert(padded.end(), 86, 0);
  Ids mask(42, 1);
  mask.insert(mask.end(), 86, 0);
  EXPECT_EQ(fake->inputs[0].at("input_ids"), (MultiArray{{1, 128}, padded}));
  EXPECT_EQ(fake->inputs[0].at("attention_mask"), (MultiArray{{1, 128}, mask}));
  EXPECT_EQ(fake->inputs[0].size(), 2U);

  // Longer than the largest length: its first 510 pieces.
  ASSERT_TRUE(encoder->encode(words(600)));
  Ids kept{2};
  kept.insert(kept.end(), 510, 4);
  kept.push_back(3);
  EXPECT_EQ(fake->inputs[1].at("input_ids"), (MultiArray{{1, 512}, kept}));
  EXPECT_EQ(encoder->tokenIDs(words(600)), kept);
}

TEST(PassageEncoder, GivesNothingForBlankTextOrAnOutputItCannotTrust) {
  const Installed installed;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::string text;
    Features output;
    std::optional<std::vector<float>> vector;
  };
  const Case cases[] = {
      {"only blanks and line ends", " \n\t\u2028 ", embedding({{1, 4}, std::vector<float>{1, 2, 3, 4}}),
       std::nullopt},
      {"no embedding", "a", Features{{"pooled", MultiArray{{1, 4}, std::vector<float>{1, 2, 3, 4}}}}, std::nullopt},
      {"another width", "a", embedding({{1, 3}, std::vector<float>{1, 2, 3}}), std::nullopt},
      {"not a number", "a", embedding({{1, 4}, std::vector<double>{1, nan, 3, 4}}), std::nullopt},
      {"16-bit floats", "a",
       embedding({{1, 4}, std::vector<Float16>{{0x3C00}, {0xC000}, {0x7BFF}, {0x0001}}}),
       std::vector<float>{1, -2, 65504, std::ldexp(1.0F, -24)}},
      {"infinity in 16 bits", "a", embedding({{1, 4}, std::vector<Float16>{{0x7C00}, {0}, {0}, {0}}}), std::nullopt},
      {"whole numbers", "a", embedding({{4}, std::vector<std::int32_t>{1, -2, 3, 0}}), std::vector<float>{1, -2, 3, 0}},
  };
  for (const auto& c : cases) {
    const auto fake = model({{1, 8}});
    fake->predicting = [&](const Features&) { return c.output; };
    FakeRuntime runtime(fake);
    PassageEncoder encoder(installed.model(), installed.vocab(), ComputeUnits::all, runtime);
    EXPECT_EQ(encoder.encode(c.text), c.vector) << c.name;
  }
  const auto fake = model({{1, 8}});
  FakeRuntime runtime(fake);
  PassageEncoder encoder(installed.model(), installed.vocab(), ComputeUnits::all, runtime);
  EXPECT_EQ(encoder.encode("  \n"), std::nullopt);
  EXPECT_TRUE(fake->inputs.empty());
  EXPECT_EQ(encoder.tokenIDs("  \n"), (Ids{2, 3}));
}

TEST(PassageEncoder, AFailedPredictionIsThrownAndTheEncoderGoesOn) {
  const Installed installed;
  const auto fake = model({{1, 8}});
  bool fails = true;
  fake->predicting = [&](const Features&) {
    if (fails) throw std::runtime_error("out of memory");
    return embedding({{1, 4}, std::vector<float>{1, 2, 3, 4}});
  };
  FakeRuntime runtime(fake);
  PassageEncoder encoder(installed.model(), installed.vocab(), ComputeUnits::all, runtime);
  EXPECT_THROW(encoder.encode("a"), std::runtime_error);
  fails = false;
  EXPECT_EQ(encoder.encode("a"), (std::vector<float>{1, 2, 3, 4}));
}

TEST(PassageEncoder, TakesItsLengthsWidthAndNameFromTheModel) {
  const Installed installed;
  struct Case {
    const char* name;
    std::shared_ptr<FakeModel> model;
    std::vector<std::int64_t> lengths;
    std::string identifier;
  };
  auto named = model({{1, 64}});
  named->describing.metadata = {{"encoderName", "mini-encoder"}, {"author", "us"}};
  auto fixed = model({}, {1, 4}, {1, 256});
  auto trial = model({{1, 16}, {1, 4}}, {1, 0});
  trial->predicting = [](const Features&) { return embedding({{1, 6}, std::vector<float>(6, 0.5F)}); };
  auto unshaped = model({{1, 16}}, {});
  unshaped->predicting = [](const Features&) { return embedding({{1, 3}, std::vector<float>(3, 0.5F)}); };
  const Case cases[] = {
      {"a name in the metadata", named, {64}, "coreml;mini-encoder;d4;wordpiece-uncased-9"},
      {"one fixed shape", fixed, {256}, "coreml;index-encoder;d4;wordpiece-uncased-9"},
      {"the width from a trial", trial, {4, 16}, "coreml;index-encoder;d6;wordpiece-uncased-9"},
      {"no output shape at all", unshaped, {16}, "coreml;index-encoder;d3;wordpiece-uncased-9"},
  };
  for (const auto& c : cases) {
    FakeRuntime runtime(c.model);
    PassageEncoder encoder(installed.model(), installed.vocab(), ComputeUnits::cpuOnly, runtime);
    EXPECT_EQ(encoder.lengths(), c.lengths) << c.name;
    EXPECT_EQ(encoder.identifier(), c.identifier) << c.name;
  }
  // The trial is the two framing ids at the smallest length.
  EXPECT_EQ(trial->inputs.at(0).at("input_ids"), (MultiArray{{1, 4}, Ids{2, 3, 0, 0}}));
  EXPECT_EQ(trial->inputs.at(0).at("attention_mask"), (MultiArray{{1, 4}, Ids{1, 1, 0, 0}}));
}

TEST(PassageEncoder, SaysWhyItCannotBeMade) {
  const Installed installed;
  platform::TemporaryFolder empty;
  platform::TemporaryFolder noModel;
  noModel.file("Ostrin_OstrinMeaning.bundle/index-vocab.txt", vocabulary);
  platform::TemporaryFolder noVocabulary;
  noVocabulary.folder("Ostrin_OstrinMeaning.bundle/Model/index-encoder.mlmodelc");

  auto noMask = model({{1, 8}});
  noMask->describing.inputs.pop_back();
  auto textOutput = model({{1, 8}});
  textOutput->describing.outputs[0].multiArray.reset();
  auto shortInputs = model({{1, 2}, {}}, {1, 4}, {1, 2});
  auto unknownWidth = model({{1, 8}}, {1, 0});
  unknownWidth->predicting = [](const Features&) -> Features { throw std::runtime_error("no"); };
  auto emptyWidth = model({{1, 8}}, {});
  emptyWidth->predicting = [](const Features&) { return embedding({{1, 0}, std::vector<float>{}}); };

  struct Case {
    const char* name;
    std::function<void()> make;
    std::string reason;
  };
  const auto loadFrom = [](const std::string& folder, std::shared_ptr<FakeModel> fake) {
    return [folder, fake] {
      FakeRuntime runtime(fake);
      PassageEncoder::load(ComputeUnits::cpuOnly, runtime, {folder});
    };
  };
  const auto makeWith = [&](std::shared_ptr<FakeModel> fake) {
    return [&installed, fake] {
      FakeRuntime runtime(fake);
      PassageEncoder(installed.model(), installed.vocab(), ComputeUnits::cpuOnly, runtime);
    };
  };
  const Case cases[] = {
      {"no bundle", loadFrom(empty.path(), model({{1, 8}})), "the index's resource bundle is not beside this program"},
      {"no model in the bundle", loadFrom(noModel.path(), model({{1, 8}})),
       "index-encoder.mlmodelc is not in the index's resource bundle (Scripts/models fetches it)"},
      {"no vocabulary in the bundle", loadFrom(noVocabulary.path(), model({{1, 8}})),
       "index-vocab.txt is not in the index's resource bundle"},
      {"nothing at the model's path",
       [&] {
         FakeRuntime runtime(model({{1, 8}}));
         PassageEncoder(installed.bundle / "other.mlmodelc", installed.vocab(), ComputeUnits::cpuOnly, runtime);
       },
       "the encoder model is missing at other.mlmodelc"},
      {"an incomplete vocabulary",
       [&] {
         FakeRuntime runtime(model({{1, 8}}));
         const auto vocab = installed.folder.file("short.txt", "[UNK]\n[CLS]\n");
         PassageEncoder(installed.model(), vocab, ComputeUnits::cpuOnly, runtime);
       },
       "the vocabulary has no [UNK], [CLS], [SEP] or [PAD]"},
      {"a model the runtime cannot load", makeWith(nullptr),
       "the encoder model cannot be loaded (the model file is damaged)"},
      {"no runtime in this copy",
       [&] { PassageEncoder(installed.model(), installed.vocab(), ComputeUnits::cpuOnly, AbsentEncoderRuntime()); },
       "the encoder model cannot be loaded (this copy of Ostrin has no runtime for encoder models)"},
      {"no attention mask", makeWith(noMask),
       "the encoder model does not have the inputs and output the index expects"},
      {"an embedding that is no array", makeWith(textOutput),
       "the encoder model does not have the inputs and output the index expects"},
      {"no length of 3 or more", makeWith(shortInputs), "the encoder model accepts no usable input length"},
      {"a width no trial can tell", makeWith(unknownWidth), "the encoder model does not say how wide its vector is"},
      {"a trial with an empty vector", makeWith(emptyWidth), "the encoder model does not say how wide its vector is"},
  };
  for (const auto& c : cases) EXPECT_EQ(reasonOf(c.make), c.reason) << c.name;
}

TEST(PassageEncoder, IsAvailableOnlyWithARuntimeAndAModel) {
  const Installed installed;
  platform::TemporaryFolder empty;
  FakeRuntime present(model({{1, 8}}));
  const AbsentEncoderRuntime absent;
  EXPECT_TRUE(PassageEncoder::isAvailable(present, installed.folders()));
  EXPECT_FALSE(PassageEncoder::isAvailable(absent, installed.folders()));
  EXPECT_FALSE(PassageEncoder::isAvailable(present, {empty.path()}));
  EXPECT_FALSE(PassageEncoder::isAvailable(present, {}));
}

TEST(MeaningResources, TakesTheFirstBundleOfTheFirstFolderThatHasOne) {
  platform::TemporaryFolder first;
  platform::TemporaryFolder second;
  platform::TemporaryFolder third;
  first.file("Fake_OstrinMeaning.bundle", "a file, not a bundle");
  second.folder("B_OstrinMeaning.bundle/Model");
  second.folder("A_OstrinMeaning.bundle");
  second.file("A_OstrinMeaning.bundle/index-vocab.txt", vocabulary);
  third.folder("0_OstrinMeaning.bundle");
  const std::vector<std::filesystem::path> folders{first / "missing", first.path(), second.path(), third.path()};
  EXPECT_EQ(MeaningResources::bundle(folders), second / "A_OstrinMeaning.bundle");
  EXPECT_EQ(MeaningResources::url("index-vocab", "txt", folders), second / "A_OstrinMeaning.bundle/index-vocab.txt");
  EXPECT_EQ(MeaningResources::bundle({first.path()}), std::nullopt);

  second.file("A_OstrinMeaning.bundle/Model/index-encoder.mlmodelc", "model");
  EXPECT_EQ(MeaningResources::url("index-encoder", "mlmodelc", folders),
            second / "A_OstrinMeaning.bundle/Model/index-encoder.mlmodelc");
}

TEST(MeaningResources, LooksBesideTheRunningProgram) {
  const auto folders = MeaningResources::candidateFolders();
  ASSERT_EQ(folders.size(), 1U);
  EXPECT_TRUE(std::filesystem::exists(folders[0] / "OstrinMeaningTests"));
}

}  // namespace
}  // namespace ostrin::meaning
