#pragma once
// The request compiler of the system domain: it reads a request about the Mac
// (a setting, keeping it awake or letting it sleep, the screen and power
// acts, the Trash, a System Settings pane, a question or a how-to about any
// of these) into one Mac order and turns it, without the model, into steps
// of the Mac control tools, an answer, a question back, or one sentence that
// says why nothing was done. After the steps ran it says what each did. It
// keeps nothing between requests: it reads the Mac and the file system anew.

#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Language/WhenWords.hpp"
#include "OstrinTools/MacControl/TrashContents.hpp"
#include "OstrinTools/MacWords/MacOrder.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

class MacControl;

class SettingsRequests : public RequestCompiler, public ReadsAlone, public ReadsClauses, public TakesListedFiles {
 public:
  using Tools = std::set<std::string, std::less<>>;

  // control: none when this copy has no Mac control. places: the folders
  // searched in order for pictures and folders named in a request.
  // downloads: where a download in progress is looked for. home: the
  // person's home folder, by which a folder is named in words. when: how
  // the end of a keep-awake hold is told.
  SettingsRequests(std::shared_ptr<MacControl> control, std::vector<std::string> places,
                   std::optional<std::string> downloads, std::string home, WhenWords when);
  ~SettingsRequests() override;

  std::string domain() const override { return "system"; }
  std::string intent() const override { return "change_setting"; }
  bool claims(std::string_view request, std::string_view routedIntent, std::stop_token stop) override;
  std::set<std::string, std::less<>> borrows() const override { return {"make_folder"}; }
  Compilation compile(std::string_view request, const Tools& tools, TypedAsking& asking,
                      std::stop_token stop) override;
  std::string follow(const Compilation& compilation, const std::vector<StepOutcome>& outcomes,
                     std::stop_token stop) override;
  bool readAlone(std::string_view request, std::stop_token stop) override;
  // A clause that sets, acts or keeps awake; not one that only asks, explains
  // or opens a pane.
  bool readsClause(std::string_view clause) const override;

  Compilation compileOrder(const MacOrder& order, std::string_view request, const Tools& tools) const;
  Compilation compileSeveral(const std::vector<MacOrder>& orders, std::string_view request, const Tools& tools) const;
  // One setting change: normally one change_setting step.
  Compilation compileSet(MacSetting setting, const MacTarget& target, std::string_view request,
                         const Tools& tools) const;
  // One sentence made from the Mac's own readings.
  std::string answer(const MacQuestion& question) const;
  // That the application can do it, with an offer that runs the request;
  // none when it cannot.
  std::optional<Compilation> howToOffer(const MacHowTo& howTo, std::string_view request, const Tools& tools) const;
  // What the step at that place did, for the reply; none when it has nothing to say.
  std::optional<std::string> stepLine(const StepOutcome& outcome, const Compilation& compilation,
                                      std::size_t index) const;
  // The newest file in Downloads that is still arriving.
  std::optional<std::string> downloadInProgress() const;

  // The newest picture words such as "my latest screenshot" point to.
  std::optional<std::string> latestPicture(std::string_view words) const;
  // Every picture whose file name, with or without its extension, is the words.
  std::vector<std::string> picturesNamed(std::string_view name) const;
  // "Pictures, Desktop and Downloads".
  std::string placesInWords() const;
  // Where a new folder described in words ("a folder called Shots on the
  // desktop") would be made; it need not exist.
  std::optional<std::string> newFolderTarget(std::string_view words) const;
  // An existing folder described in words.
  std::optional<std::string> existingFolder(std::string_view words) const;

  const std::shared_ptr<MacControl>& control() const { return control_; }
  const std::vector<std::string>& places() const { return places_; }
  const std::optional<std::string>& downloads() const { return downloads_; }

 private:
  Compilation compileAwake(const MacOrder::Awake& awake, const Tools& tools) const;
  Compilation compileAct(MacAct act, const Tools& tools) const;
  Compilation compileEmptyTrash(const Tools& tools) const;
  Compilation compileQuestion(const MacQuestion& question, const Tools& tools) const;
  Compilation wallpaperStep(const std::string& name, const Tools& tools) const;
  Compilation screenshotFolderSteps(const std::string& name, const Tools& tools) const;
  Compilation browserStep(const std::string& name) const;
  Compilation carriedPicture(std::string_view request) const;
  std::string settingAnswer(MacSetting setting, const std::optional<SettingValue>& asked) const;

  std::shared_ptr<MacControl> control_;
  std::vector<std::string> places_;
  std::optional<std::string> downloads_;
  std::string home_;
  WhenWords when_;
};

// The reason shown before a Trash of at least one item is emptied: "The 3
// items in it, 2.4 MB, are deleted for good: Undo can't bring them back."
std::string emptyTrashReason(const TrashContents& contents);

}  // namespace ostrin::tools
