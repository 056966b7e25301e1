#pragma once
// Tables of requests, each with the answer a yes-or-no reading of it must
// give, and the check that runs a reading over every row and names the
// request of each row that fails.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine::requests {

struct Case {
  std::string request;
  bool expected;
};

inline void expectEach(const std::vector<Case>& cases, const std::function<bool(std::string_view)>& test) {
  for (const auto& c : cases) EXPECT_EQ(test(c.request), c.expected) << "\"" << c.request << "\"";
}

}  // namespace ostrin::engine::requests
