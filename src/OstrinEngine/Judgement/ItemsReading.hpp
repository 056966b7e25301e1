#pragma once
// Between reading a file request into clauses and searching its files: the
// clauses whose part or act the reader could not tell are put to the models,
// the items of every task are read (each open point the reader reports asked
// once), and the tasks read are checked. Every refusal says that nothing was
// changed: no file has been looked at yet.

#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"

#include <optional>
#include <string>
#include <vector>

namespace ostrin::engine {

class RunDriver;

// What reading the items came to: the accepted tasks; or the request's end,
// its sentence said (or held, see holdOrSay); or neither, when the request is
// not one this road takes and another attempt may.
struct ItemsRead {
  std::optional<std::vector<ReadTask>> tasks;
  std::optional<Outcome> outcome;
};

// Throws only what stops the run.
ItemsRead readTaskItems(RunDriver& driver, const Reader& reader, RequestClauses request);

// The model's reading of one clause: the clause as the part it plays, and the
// act when it is an act clause. None when no usable answer came.
struct PartAnswer {
  Reader::Clause clause;
  std::optional<ReadTask::Act> act;
};
std::optional<PartAnswer> askPartRole(RunDriver& driver, const Reader::Clause& clause, const Reader& reader,
                                      bool undecided);

// Asks about one open point and records the answer; true when one was recorded.
bool askOpenPoint(RunDriver& driver, const Reader::Open& open, Reader::Decisions& decisions);

// The refusal for something missing: a follow-up question where one fits, a
// sentence otherwise; none when no clause changes files.
std::optional<Outcome> couldNotTell(RunDriver& driver, const std::string& what,
                                    const std::vector<Reader::Clause>& clauses, const Reader::Decisions& decisions);

// Says the refusal, or holds it while the router may still take the request
// another way; refusals about deleting are always said.
std::optional<Outcome> holdOrSay(RunDriver& driver, const std::string& text, bool setAside);

namespace Judgement {

// False when an act the model chose is not borne out by the request's own words.
bool actsBorneOut(const std::vector<ReadTask>& tasks, const std::string& typed);
// The tools the task's act needs, in order.
std::vector<std::string> toolsForAct(const ReadTask& task);

}  // namespace Judgement

}  // namespace ostrin::engine
