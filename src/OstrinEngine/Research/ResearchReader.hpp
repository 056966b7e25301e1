#pragma once
// Whether a request asks for a sourced research brief, read by fixed ICU
// patterns and word lists without the model: the sentence that asks, one to
// three topics with the words to search for each, whether they are
// compared, the document format, a wish for one page, a destination folder
// and a source the person named. The reading also gives the two chips a run
// shows once it has understood the request, and the brief's title.

#include "OstrinSpec/Documents/DocumentFormat.hpp"
#include "OstrinSpec/Network/WebSource.hpp"
#include "OstrinSpec/Runs/Chip.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

struct ResearchReading {
  struct Topic {
    // As the person wrote it, trimmed: the brief's headings use it.
    std::string words;
    // What is searched for, at most 120 characters.
    std::string search;

    bool operator==(const Topic&) const = default;
  };

  // The sentence of the request that holds the topic, trimmed.
  std::string question;
  // One to three, in the order written.
  std::vector<Topic> topics;
  // More than one topic.
  bool compares = false;
  // PDF when the request names none.
  DocumentFormat format = DocumentFormat::pdf;
  // One page, or something short.
  bool onePage = false;
  // The full path of the folder the request names as the destination.
  std::optional<std::string> place;
  // The source the person named: the open web or the encyclopedia.
  std::optional<WebSource> named;

  bool operator==(const ResearchReading&) const = default;

  // "Research" (or "Compare") with the topics, then "Write" with the brief's form.
  std::vector<Chip> chips() const;
  // "Rome, Athens and Sparta": the topics as one line, its first character upper-cased.
  std::string topicTitle() const;
};

struct ResearchReader {
  // A folder the run may act in: its last path component and its full path.
  struct Place {
    std::string name;
    std::string path;

    bool operator==(const Place&) const = default;
  };
  // The web sources a text's words call for, in order.
  using SourcesNeeded = std::function<std::vector<WebSource>(std::string_view)>;

  // The reading of a research request; none for any other request. Asks no
  // model, touches no file and sends nothing.
  static std::optional<ResearchReading> read(std::string_view request, const std::vector<Place>& places,
                                             const SourcesNeeded& sourcesNeeded);
  // The words of one topic to search for: fillers and stop words left out.
  static std::string searchWords(std::string_view piece);
};

}  // namespace ostrin::engine
