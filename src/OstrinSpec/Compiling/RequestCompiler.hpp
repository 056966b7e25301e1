#pragma once
// A domain's reader that answers or plans a request by code instead of asking
// the model to plan it: it claims a request, names the permissions it needs,
// compiles it into a reply, a question or steps, and words the final reply
// from the steps' outcomes. The engine holds its compilers as a list of
// shared_ptr; the refinements below are separate interfaces a compiler class
// also derives from, found with dynamic_pointer_cast. Every call blocks until
// done and may come from any thread; a stop request ends its waits.

#include "OstrinSpec/Compiling/Compilation.hpp"
#include "OstrinSpec/Compiling/PermissionSheet.hpp"
#include "OstrinSpec/Compiling/StepOutcome.hpp"

#include <functional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

class TypedAsking;

class RequestCompiler {
 public:
  virtual ~RequestCompiler();

  // The tool domain the compiler serves ("calendar").
  virtual std::string domain() const = 0;
  // The routing intent label it answers ("schedule_or_remind").
  virtual std::string intent() const = 0;
  // Whether it takes the request routed with that intent; asked before
  // anything else of it for the request.
  virtual bool claims(std::string_view request, std::string_view routedIntent, std::stop_token stop) = 0;
  // The permissions the request needs, taken up in order before the steps run.
  // None unless a compiler says otherwise.
  virtual std::vector<PermissionSheet> permissionSheets(std::string_view request, std::stop_token stop);
  // Whether the permission a sheet it built names is already granted, by the
  // sheet's id. False unless a compiler says otherwise, and for any id it
  // does not own.
  virtual bool canReach(const PermissionSheet& sheet, std::stop_token stop);
  // Other domains' words this compiler also reads. None unless a compiler
  // says otherwise.
  virtual std::set<std::string, std::less<>> borrows() const;
  // Asked once per request. Leaves out steps whose tool is not among the
  // tools this run may use. Throws the compiler's own errors.
  virtual Compilation compile(std::string_view request, const std::set<std::string, std::less<>>& tools,
                              TypedAsking& asking, std::stop_token stop) = 0;
  // The final reply, given one outcome per step of that compilation, in
  // running order.
  virtual std::string follow(const Compilation& compilation, const std::vector<StepOutcome>& outcomes,
                             std::stop_token stop) = 0;
};

// A compiler that recognises a request by itself, before any routing by the model.
class ReadsAlone {
 public:
  virtual ~ReadsAlone();

  virtual bool readAlone(std::string_view request, std::stop_token stop) = 0;
};

// A compiler that reads single clauses of a request of several.
class ReadsClauses {
 public:
  virtual ~ReadsClauses();

  virtual bool readsClause(std::string_view clause) const = 0;
};

// A compiler that may hold a reading of its own for a text.
class HoldsItsReadings {
 public:
  virtual ~HoldsItsReadings();

  virtual bool holds(std::string_view text) const = 0;
};

// Marks a compiler that takes files listed earlier in the conversation.
class TakesListedFiles {
 public:
  virtual ~TakesListedFiles();
};

}  // namespace ostrin
