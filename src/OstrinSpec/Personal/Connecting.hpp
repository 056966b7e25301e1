#pragma once
// The service that reports and requests the permission of each personal-data
// source; the live data adapters implement it.

#include "OstrinSpec/Personal/Connection.hpp"
#include "OstrinSpec/Personal/ConnectionState.hpp"

#include <vector>

namespace ostrin {

class Connecting {
 public:
  virtual ~Connecting();

  // The sources this copy of the application offers.
  virtual std::vector<Connection> connections() const = 0;
  // The state, without asking the person.
  virtual ConnectionState state(Connection connection) = 0;
  // Asks the system for access and gives the resulting state.
  virtual ConnectionState connect(Connection connection) = 0;
};

}  // namespace ostrin
