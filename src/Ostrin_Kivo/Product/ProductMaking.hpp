#pragma once
// How start-up makes the product: the live system's options are read from the
// launch and the settings on the user-interface thread, the live system is
// assembled with the model the person gave on a worker thread, and the
// product is built around it back on the user-interface thread.

#include "OstrinApple/LanguageModel/ModelSetting.hpp"
#include "Ostrin_Kivo/Launch/Startup.hpp"

namespace ostrin::kivo {

Startup::Prepare productMaking(apple::ModelSetting model);

// The model the program's arguments give: "--model-server ADDRESS" and
// "--model-script FILE", each the first of its kind; none without them.
apple::ModelSetting modelSettingFrom(const std::vector<std::string>& arguments);

}  // namespace ostrin::kivo
