#pragma once
// Where a run's undo steps are kept so that the run can still be put back
// after the application has quit and started again: one journal per run,
// always written whole. FileJournal keeps one file per run in a folder;
// NoJournal keeps nothing, for an engine built without a journal folder.

#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Tools/UndoStep.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ostrin::engine {

class JournalStoring {
 public:
  virtual ~JournalStoring();

  // The run's steps, oldest first; none when there is no journal or it
  // cannot be read. Never throws.
  virtual std::optional<std::vector<UndoStep>> load(const UUID& run) = 0;
  // Replaces the run's journal with these steps; an empty list removes it.
  // Throws when the journal could not be written or removed, leaving the one
  // from before.
  virtual void save(const UUID& run, const std::vector<UndoStep>& steps) = 0;
};

// One JSON file per run, named by the run's id, in a folder only the owner
// may enter. A reader sees the old journal or the new one, never part of one.
class FileJournal final : public JournalStoring {
 public:
  explicit FileJournal(std::string folder);
  ~FileJournal() override;

  std::optional<std::vector<UndoStep>> load(const UUID& run) override;
  void save(const UUID& run, const std::vector<UndoStep>& steps) override;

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
};

}  // namespace ostrin::engine
