#pragma once
// The made-up processes of a sandbox: a calm or a busy Mac whose load is
// computed from a fixed set of processes and apps, and whose background
// moves and quits change that set instead of any real process. Load
// balancing and quitting idle apps run on it end to end; the made-up vitals
// read every figure from it, so they follow each move and quit at once. The
// whole state is written to one file after every change.

#include "OstrinLiteLive/StandIns/LoadScene.hpp"
#include "OstrinSpec/Health/ProcessControl.hpp"

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::live {

class StandInProcesses final : public ProcessControl {
 public:
  // A Mac under heavy load (a video encode, two compiler processes, a call and
  // a browser working hard, memory under pressure), or the same Mac idling.
  using Scene = LoadScene;

  struct Record {
    Scene scene = Scene::busy;
    // Sorted once by processor use; moves change them in place, quits remove them.
    std::vector<LoadProcess> processes;
    std::vector<LoadApp> apps;
    // "background Google Chrome 6120", "usual Xcode 640", "quit Google Chrome";
    // oldest first.
    std::vector<std::string> events;

    // The names of the apps quit, and the "name pid" of every move into the
    // background, in event order.
    std::vector<std::string> quit() const;
    std::vector<std::string> moved() const;

    bool operator==(const Record&) const = default;
  };

  // The application's own process on the made-up Mac.
  static constexpr std::int32_t ownPid = 880;

  // Starts afresh from the scene and writes the file at once when one is
  // given (an earlier file is never read). Quitting an app named in
  // asksToSave is refused, as an app that stops to ask about unsaved work.
  StandInProcesses(Scene scene, std::optional<std::string> file, std::set<std::string> asksToSave);
  ~StandInProcesses() override;

  Record record() const;

  // The made-up rows of the scene: the processes sorted by processor use
  // (high first, then by pid), and the apps that own some of them.
  static std::vector<LoadProcess> madeUpProcesses(Scene scene);
  static std::vector<LoadApp> madeUpApps(Scene scene);

  // Always a reading, at once: the seconds are not waited, only reported.
  std::optional<LoadReading> readLoad(double seconds, std::stop_token stop) override;
  std::optional<bool> isInBackground(std::int32_t pid, std::uint64_t started) override;
  // Throws gone for a process not listed with that start time, and
  // notAllowed for the application itself, another user's process or a
  // system one.
  void setBackground(std::int32_t pid, std::uint64_t started, bool on) override;
  // Removes the app and every process of it; true also for an app not
  // running. False, with nothing changed, for the application itself and an
  // app that asks to save.
  bool quitApp(const LoadApp& app, std::stop_token stop) override;

 private:
  void save() const;

  mutable std::mutex lock_;
  Record record_;
  std::optional<std::string> file_;
  std::set<std::string> asksToSave_;
};

void encode(Encoder& encoder, const StandInProcesses::Record& value);
void decode(const Decoder& decoder, StandInProcesses::Record& value);

}  // namespace ostrin::live
