#pragma once
// The one place where the list of tools the model may use is put together:
// the file, app, Mac-control, load-balancing and web tools in a fixed order,
// each made with the services and limits it needs. The Mac-control tools are
// there only when a MacControl is given, the load-balancing tools only when a
// ProcessControl is, quit_app only when the workspace quits apps politely; the
// others close up and the order never changes. Also
// the map from tool name to domain, and the standard scope of a home folder.

#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinTools/Catalog/ToolMaking.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::tools::ToolCatalog {

using Tools = std::vector<std::shared_ptr<Tool>>;

struct Services {
  std::shared_ptr<MacWorkspace> workspace;
  std::function<Date()> now;
  // Absent: no Mac-control tools.
  std::shared_ptr<MacControl> macControl;
  // Absent: no load-balancing tools.
  std::shared_ptr<ProcessControl> processControl;
  // The seconds of load balancing, in this order.
  double before = 0;
  double settle = 0;
  double after = 0;
  double quitWindow = 0;
  // The standard guard against cloud placeholders, given to every tool that
  // takes one.
  CloudFiles cloud;
};

// The tool list, in the order the model is offered the tools, without the
// tools the making gives none of. Throws
// std::invalid_argument for a tool that goes online (effect network) without
// marking a parameter as leaving this computer.
Tools make(ToolMaking& making, const Services& services);

// The six Mac-control tools, in order.
Tools systemTools(ToolMaking& making, const std::shared_ptr<MacControl>& control);

// Each tool's name mapped to its domain; of two tools with one name, the first
// counts.
std::map<std::string, std::string> byName(const Tools& tools);

// Desktop, Documents and Downloads are the allowed folders; protected are
// those, every folder of the home folder (links are not folders) and the
// fixed places Applications, Library, Movies, Music, Pictures and Public,
// each once. Without a trash, the scope's own default is used.
Scope standardScope(const std::string& home, const std::string& holding,
                    const std::optional<Scope::Trash>& trash = std::nullopt);

}  // namespace ostrin::tools::ToolCatalog
