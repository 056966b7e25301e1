#include "OstrinEngine/Reader/Reader.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

TEST(ReaderSays, TextAfterASayMarkerIsSplitOff) {
  struct Case {
    std::string text;
    Reader::SaysSplit expected;
  };
  const std::vector<Case> cases{
      {"Make a note that says: \u201CBuy milk.\u201D", {"Make a note", "Buy milk"}},
      {"a file saying", {"a file", std::nullopt}},
      {"saying hello", {"", "hello"}},
      {"make a note thatsays hi", {"make a note thatsays hi", std::nullopt}},
      {"Write a file that just says 'See you at 5'", {"Write a file", "See you at 5"}},
      {"Note THAT SAYS Call Mum", {"Note", "Call Mum"}},
      {"a note saying one thing that says another", {"a note saying one thing", "another"}},
      {"a note with the text \t \"Hi there\" ", {"a note", "Hi there"}},
      {"a note that says \" \"", {"a note", std::nullopt}},
      {"a memo containing the text : : Done", {"a memo", "Done"}},
      {"", {"", std::nullopt}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Reader::splitSaysText(text), expected) << text;
}

}  // namespace
}  // namespace ostrin::engine
