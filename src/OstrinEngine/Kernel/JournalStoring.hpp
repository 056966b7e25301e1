#pragma once
// Where a run's undo steps are kept so that the run can still be put back
// after the application has quit and started again: one journal per run,
// always written whole. FileJournal keeps one file per run in a folder;
// NoJournal keeps nothing, for an engine built without a journal folder.

#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Tools/UndoStep.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::engine {

class JournalStoring {
 public:
  // The right to put one run back, held until it goes.
  class Claim {
   public:
    virtual ~Claim();
  };

  virtual ~JournalStoring();

  // The run's steps, oldest first; none when there is no journal or it
  // cannot be read. Never throws.
  virtual std::optional<std::vector<UndoStep>> load(const UUID& run) = 0;
  // Replaces the run's journal with these steps; an empty list removes it.
  // Throws when the journal could not be written or removed, leaving the one
  // from before.
  virtual void save(const UUID& run, const std::vector<UndoStep>& steps) = 0;
  // Makes the caller the only one putting the run back, across every process
  // that keeps its journals here, for as long as the claim lives; none while
  // another holds it. Never throws: a store that cannot tell gives a claim.
  virtual std::unique_ptr<Claim> claimPutBack(const UUID& run) = 0;
};

// One JSON file per run, named by the run's id, in a folder only the owner
// may enter. A reader sees the old journal or the new one, never part of one.
class FileJournal final : public JournalStoring {
 public:
  explicit FileJournal(std::string folder);
  ~FileJournal() override;

  std::optional<std::vector<UndoStep>> load(const UUID& run) override;
  void save(const UUID& run, const std::vector<UndoStep>& steps) override;
  // A lock on the hidden file ".<RUN-ID>.lock" beside the journal, removed
  // when the claim goes.
  std::unique_ptr<Claim> claimPutBack(const UUID& run) override;

  const std::string& folder() const { return folder_; }
  // The run's file: "<RUN-ID>.json" directly in the folder.
  std::string pathOf(const UUID& run) const;

 private:
  std::string folder_;
};

class NoJournal final : public JournalStoring {
 public:
  ~NoJournal() override;

  std::optional<std::vector<UndoStep>> load(const UUID& run) override;
  void save(const UUID& run, const std::vector<UndoStep>& steps) override;
  // Nothing outside this process shares its journals.
  std::unique_ptr<Claim> claimPutBack(const UUID& run) override;
};

}  // namespace ostrin::engine
