#include "OstrinSpec/Images/ImageMakingProblem.hpp"

namespace ostrin {

std::string_view ImageMakingProblem::message(Kind kind) {
  switch (kind) {
    case Kind::unavailable:
      return "Making images needs Apple Intelligence: turn it on in System Settings ▸ Apple Intelligence & Siri, and "
             "ask again once it's ready.";
    case Kind::notSupported: return "This Mac can't make images: Image Playground needs a Mac with Apple Intelligence.";
    case Kind::unsupportedLanguage: return "Image Playground doesn't read that language yet: ask again in English.";
    case Kind::notInFront:
      return "Apple makes images only while Ostrin is in front: open Ostrin's window and ask there.";
    case Kind::unsupportedPicture:
      return "That picture can't be used to make an image: try another picture, or say what to draw in words.";
    case Kind::faceTooSmall: return "The face in that picture is too small to use: try a picture where it's closer.";
    case Kind::needsAPerson: return "Image Playground can't make that person: describe a scene or a character instead.";
    case Kind::closed: return "You closed Image Playground without keeping an image, so none was made.";
    case Kind::alreadyOpen: return "Image Playground is already open in Ostrin's window: finish there, then ask again.";
    case Kind::windowOnly:
      return "Image Playground makes images in Ostrin's window, not on the command line: ask there.";
    case Kind::cancelled: return "Making the images was stopped.";
    case Kind::failed: return "Image Playground couldn't make that. Try other words, or another style.";
  }
  return "";
}

// Every message is a literal, so its characters end in a terminating zero.
const char* ImageMakingProblem::what() const noexcept {
  return message(kind_).data();
}

}  // namespace ostrin
