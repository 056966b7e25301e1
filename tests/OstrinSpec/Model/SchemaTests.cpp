#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Provenance.hpp"
#include "OstrinSpec/Model/Schema.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

Schema answerForm() {
  return Schema::object("Answer", {{"files", "the files meant", Schema::array(Schema::string(), 1, 5), false},
                                   {"kind", "", Schema::choice({"move", "copy"}), true}});
}

TEST(Schema, ComparesAndHashesByValueThroughNesting) {
  EXPECT_EQ(answerForm(), answerForm());
  EXPECT_EQ(std::hash<Schema>{}(answerForm()), std::hash<Schema>{}(answerForm()));
  Schema other = answerForm();
  std::get<Schema::Object>(other.value).fields[0].schema = Schema::array(Schema::string(), 1, 6);
  EXPECT_NE(other, answerForm());
  std::unordered_set<Schema> distinct{Schema::string(),  Schema::integer(), Schema::number(),
                                      Schema::boolean(), Schema::choice({}), Schema::array(Schema::integer()),
                                      answerForm()};
  EXPECT_EQ(distinct.size(), 7U);
}

TEST(Schema, CopiesAreIndependent) {
  Schema original = Schema::array(Schema::array(Schema::number()));
  Schema copy = original;
  *std::get<Schema::Array>(copy.value).element = Schema::boolean();
  EXPECT_TRUE(std::get<Schema::Array>(original.value).element->is<Schema::Array>());
  EXPECT_NE(copy, original);
}

TEST(Provenance, CodesAsItsCaseNameAndReadsOnlyThose) {
  EXPECT_EQ(encodedText(Provenance::userTyped), R"("userTyped")");
  for (auto provenance : allCases<Provenance>()) {
    EXPECT_EQ(decodedFromText<Provenance>(encodedText(provenance)), provenance);
  }
  EXPECT_EQ(fromString<Provenance>("UserTyped"), std::nullopt);
  EXPECT_EQ(fromString<Provenance>("typed"), std::nullopt);
  EXPECT_THROW(decodedFromText<Provenance>(R"("trusted")"), CodingError);
}

}  // namespace
}  // namespace ostrin
