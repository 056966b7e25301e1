#include "OstrinSpec/Coding/PrettyJSON.hpp"

#include "OstrinSpec/Coding/JSONValue.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(PrettyJSON, LaysOutOneMemberALineWithSortedKeysAndReadsBackTheSame) {
  struct PrettyCase {
    std::string json;
    std::string pretty;
  };
  const std::vector<PrettyCase> cases{
      {R"(3)", "3"},
      {R"([])", "[]"},
      {R"({})", "{}"},
      {R"({"b":[1,{"d":null,"c":"x\"y"}],"a":{}})",
       "{\n  \"a\" : {},\n  \"b\" : [\n    1,\n    {\n      \"c\" : \"x\\\"y\",\n      \"d\" : null\n    }\n  ]\n}"},
  };
  for (const auto& c : cases) {
    const JSONValue value = JSONValue::parse(c.json);
    EXPECT_EQ(prettyJSONText(value), c.pretty) << c.json;
    EXPECT_EQ(JSONValue::parse(prettyJSONText(value)), value) << c.json;
  }
}

}  // namespace
}  // namespace ostrin
