#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Images/ImageMakingProblem.hpp"
#include "OstrinSpec/Images/ImageRequest.hpp"
#include "OstrinSpec/Images/ImagesMade.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

TEST(ImageStyle, RawTextsInOrderAndNothingElse) {
  EXPECT_EQ(allCases<ImageStyle>(), (std::array{ImageStyle::animation, ImageStyle::illustration, ImageStyle::sketch}));
  for (const auto style : allCases<ImageStyle>()) EXPECT_EQ(fromString<ImageStyle>(toString(style)), style);
  for (const char* text : {"Sketch", "watercolor", ""}) EXPECT_EQ(fromString<ImageStyle>(text), std::nullopt) << text;
}

TEST(ImagesMade, JSONFormsLeaveOutAnAbsentPicture) {
  struct Case {
    ImagesMade made;
    std::string text;
  };
  const Case cases[] = {
      {{"a cat surfing a wave",
        ImageStyle::sketch,
        {"/h/Pictures/Cat 1.png", "/h/Pictures/Cat 2.png"},
        std::nullopt,
        false},
       R"({"words":"a cat surfing a wave","style":"sketch","files":["/h/Pictures/Cat 1.png","/h/Pictures/Cat 2.png"],)"
       R"("fromSheet":false})"},
      {{"a lighthouse", ImageStyle::illustration, {}, "cat.png", true},
       R"({"words":"a lighthouse","style":"illustration","files":[],"picture":"cat.png","fromSheet":true})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodedText(c.made), c.text);
    EXPECT_EQ(decodedFromText<ImagesMade>(c.text), c.made) << c.text;
  }
}

TEST(ImagesMade, ReadingFillsWhatOlderCardsLackAndRefusesTheRest) {
  EXPECT_EQ(decodedFromText<ImagesMade>(R"({"words":"w","style":"sketch","files":[]})"),
            (ImagesMade{"w", ImageStyle::sketch, {}, std::nullopt, false}));
  EXPECT_EQ(decodedFromText<ImagesMade>(R"({"words":"w","style":"sketch","files":[],"picture":null,"x":1})"),
            (ImagesMade{"w", ImageStyle::sketch, {}, std::nullopt, false}));
  const char* refused[] = {
      R"({"words":"w","style":"watercolor","files":[]})",
      R"({"words":"w","style":"Sketch","files":[]})",
      R"({"style":"sketch","files":[]})",
      R"({"words":"w","files":[]})",
      R"({"words":"w","style":"sketch"})",
      R"({"words":"w","style":"sketch","files":[1]})",
      R"({"words":"w","style":"sketch","files":[],"picture":3})",
      R"({"words":"w","style":"sketch","files":[],"fromSheet":"yes"})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<ImagesMade>(text), CodingError) << text;
}

TEST(ImageRequest, ComparesAndHashesEveryField) {
  const ImageRequest base{"a cat surfing a wave", ImageStyle::animation, 2, std::nullopt};
  ImageRequest withPicture = base;
  withPicture.picture = "cat.png";
  ImageRequest otherCase = base;
  otherCase.subject = "A cat surfing a wave";
  ImageRequest noStyle = base;
  noStyle.style.reset();
  ImageRequest more = base;
  more.count = 3;
  const std::unordered_set<ImageRequest> set{base, withPicture, otherCase, noStyle, more};
  EXPECT_EQ(set.size(), 5U);
  EXPECT_TRUE(set.contains(ImageRequest{"a cat surfing a wave", ImageStyle::animation, 2, std::nullopt}));
}

TEST(ImageMakingProblem, EachCaseHasItsSentence) {
  using Kind = ImageMakingProblem::Kind;
  struct Case {
    Kind kind;
    const char* message;
  };
  const Case cases[] = {
      {Kind::unavailable,
       "Making images needs Apple Intelligence: turn it on in System Settings \u25B8 Apple Intelligence & Siri, and "
       "ask again once it's ready."},
      {Kind::notSupported, "This Mac can't make images: Image Playground needs a Mac with Apple Intelligence."},
      {Kind::unsupportedLanguage, "Image Playground doesn't read that language yet: ask again in English."},
      {Kind::notInFront, "Apple makes images only while Ostrin is in front: open Ostrin's window and ask there."},
      {Kind::unsupportedPicture,
       "That picture can't be used to make an image: try another picture, or say what to draw in words."},
      {Kind::faceTooSmall, "The face in that picture is too small to use: try a picture where it's closer."},
      {Kind::needsAPerson, "Image Playground can't make that person: describe a scene or a character instead."},
      {Kind::closed, "You closed Image Playground without keeping an image, so none was made."},
      {Kind::alreadyOpen, "Image Playground is already open in Ostrin's window: finish there, then ask again."},
      {Kind::windowOnly, "Image Playground makes images in Ostrin's window, not on the command line: ask there."},
      {Kind::cancelled, "Making the images was stopped."},
      {Kind::failed, "Image Playground couldn't make that. Try other words, or another style."},
  };
  for (const auto& c : cases) {
    const ImageMakingProblem problem(c.kind);
    EXPECT_EQ(problem.message(), c.message);
    EXPECT_STREQ(problem.what(), c.message);
  }
}

TEST(ImageMakingProblem, IsThrownAndComparedByCase) {
  try {
    throw ImageMakingProblem(ImageMakingProblem::Kind::closed);
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "You closed Image Playground without keeping an image, so none was made.");
  }
  const ImageMakingProblem closed(ImageMakingProblem::Kind::closed);
  EXPECT_EQ(closed, ImageMakingProblem(ImageMakingProblem::Kind::closed));
  EXPECT_NE(closed, ImageMakingProblem(ImageMakingProblem::Kind::cancelled));
  EXPECT_EQ(std::hash<ImageMakingProblem>{}(closed),
            std::hash<ImageMakingProblem>{}(ImageMakingProblem(ImageMakingProblem::Kind::closed)));
}

}  // namespace
}  // namespace ostrin
