#include "Ostrin_Kivo/Product/ProductMaking.hpp"

#include "OstrinApple/LanguageModel/AppleModel.hpp"
#include "OstrinLive/Assembly/OstrinLive.hpp"
#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"
#include "Ostrin_Kivo/Product/Product.hpp"

#include <algorithm>
#include <chrono>

namespace ostrin::kivo {

namespace {

// As long as the live system gives a model's one answer.
constexpr std::chrono::seconds productModelTimeLimit{120};

std::string makingValueAfter(const std::vector<std::string>& arguments, const std::string& name) {
  const auto found = std::find(arguments.begin(), arguments.end(), name);
  return found == arguments.end() || found + 1 == arguments.end() ? std::string() : *(found + 1);
}

}  // namespace

apple::ModelSetting modelSettingFrom(const std::vector<std::string>& arguments) {
  return {makingValueAfter(arguments, "--model-server"), makingValueAfter(arguments, "--model-script")};
}

Startup::Prepare productMaking(apple::ModelSetting model) {
  return [model](const LaunchOptions& launch, AppSettings& settings) -> Startup::Assemble {
    const live::Options options = Product::liveOptions(launch, settings);
    AppSettings* kept = &settings;
    return [model, options, launch, kept]() -> Startup::Build {
      auto assembled = std::make_shared<live::OstrinLive>(
          live::OstrinLive::make(options, apple::AppleModel::client(productModelTimeLimit, model), nullptr,
                                 live::RealHomes::onThisMac()));
      return [assembled, launch, kept]() -> std::unique_ptr<QObject> {
        return std::make_unique<Product>(launch, *kept, std::make_unique<live::OstrinLive>(std::move(*assembled)));
      };
    };
  };
}

}  // namespace ostrin::kivo
