#include "OstrinApple/LanguageModel/AppleModel.hpp"

#include "OstrinApple/LanguageModel/AppleModelClient.hpp"
#include "OstrinApple/LanguageModel/ScriptedModelClient.hpp"
#include "OstrinSpec/Model/AbsentModelClient.hpp"
#include "Platform/Network/LoopbackAddress.hpp"
#include "Platform/Network/LoopbackHTTP.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <type_traits>
#include <typeinfo>

namespace ostrin::apple {
namespace {

std::string typeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  return name;
}

}  // namespace

std::shared_ptr<ModelClient> AppleModel::client(std::chrono::nanoseconds timeout, const ModelSetting& setting) {
  if (!setting.script.empty()) {
    try {
      return std::make_shared<ScriptedModelClient>(ScriptedModelClient::Script::read(setting.script));
    } catch (const std::exception&) {
      return std::make_shared<AbsentModelClient>(AgentAvailability::unavailable);
    }
  }
  const auto address = platform::LoopbackAddress::parse(setting.server);
  if (!address) return std::make_shared<AbsentModelClient>(AgentAvailability::unavailable);
  auto server =
      std::make_shared<const ModelServer>(platform::LoopbackHTTP(platform::LoopbackHTTP::optionsFor(*address)),
                                          probeLimit);
  return std::make_shared<AppleModelClient>(std::move(server), timeout);
}

AppleModel::Availability AppleModel::agentAvailability(ModelServer::Health health) {
  AgentAvailability state = AgentAvailability::unavailable;
  switch (health) {
    case ModelServer::Health::ready:
      return {AgentAvailability::ready, std::nullopt};
    case ModelServer::Health::loading:
      state = AgentAvailability::gettingReady;
      break;
    case ModelServer::Health::notAnswering:
      state = AgentAvailability::unavailable;
      break;
  }
  return {state, advice(state)};
}

ModelError AppleModel::modelError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ModelError& failure) {
    return failure;
  } catch (const ModelServer::Error& failure) {
    return std::visit(
        [&](const auto& kind) -> ModelError {
          using Kind = std::decay_t<decltype(kind)>;
          if constexpr (std::is_same_v<Kind, ModelServer::Error::ContextSizeExceeded>) {
            return ModelError::contextExceeded(kind.contextSize, kind.tokenCount);
          } else if constexpr (std::is_same_v<Kind, ModelServer::Error::RateLimited>) {
            return ModelError::rateLimited();
          } else if constexpr (std::is_same_v<Kind, ModelServer::Error::GuardrailViolation>) {
            return ModelError::guardrail(kind.text);
          } else if constexpr (std::is_same_v<Kind, ModelServer::Error::Refusal>) {
            return ModelError::refused(kind.text);
          } else if constexpr (std::is_same_v<Kind, ModelServer::Error::Loading>) {
            return ModelError::unavailable(kind.text);
          } else if constexpr (std::is_same_v<Kind, ModelServer::Error::SchemaRefused>) {
            return ModelError::malformed("The schema cannot be used: " + kind.text);
          } else {
            return ModelError::other(errorText(error));
          }
        },
        failure.kind());
  } catch (...) {
    return ModelError::other(errorText(error));
  }
}

std::string AppleModel::errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    const std::string text = failure.what();
    return text.empty() ? typeName(typeid(failure)) : text;
  } catch (...) {
    return "An unknown error.";
  }
}

}  // namespace ostrin::apple
