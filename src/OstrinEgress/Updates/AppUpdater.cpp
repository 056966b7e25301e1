#include "OstrinEgress/Updates/AppUpdater.hpp"

#include "OstrinEgress/Updates/UpdateArchive.hpp"
#include "OstrinEgress/Updates/UpdateFeed.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"

#include <chrono>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace ostrin::egress {

namespace fs = std::filesystem;

namespace {

using Kind = UpdateStatus::Kind;

std::optional<UpdateVerifier> verifierOf(const UpdateSource& source) {
  if (!source.publicKey) return std::nullopt;
  const auto key = publicKeyFromText(*source.publicKey);
  if (!key) return std::nullopt;
  return UpdateVerifier{*key, source.bundleIdentifier};
}

std::optional<EgressBroker> brokerOf(const AppUpdater::Setup& setup, std::int64_t bytes,
                                     std::chrono::milliseconds timeout) {
  if (!setup.ledger || !setup.online || !setup.transport) return std::nullopt;
  EgressBroker::Limits limits;
  limits.maximumResponseBytes = bytes;
  limits.timeout = timeout;
  return EgressBroker(setup.ledger, limits, setup.identity, setup.transport);
}

bool isLink(const std::string& path) {
  struct stat facts {};
  return ::lstat(path.c_str(), &facts) == 0 && S_ISLNK(facts.st_mode);
}

bool mayChange(const std::string& installation) {
  return isLink(installation + "/current") && fs::is_directory(fs::symlink_status(installation + "/versions")) &&
         ::access(installation.c_str(), W_OK) == 0 && ::access((installation + "/versions").c_str(), W_OK) == 0;
}

// The one program folder in "Ready"; none unless there is exactly one.
std::optional<std::string> stagedProgram(const std::string& folder) {
  std::vector<fs::path> programs;
  std::error_code listing;
  for (fs::directory_iterator each(folder + "/Ready", listing), end; !listing && each != end;
       each.increment(listing)) {
    if (each->path().filename() == "update.json") continue;
    programs.push_back(each->path());
  }
  if (listing || programs.size() != 1 || !fs::is_directory(fs::symlink_status(programs.front()))) {
    return std::nullopt;
  }
  return programs.front().string();
}

// A build names a folder under "versions": one plain path piece only.
bool isPlainName(const std::string& build) {
  return isSafeArchivePath(build) && build.find('/') == std::string::npos;
}

}  // namespace

AppUpdater::AppUpdater(Setup setup)
    : setup_(std::move(setup)),
      verifier_(verifierOf(setup_.source)),
      feedBroker_(brokerOf(setup_, 2'000'000, std::chrono::seconds(30))),
      downloadBroker_(brokerOf(setup_, 800'000'000, std::chrono::seconds(900))) {
  if (!setup_.source.isSetUp() || !verifier_) {
    status_ = UpdateStatus::of(Kind::notSetUp);
  } else if (!setup_.installation) {
    status_ = UpdateStatus::of(Kind::managedBySystem);
  } else if (!feedBroker_) {
    status_ = UpdateStatus::of(Kind::offline);
  } else {
    status_ = UpdateStatus::of(Kind::idle);
    const auto record = readyRecord(setup_.folder);
    if (record && UpdateFeed::isNewer(record->build, setup_.build)) {
      // A staged update is shown as ready only when it could be installed
      // now; otherwise it is discarded and the reason shown, so that the next
      // check looks again.
      try {
        const auto program = stagedProgram(setup_.folder);
        if (!program) throw UpdateFailure::of(UpdateFailure::Kind::noApp);
        verifier_->checkApp(*program, record->build);
        status_ = UpdateStatus::withText(Kind::ready, record->version);
      } catch (const UpdateFailure& failure) {
        removeQuietly(setup_.folder + "/Ready");
        status_ = UpdateStatus::withText(Kind::failed, failure.what());
      }
    } else {
      removeQuietly(setup_.folder + "/Ready");
    }
  }
}

UpdateStatus AppUpdater::status() {
  const std::lock_guard guard(lock_);
  return status_;
}

Broadcast<UpdateStatus>::Listener AppUpdater::statuses() { return listeners_.listen(); }

void AppUpdater::publish(UpdateStatus status) {
  const std::lock_guard guard(lock_);
  status_ = status;
  listeners_.send(status);
}

UpdateStatus AppUpdater::check(std::stop_token stop) {
  if (!setup_.source.isSetUp() || !verifier_) {
    publish(UpdateStatus::of(Kind::notSetUp));
    return UpdateStatus::of(Kind::notSetUp);
  }
  if (!setup_.installation) {
    publish(UpdateStatus::of(Kind::managedBySystem));
    return UpdateStatus::of(Kind::managedBySystem);
  }
  if (!feedBroker_ || !downloadBroker_) {
    publish(UpdateStatus::of(Kind::offline));
    return UpdateStatus::of(Kind::offline);
  }
  {
    // Checking is set before the first wait, so no second check starts.
    const std::lock_guard guard(lock_);
    if (status_.kind == Kind::downloading || status_.kind == Kind::ready || status_.kind == Kind::checking) {
      return status_;
    }
    status_ = UpdateStatus::of(Kind::checking);
    listeners_.send(status_);
  }
  UpdateStatus ended;
  try {
    ended = checkOnline(std::move(stop));
  } catch (const UpdateFailure& failure) {
    ended = UpdateStatus::withText(Kind::failed, failure.what());
  } catch (const Cancellation&) {
    ended = UpdateStatus::of(Kind::idle);
  } catch (const std::exception& error) {
    ended = UpdateStatus::withText(Kind::failed, "The update could not be reached (" + std::string(error.what()) + ").");
  }
  publish(ended);
  return ended;
}

UpdateStatus AppUpdater::checkOnline(std::stop_token stop) {
  EgressRequest feedRequest;
  feedRequest.purpose = LedgerEntry::Purpose::update;
  feedRequest.url = *setup_.source.feed;
  feedRequest.identity = EgressIdentity::ostrin;
  const EgressResponse feed = feedBroker_->send(feedRequest, stop);
  if (feed.status != 200) throw UpdateFailure::of(UpdateFailure::Kind::feed, std::to_string(feed.status));
  const auto items = UpdateFeed::parse(feed.body);
  if (!items) throw UpdateFailure::of(UpdateFailure::Kind::unreadableFeed);
  // This system's version cannot be told in the feed's terms, so an item
  // that names a minimum system is never offered.
  const auto item = UpdateFeed::offer(*items, setup_.build, std::nullopt);
  if (!item) return UpdateStatus::upToDate(std::chrono::system_clock::now());

  publish(UpdateStatus::withText(Kind::downloading, item->shortVersion));
  EgressRequest downloadRequest;
  downloadRequest.purpose = LedgerEntry::Purpose::download;
  downloadRequest.url = item->url;
  downloadRequest.identity = EgressIdentity::ostrin;
  const EgressResponse download = downloadBroker_->send(downloadRequest, stop);
  if (download.status != 200) {
    throw UpdateFailure::of(UpdateFailure::Kind::download, std::to_string(download.status));
  }
  {
    const std::lock_guard staging(staging_);
    verifier_->stage(download.body, *item, setup_.folder);
  }
  return UpdateStatus::withText(Kind::ready, item->shortVersion);
}

std::optional<std::pair<std::string, std::string>> AppUpdater::readyUpdate(const std::string& installation) const {
  if (!verifier_ || !setup_.installation || *setup_.installation != installation) return std::nullopt;
  const auto record = readyRecord(setup_.folder);
  if (!record || !UpdateFeed::isNewer(record->build, setup_.build) || !isPlainName(record->build)) return std::nullopt;
  const auto program = stagedProgram(setup_.folder);
  if (!program || !mayChange(installation)) return std::nullopt;
  return std::pair{*program, record->build};
}

bool AppUpdater::hasReadyUpdate(const std::string& installation) { return readyUpdate(installation).has_value(); }

bool AppUpdater::installReadyUpdate(const std::string& installation) {
  // A staging still running at quit is left to finish; its update is
  // installed at the next quit.
  const std::unique_lock staging(staging_, std::try_to_lock);
  if (!staging.owns_lock()) return false;
  const auto ready = readyUpdate(installation);
  if (!ready) return false;
  const auto& [program, build] = *ready;
  try {
    verifier_->checkApp(program, build);
  } catch (const UpdateFailure&) {
    removeQuietly(setup_.folder + "/Ready");
    return false;
  }

  const std::string version = installation + "/versions/" + build;
  const std::string partial = version + ".partial";
  std::error_code error;
  if (fs::exists(fs::symlink_status(version))) {
    // A version folder the link already names is never replaced under it.
    if (fs::equivalent(installation + "/current", version, error)) return false;
    removeQuietly(version);
  }
  removeQuietly(partial);
  fs::rename(program, version, error);
  if (error) {
    // Another file system: copy, then check the copy itself before using it.
    error.clear();
    fs::copy(program, partial, fs::copy_options::recursive, error);
    if (error) {
      removeQuietly(partial);
      return false;
    }
    try {
      verifier_->checkApp(partial, build);
    } catch (const UpdateFailure&) {
      removeQuietly(partial);
      return false;
    }
    fs::rename(partial, version, error);
    if (error) {
      removeQuietly(partial);
      return false;
    }
  }
  // The link is swapped in one rename, so "current" always names a whole version.
  const std::string next = installation + "/current.next";
  removeQuietly(next);
  fs::create_symlink("versions/" + build, next, error);
  if (error) return false;
  fs::rename(next, installation + "/current", error);
  if (error) {
    removeQuietly(next);
    return false;
  }
  removeQuietly(setup_.folder + "/Ready");
  return true;
}

std::optional<std::string> selfUpdatingInstallation(const std::string& program) {
  std::error_code error;
  const fs::path given = fs::absolute(program, error);
  if (error) return std::nullopt;
  for (fs::path folder = given.parent_path(); !folder.empty() && folder != folder.root_path();
       folder = folder.parent_path()) {
    if (!isLink((folder / "current").string())) continue;
    const fs::path current = fs::canonical(folder / "current", error);
    const fs::path versions = fs::canonical(folder / "versions", error);
    if (error) return std::nullopt;
    const fs::path running = fs::canonical(given, error);
    if (error) return std::nullopt;
    const auto inside = [](const fs::path& path, const fs::path& root) {
      const auto relative = path.lexically_relative(root);
      return !relative.empty() && *relative.begin() != "..";
    };
    if (!inside(current, versions) || !inside(running, current)) return std::nullopt;
    if (!mayChange(folder.string())) return std::nullopt;
    return folder.string();
  }
  return std::nullopt;
}

Relaunch relaunchAfterUpdate(const std::string& installation, bool quiet) {
  return {installation + "/current/bin/ostrin", {"-OstrinAfterUpdate", quiet ? "quiet" : "window"}};
}

}  // namespace ostrin::egress
