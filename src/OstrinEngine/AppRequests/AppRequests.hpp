#pragma once
// The request compiler of the apps domain: "open Safari and Mail", "quit
// Slack", "quit everything except Music", "which apps are open", "what apps
// do I have". It reads the request without the model, matches the spoken
// names against the apps of the workspace, and compiles tool steps, a direct
// answer or a "Which one: …?" question; after the steps ran it words the
// reply from their digests and its own notes. It keeps nothing between calls.

#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

class AppRequests : public RequestCompiler, public ReadsAlone {
 public:
  enum class Act { open, quit, list, installed, quitAll };

  // A request read as an app request.
  struct Reading {
    Act act = Act::open;
    // The app names said, lower-cased, in the order said; empty for list,
    // installed and quitAll.
    std::vector<std::string> names;
    // The verb speaks of apps only.
    bool isAppVerb = false;
    // The request was nothing but app names (then the act is open).
    bool isBare = false;
    // For quitAll, the names of the apps to keep open, in the order said.
    std::vector<std::string> except;

    bool operator==(const Reading&) const = default;
  };

  // Whether a spoken name names one of the person's files or folders.
  using FileCheck = std::function<bool(std::string_view name)>;

  AppRequests(std::shared_ptr<tools::MacWorkspace> workspace, FileCheck isFile);

  // The check a composition root gives: the name, lower-cased, is the
  // lower-cased name of an item directly inside one of the folders, with or
  // without its extension. A folder that cannot be listed counts as empty.
  static FileCheck itemsDirectlyIn(std::vector<std::string> folders);
  ~AppRequests() override;

  std::string domain() const override { return "apps"; }
  std::string intent() const override { return "control_app"; }
  bool claims(std::string_view request, std::string_view routedIntent, std::stop_token stop) override;
  Compilation compile(std::string_view request, const std::set<std::string, std::less<>>& tools, TypedAsking& asking,
                      std::stop_token stop) override;
  std::string follow(const Compilation& compilation, const std::vector<StepOutcome>& outcomes,
                     std::stop_token stop) override;
  bool readAlone(std::string_view request, std::stop_token stop) override;

  // The reading of a request; none when it is no app request.
  static std::optional<Reading> read(std::string_view request);
  // How a name as read is shown: as the request wrote it when it wrote it
  // with a capital letter, otherwise each word capitalized.
  static std::string displayName(std::string_view name, std::string_view request);
  // The first name of each folded form, in order.
  static std::vector<std::string> distinctNames(const std::vector<std::string>& names);
  // The apps' names, in order.
  static std::vector<std::string> namesOf(const std::vector<tools::MacApp>& apps);
  // Quitting everything but the kept names (and the desktop's own parts and
  // this application): one quit_apps step, an answer, or a question when a
  // kept name matches no app, so that nothing the person meant to keep is quit.
  static Compilation compileQuitAll(const std::vector<std::string>& kept, std::string_view request,
                                    const std::set<std::string, std::less<>>& tools, tools::MacWorkspace& workspace);
  // "You have 43 apps. You added Arc, Figma and Slack, and 40 came with macOS."
  static Compilation installedAnswer(const std::vector<tools::MacApp>& installed);

 private:
  Compilation compileNamed(const Reading& reading, std::string_view request);

  std::shared_ptr<tools::MacWorkspace> workspace_;
  FileCheck isFile_;
};

}  // namespace ostrin::engine
