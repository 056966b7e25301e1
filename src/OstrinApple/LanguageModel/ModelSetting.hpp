#pragma once
// Where the live system finds its language model, as the person set it: a
// model server on this machine, or a scripted model that answers from a file
// so that whole runs can be replayed without any model.

#include <string>

namespace ostrin::apple {

struct ModelSetting {
  // The model server's place (see LoopbackAddress::parse); empty for none.
  std::string server;
  // A script file; when set, the scripted model answers and no server is asked.
  std::string script;

  bool operator==(const ModelSetting&) const = default;
};

}  // namespace ostrin::apple
