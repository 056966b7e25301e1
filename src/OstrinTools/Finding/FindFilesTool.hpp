#pragma once
// The agent's tool "find_files": files and folders in the allowed folders, or
// in one named folder, found by words in their name or text, by kind, by date
// and by size; answered with a summary, one line per listed item (the best
// first), data for later steps and a files card. It never changes anything.

#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Finding/CloudFiles.hpp"
#include "OstrinTools/Finding/FileQuery.hpp"
#include "OstrinTools/Finding/FileSearch.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"

#include <functional>
#include <vector>

namespace ostrin::tools {

class FindFilesTool : public Tool {
 public:
  // One call that passed the checks.
  struct Request {
    PathDoor door;
    FileQuery query;
    // The folders to search.
    std::vector<std::string> folders;
    // The conditions in words.
    std::string asked;
    // Where the search looks, in words.
    std::string place;
  };

  explicit FindFilesTool(std::function<Date()> now, CloudFiles cloud = CloudFiles::standard());
  // With the time zone whose days "today" and written dates mean (the
  // computer's own by default), and the metadata index to ask.
  FindFilesTool(std::function<Date()> now, CloudFiles cloud, std::function<TimeZone()> zone, FileSearch::Index index,
                std::function<bool(const std::string&)> isIndexed);
  ~FindFilesTool() override;

  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // Throws ToolFailure.
  Request request(const ToolCall& call, const ToolContext& context) const;
  // unnamed: the items met whose names are not valid text, which no search
  // can match or show.
  ToolResult result(std::vector<FileHit> hits, bool isComplete, bool usedDisk, std::int64_t leftInCloud,
                    std::int64_t unnamed, const Request& request) const;
  static JSONValue record(const FileHit& hit, const PathDoor& door);
  static bool comesBefore(const FileHit& a, const FileHit& b, bool bySize);

 private:
  ToolSpec spec_;
  std::function<Date()> now_;
  CloudFiles cloud_;
  std::function<TimeZone()> zone_;
  FileSearch::Index index_;
  std::function<bool(const std::string&)> isIndexed_;
};

}  // namespace ostrin::tools
