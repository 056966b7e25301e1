#pragma once
// The failure a tool operation threw, for tests that check its kind and
// message; the test fails when the operation threw none.

#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {

template <class Body>
ToolFailure failureOf(Body&& body) {
  try {
    body();
  } catch (const ToolFailure& failure) {
    return failure;
  }
  ADD_FAILURE() << "no failure";
  return ToolFailure(ToolFailure::Kind::transient, "");
}

}  // namespace ostrin::tools
