#pragma once
// What a model call ended with, for tests: the error a call failed with, and
// the pieces a stream gave before it ended, with how it ended.

#include "OstrinSpec/Concurrency/AsyncStream.hpp"
#include "OstrinSpec/Model/ModelError.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace ostrin::apple {

inline ModelError failureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const ModelError& error) {
    return error;
  }
  ADD_FAILURE() << "the call did not fail with a ModelError";
  return ModelError::other("");
}

inline std::vector<std::string> readAll(AsyncStream<std::string>& stream, std::exception_ptr& ending) {
  std::vector<std::string> pieces;
  try {
    while (auto piece = stream.next()) pieces.push_back(*piece);
  } catch (...) {
    ending = std::current_exception();
  }
  return pieces;
}

}  // namespace ostrin::apple
