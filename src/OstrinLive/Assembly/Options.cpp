#include "OstrinLive/Assembly/Options.hpp"

#include "Platform/Language/LocaleSetting.hpp"

#include <chrono>

namespace ostrin::live {

std::string_view toString(Decisions decisions) {
  switch (decisions) {
    case Decisions::model:
      return "model";
    case Decisions::none:
      return "none";
  }
  return "none";
}

std::optional<Decisions> decisionsFromString(std::string_view text) {
  if (text == "model") return Decisions::model;
  if (text == "none") return Decisions::none;
  return std::nullopt;
}

engine::EngineLimits standardLimits() {
  return engine::EngineLimits{6, 2, 10, 20, std::chrono::seconds(300), 40, 3};
}

Options Options::window(std::optional<std::string> sandbox, std::optional<std::string> support, bool webSearch,
                        bool appControl, bool storageCleaning, std::shared_ptr<WebConsent> webConsent) {
  Options options;
  options.offline = !webSearch || sandbox.has_value();
  options.handsOff = !appControl || sandbox.has_value();
  options.sandbox = std::move(sandbox);
  options.support = std::move(support);
  options.allowStorageCleaning = storageCleaning;
  options.decisions = Decisions::model;
  options.limits = standardLimits();
  options.searchRelay = live::searchRelay;
  options.site = live::productSite;
  options.encyclopedia = live::encyclopediaSites;
  options.readsFileRequests = true;
  options.searchesByMeaning = true;
  options.webConsent = std::move(webConsent);
  options.locale = Locale{platform::currentLocaleIdentifier()};
  return options;
}

}  // namespace ostrin::live
