#pragma once
// Readings of a request that the engine's other readers make (the answers
// about the Mac, the task run, the web words, the recurring and opening
// requests) and that routing and the request kinds rest on. Routing reaches
// them only through this interface, so it runs with whatever readers the
// engine is given and is tried with readers written for a test.

#include "OstrinEngine/Answers/MacQuestions.hpp"
#include "OstrinSpec/Network/WebSource.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

// Pure functions of the request text; may be called from any thread.
class RequestReaders {
 public:
  virtual ~RequestReaders();

  // The kind of question about the Mac's state; none for any other request.
  virtual MacStateQuestion macTopic(std::string_view request) const = 0;
  // A question about the Mac's health that names a past period.
  virtual bool asksAboutPastHealth(std::string_view request) const = 0;
  // A question about the disk's reading and writing rather than its space.
  virtual bool asksAboutDiskActivity(std::string_view request) const = 0;
  // A first line of one to four words that asks for nothing: no "?", no
  // file name, no question word first, and no verb.
  virtual bool notUnderstood(std::string_view request) const = 0;
  // The web addresses the text writes, cleaned, in order.
  virtual std::vector<std::string> webAddresses(std::string_view text) const = 0;
  // The words ask for the web in so many words ("search online", "google").
  virtual bool mentionsWeb(std::string_view request) const = 0;
  // The words ask about the present, prices or releases, or name a year next to this one.
  virtual bool asksAboutNow(std::string_view request) const = 0;
  // The request names a web address, "near me", or a place after a word of nearness.
  virtual bool namesPlaceOrSite(std::string_view request) const = 0;
  // The web sources the words call for, in order.
  virtual std::vector<WebSource> sourcesNeeded(std::string_view request) const = 0;
  // The request asks for something done again and again.
  virtual bool isRecurringRequest(std::string_view request) const = 0;
  // The first line begins with a verb of opening ("open", "pull up").
  virtual bool isOpenRequest(std::string_view request) const = 0;
};

}  // namespace ostrin::engine
