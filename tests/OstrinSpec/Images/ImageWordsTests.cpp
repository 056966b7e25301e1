#include "OstrinSpec/Images/ImageWords.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(ImageWords, ReadsRequestsForImages) {
  struct Case {
    const char* text;
    ImageRequest request;
  };
  const Case cases[] = {
      {"Please make me three pictures of a red fox in the snow, as a sketch.",
       {"a red fox in the snow", ImageStyle::sketch, 3, std::nullopt}},
      {"make images of dogs", {"dogs", std::nullopt, 4, std::nullopt}},
      {"make 10 images of dogs", {"dogs", std::nullopt, 4, std::nullopt}},
      {"make 0 images of dogs", {"dogs", std::nullopt, 1, std::nullopt}},
      {"make an image of a dog", {"a dog", std::nullopt, 1, std::nullopt}},
      {"Generate a couple of cute illustrations of My Cat!", {"My Cat", ImageStyle::illustration, 2, std::nullopt}},
      {"draw some cartoons about Space Travel", {"Space Travel", ImageStyle::animation, 4, std::nullopt}},
      {"create a picture of a castle in 3D style", {"a castle", ImageStyle::animation, 1, std::nullopt}},
      // A style phrase overrides the style of the noun.
      {"make drawings of owls in the animated style", {"owls", ImageStyle::animation, 4, std::nullopt}},
      {"sketch some mountains", {"mountains", ImageStyle::sketch, 4, std::nullopt}},
      {"draw a cat", {"a cat", std::nullopt, 1, std::nullopt}},
      {"Paint me An Old Barn", {"an Old Barn", std::nullopt, 1, std::nullopt}},
      {"draw two horses", {"horses", std::nullopt, 2, std::nullopt}},
      {"design a minimal logo for my bakery", {"a minimal logo for my bakery", std::nullopt, 1, std::nullopt}},
      {"create two birthday cards for Mia", {"birthday cards for Mia", std::nullopt, 2, std::nullopt}},
      {"whip up some posters", {"posters", std::nullopt, 4, std::nullopt}},
      {"make a glass icon", {"a glass icon", std::nullopt, 1, std::nullopt}},
      {"make me an app icon", {"an app icon", std::nullopt, 1, std::nullopt}},
      {"make an image of my cat from cat.png", {"my cat", std::nullopt, 1, "cat.png"}},
      {"make an image of cat.png", {"cat.png", std::nullopt, 1, "cat.png"}},
      {"make a picture of me based on Selfie.JPEG in pencil style", {"me", ImageStyle::sketch, 1, "Selfie.JPEG"}},
      {"Hey Ostrin, can you make a picture of a lighthouse in flat style",
       {"a lighthouse", ImageStyle::illustration, 1, std::nullopt}},
      {"i want you to draw a fox", {"a fox", std::nullopt, 1, std::nullopt}},
      {"  can you please draw a fox?!  ", {"a fox", std::nullopt, 1, std::nullopt}},
      {"make an image of a harbour\nin the style of a poster", {"a harbour", std::nullopt, 1, std::nullopt}},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageWords::read(c.text), c.request) << c.text;
}

TEST(ImageWords, LeavesOtherRequestsAlone) {
  const char* notImages[] = {
      "draw a conclusion from the data",
      "draw a line under the totals",
      "make a copy of the file",
      "make a list of my files",
      "make a zip of the folder logos",
      "make the backup poster",
      "find images of dogs",
      "what is a logo",
      "make an image of",
      "make an image of ,.",
      "",
      // A list of items after the first line is not one request for images.
      "make an image of a dog\ncat\nbird",
  };
  for (const char* text : notImages) EXPECT_EQ(ImageWords::read(text), std::nullopt) << text;
}

TEST(ImageWords, CountsWordsAndNumbers) {
  struct Case {
    const char* word;
    std::optional<std::int64_t> count;
  };
  const Case cases[] = {
      {"a couple of", 2},
      {"a few", 3},
      {"several", 4},
      {"some", 4},
      {"an", 1},
      {"four", 4},
      {"12", 12},
      {"+3", 3},
      {"-2", -2},
      {"0", 0},
      {"five", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"+-3", std::nullopt},
      {"3 ", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageWords::countOf(c.word), c.count) << '"' << c.word << '"';
}

TEST(ImageWords, WordsThatMeanTheAttachedPicture) {
  struct Case {
    const char* words;
    std::optional<std::string> picture;
    bool means;
  };
  const Case cases[] = {
      {" This Photo ", std::nullopt, true},
      {"it\n", std::nullopt, true},
      {"my photos", std::nullopt, false},
      {"cat.png", "/Users/a/Pictures/Cat.PNG", true},
      {"cat.png", std::nullopt, false},
      {"dog.png", "/Users/a/Pictures/Cat.PNG", false},
      {"pictures", "/Users/a/Pictures/Cat.PNG", false},
      {"cat.png", "Cat.png", true},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageWords::meansThePicture(c.words, c.picture), c.means) << c.words;
}

TEST(ImageWords, EchoesThePersonsWordsInTheSecondPerson) {
  struct Case {
    const char* text;
    const char* echoed;
  };
  const Case cases[] = {
      {"Paint Me and my dog", "Paint you and your dog"},
      {"a drawing of my dog", "a drawing of your dog"},
      {"I and WE drew OURSELVES, mine and ours", "you and you drew yourselves, yours and yours"},
      // Only whole words, and none joined to digits or other letters.
      {"myth, me2, mé, my_cat, us-made", "myth, me2, mé, my_cat, you-made"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageWords::replaceWords(c.text), c.echoed) << c.text;
}

}  // namespace
}  // namespace ostrin
