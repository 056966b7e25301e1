#include "OstrinSpec/Network/WebSource.hpp"

namespace ostrin {

std::string consentSentence(std::string_view words, WebSource source) {
  std::string tail;
  switch (source) {
    case WebSource::weather:
      tail = "\u201D goes to Apple Maps to find the place, and the place's position on the map goes to Apple Weather.";
      break;
    case WebSource::places:
      tail = "\u201D goes to Apple Maps, which also draws the map of the places it finds and gives their Look Around "
             "photos.";
      break;
    case WebSource::facts:
      tail = "\u201D goes to Wikipedia, and to Wikidata if Wikipedia has no article. The article's picture comes from "
             "Wikimedia.";
      break;
    case WebSource::openWeb:
      tail = "\u201D goes to Ostrin's relay, which asks Brave Search for it. Brave sees the relay, not this Mac.";
      break;
    case WebSource::area:
      tail = "\u201D goes to Apple Maps, to find the area it names. Your photos, and where they were taken, stay on "
             "this Mac.";
      break;
  }
  return "\u201C" + std::string(words) + tail;
}

}  // namespace ostrin
