#include "OstrinLiteLive/StandIns/LoadScene.hpp"

namespace ostrin::live {

std::string_view toString(LoadScene scene) {
  switch (scene) {
    case LoadScene::busy:
      return "busy";
    case LoadScene::calm:
      return "calm";
  }
  return "busy";
}

std::optional<LoadScene> loadSceneFromString(std::string_view text) {
  if (text == "busy") return LoadScene::busy;
  if (text == "calm") return LoadScene::calm;
  return std::nullopt;
}

}  // namespace ostrin::live
