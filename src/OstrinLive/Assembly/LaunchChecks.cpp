#include "OstrinLive/Assembly/LaunchChecks.hpp"

#include "OstrinEgress/Ledger/EgressLedger.hpp"
#include "OstrinLive/Assembly/Failure.hpp"
#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"
#include "OstrinTools/Catalog/ToolCatalog.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace ostrin::live {
namespace {

std::string standardized(const std::string& path) {
  std::string text = std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
  while (text.size() > 1 && text.ends_with('/')) text.pop_back();
  return text;
}

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return standardized(home);
  if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return standardized(entry->pw_dir);
  }
  return "/";
}

void refuseContradictions(const Options& options, const std::vector<std::string>& homes) {
  if (!options.sandbox) {
    if (options.sampleVitals) {
      throw Failure::notASandbox(
          "Sample readings stand in for this Mac's only on a sandbox, whose processes are made up.");
    }
    if (options.mailApp) {
      throw Failure::notASandbox(
          "A stand-in for the app that opens mail is only for a sandbox: your own mail opens where you set it to.");
    }
    return;
  }
  if (const auto problem = Sandboxes::problem(*options.sandbox, homes)) throw Failure::notASandbox(*problem);
  if (options.liveCalendar) {
    throw Failure::notASandbox(
        "A sandbox has its own made-up calendar, so the person's own calendar cannot be used with one.");
  }
  if (options.liveMail) {
    throw Failure::notASandbox(
        "A sandbox has its own made-up mailbox and notes, so the person's own Mail and Notes cannot be used with one.");
  }
  if (options.livePhotos) {
    throw Failure::notASandbox(
        "A sandbox has its own made-up Photos library, so the person's own Photos cannot be used with one.");
  }
}

// A chosen support folder may not be the home, hold it, or lie in the
// person's own Desktop, Documents or Downloads; compared on real paths.
void refuseSupport(const std::string& support, const std::string& base) {
  const std::string chosen = Sandboxes::realPath(support);
  const std::string home = Sandboxes::realPath(base);
  bool refused = chosen == home || home.starts_with(chosen == "/" ? chosen : chosen + "/");
  for (const auto name : {"Desktop", "Documents", "Downloads"}) {
    const std::string own = Sandboxes::realPath(base + "/" + name);
    refused = refused || chosen == own || chosen.starts_with(own + "/");
  }
  if (refused) {
    throw Failure::cannotPrepare(support,
                                 "Ostrin's own files cannot be kept in the home folder itself, around it, or inside "
                                 "Desktop, Documents or Downloads.");
  }
}

// Makes the folder and any missing folder above it, owner-only, and then
// requires that it is a folder, no link, and the effective user's. An owner
// folder whose mode lets anyone else in is narrowed to 0700, or refused.
void makeOwnFolder(const std::string& folder, bool ownerOnly) {
  std::string made;
  std::size_t start = 1;
  while (start <= folder.size()) {
    auto end = folder.find('/', start);
    if (end == std::string::npos) end = folder.size();
    made = folder.substr(0, end);
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      throw Failure::cannotPrepare(folder, std::strerror(errno));
    }
    start = end + 1;
  }
  struct stat facts {};
  if (::lstat(folder.c_str(), &facts) != 0) throw Failure::cannotPrepare(folder, std::strerror(errno));
  if (S_ISLNK(facts.st_mode)) throw Failure::cannotPrepare(folder, "it is a link, and Ostrin keeps no files through links");
  if (!S_ISDIR(facts.st_mode)) throw Failure::cannotPrepare(folder, "it is a file, not a folder");
  if (facts.st_uid != ::geteuid()) throw Failure::cannotPrepare(folder, "it belongs to another account");
  if (ownerOnly && (facts.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
    throw Failure::cannotPrepare(folder, "its permissions could not be limited to its owner: " +
                                             std::string(std::strerror(errno)));
  }
}

std::string ledgerNote(std::int64_t damaged) {
  return "The network ledger has " + std::to_string(damaged) + " damaged line" + (damaged == 1 ? "" : "s") +
         ". They were left as they are.";
}

}  // namespace

std::string defaultSupport(const std::string& home) {
  const char* data = std::getenv("XDG_DATA_HOME");
  const std::string dataHome = data != nullptr && *data == '/' ? standardized(data) : home + "/.local/share";
  return dataHome + "/Ostrin";
}

Launch checkLaunch(const Options& options, const std::vector<std::string>& homes) {
  refuseContradictions(options, homes);

  const std::string base = options.sandbox ? standardized(*options.sandbox) : homeFolder();
  std::string support = options.sandbox ? base + "/.ostrin" : defaultSupport(base);
  if (options.support) {
    support = standardized(*options.support);
    refuseSupport(support, base);
  }

  // Everything made from here on is the owner's alone: the support folder
  // holds the ledger, the index, health data and undo journals.
  ::umask(077);
  const std::string holding = support + "/Holding";
  // The support folder is checked before anything in it is removed, so a
  // support folder that is a link never has its target's files deleted.
  makeOwnFolder(support, true);
  for (const auto old : {"decision-log", "decision-log-local", "decision-log-key"}) {
    std::error_code ignored;
    std::filesystem::remove_all(support + "/" + old, ignored);
  }
  makeOwnFolder(holding, true);
  if (options.sandbox) {
    for (const auto name : {"Desktop", "Documents", "Downloads"}) makeOwnFolder(base + "/" + name, false);
  }

  const Scope::Trash trash = options.sandbox ? Scope::Trash{Scope::Trash::StandIn{base + "/.Trash"}}
                                             : Scope::Trash{Scope::Trash::Mac{}};
  Launch launch{base, support, holding, tools::ToolCatalog::standardScope(base, holding, trash), {},
                support + "/egress-ledger.jsonl", nullptr, std::make_shared<egress::SilentLedger>()};

  // Nothing on Linux is a cloud placeholder, so there is no download setting
  // to refuse and no note about it.
  try {
    launch.ledger = egress::EgressLedger::open(launch.ledgerFile);
    launch.ledgerReading = launch.ledger;
    if (launch.ledger->unreadableLines() > 0) launch.notes.push_back(ledgerNote(launch.ledger->unreadableLines()));
  } catch (const egress::EgressLedger::Failure& failure) {
    launch.notes.push_back("The network ledger could not be opened (" + std::string(failure.what()) +
                           "), so Ostrin is offline: nothing is sent that cannot be recorded.");
  }
  return launch;
}

}  // namespace ostrin::live
