/*
 * Compares a remote catalog with the local one and installs the files that differ, in steps that
 * meet in checked_. CheckForCatalogUpdates fills it from a worker thread, UpdateCatalogs answers
 * from it, and DownloadDependencies starts a worker whose Install works from a copy of it, so a
 * successful check must come first. Workers use this object directly, which is why the destructor
 * joins them. cancel_ is never cleared: once it is set, later transfers are aborted too.
 */
#include "engine/assets/RemoteContent.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/assets/ContentStage.h"
#include "engine/assets/HttpFetch.h"
#include "engine/assets/Sha256.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"

namespace eng {

// Polled by the content updater every frame; written by the worker.
class RemoteContent::Download : public DownloadOperation {
 public:
  float PercentComplete() const override { return progress_.load(); }
  bool IsDone() const override { return done_.load(); }
  bool Succeeded() const override { return done_.load() && ok_; }
  std::string Error() const override {
    std::lock_guard lock(mutex_);
    return error_;
  }

  void Progress(float f) {
    // Never backwards, and 1 only once everything is in place.
    f = std::clamp(f, 0.f, 0.999f);
    // Test and store need not be one atomic step, since only the operation's own worker writes
    // progress_.
    if (f > progress_.load()) progress_.store(f);
  }
  void Finish(bool ok, const std::string& error) {
    {
      std::lock_guard lock(mutex_);
      error_ = error;
      ok_ = ok;
    }
    if (ok) progress_.store(1.f);
    // Set last: a poller that sees it true may read ok_ without the lock, and finds the progress
    // at 1 after a success.
    done_.store(true);
  }

 private:
  std::atomic<float> progress_{0.f};
  std::atomic<bool> done_{false};
  bool ok_ = false;  // written before done_ is released
  mutable std::mutex mutex_;
  std::string error_;
};

namespace {

// The remote catalog is small; a larger answer is not a catalog.
constexpr std::int64_t kMaxCatalogBytes = 16ll << 20;

}  // namespace

RemoteContent::RemoteContent(std::string remoteCatalogUrl, std::string contentDir)
    : url_(std::move(remoteCatalogUrl)), contentDir_(std::move(contentDir)) {}

RemoteContent::~RemoteContent() {
  cancel_.store(true);
  std::vector<std::thread> workers;
  {
    // The threads are moved out first and joined without mutex_, because a worker may need that
    // lock to finish; joining while holding it would deadlock.
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (auto& t : workers)
    if (t.joinable()) t.join();
}

void RemoteContent::Cancel() {
  // Under the commit lock: an install that is moving files in finishes, and none starts after.
  std::lock_guard commit(commitMutex_);
  cancel_.store(true);
}

std::unique_ptr<ContentUpdater> RemoteContent::FromSetting(const std::string& remoteCatalogUrl, const std::string& contentDir) {
  if (remoteCatalogUrl.empty()) return std::make_unique<NoRemoteContent>();
  return std::make_unique<RemoteContent>(remoteCatalogUrl, contentDir);
}

void RemoteContent::Spawn(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  // Each work function catches its own exceptions: a throw out of a thread ends the process.
  workers_.emplace_back(std::move(work));
}

std::vector<std::string> RemoteContent::ChangedKeys(const AssetCatalog& local, const AssetCatalog& remote) {
  std::vector<std::string> out;
  // Goes through the remote entries only, so a key that exists only locally is not reported. Same
  // is false when a digest is missing or malformed, so such an entry counts as changed even if
  // both sides match.
  for (auto& [key, e] : remote.Entries()) {
    const AssetEntry* mine = local.Find(key);
    if (!mine || mine->file != e.file || !Sha256::Same(mine->sha256, e.sha256)) out.push_back(key);
  }
  return out;
}

AssetCatalog RemoteContent::ReadLocal() const {
  const std::string path = contentDir_ + "/" + ContentStage::kCatalog;
  std::string err;
  if (auto c = AssetCatalog::Read(path, err)) return std::move(*c);
  // Without a readable local catalog every remote file counts as new, which repairs it.
  Log::Warning(err + "; every remote asset will be downloaded");
  return AssetCatalog{};
}

bool RemoteContent::FetchCatalog(AssetCatalog& remote, std::string& err) {
  std::string text;
  HttpFetch::Options o;
  o.cancel = &cancel_;
  o.maxBytes = kMaxCatalogBytes;
  if (!HttpFetch::Get(url_, text, err, o)) return false;
  std::string perr;
  auto c = AssetCatalog::Parse(text, perr);
  if (!c) {
    err = url_ + ": " + perr;
    return false;
  }
  remote = std::move(*c);
  return true;
}

void RemoteContent::CheckForCatalogUpdates(std::function<void(bool, std::vector<std::string>, std::string)> done) {
  World* world = World::Current();
  if (!world) {
    if (done) done(false, {}, "the content check needs a running world");
    return;
  }
  Spawn([this, world, done = std::move(done)] {
    bool ok = false;
    std::vector<std::string> ids;
    std::string err;
    try {
      AssetCatalog remote;
      if (FetchCatalog(remote, err)) {
        AssetCatalog local = ReadLocal();
        std::vector<std::string> changed = ChangedKeys(local, remote);
        ok = true;
        // Changed entries are vetted here so that a bad one is refused before anything is offered
        // for download. The first refusal fails the whole check, and checked_ keeps the result of
        // the last good one.
        for (const std::string& key : changed) {
          const AssetEntry& e = *remote.Find(key);
          std::string why;
          if (!AssetCatalog::IsSafeRelativePath(key)) why = "its key would leave the content folder";
          else if (!Sha256::IsDigest(e.sha256)) why = "it has no SHA-256 to check its file against";
          else ContentStage::CheckTarget(contentDir_, e.file, why);
          if (!why.empty()) {
            err = url_ + ": asset '" + key + "' is refused: " + why;
            ok = false;
            break;
          }
        }
        if (ok) {
          // A version that differs with no changed file is still reported: a download with no keys
          // then installs just the new catalog.
          if (!changed.empty() || local.version != remote.version) ids.push_back(kCatalogId);
          std::lock_guard lock(mutex_);
          checked_ = Checked{true, std::move(local), std::move(remote), std::move(changed)};
        }
      }
    } catch (const std::exception& ex) {
      ok = false;
      err = url_ + ": " + ex.what();
    }
    if (cancel_.load()) return;
    // The posted function holds copies and not this, so it does not need the updater to exist when
    // it runs.
    world->Post([done, ok, ids = std::move(ids), err] {
      if (done) done(ok, ids, err);
    });
  });
}

void RemoteContent::UpdateCatalogs(const std::vector<std::string>& ids,
                                   std::function<void(bool, std::vector<std::vector<std::string>>, std::string)> done) {
  World* world = World::Current();
  bool ok = true;
  std::string err;
  std::vector<std::vector<std::string>> locators;
  {
    std::lock_guard lock(mutex_);
    for (const std::string& id : ids) {
      if (id != kCatalogId) {
        ok = false;
        err = "no remote catalog with id '" + id + "'";
      } else if (!checked_.valid) {
        ok = false;
        err = "the remote catalog was not checked yet";
      } else if (locators.empty()) {
        // Reached once at most: afterwards locators is not empty, even when changed has no keys,
        // so a repeated id adds nothing.
        locators.push_back(checked_.changed);
      }
    }
  }
  if (!ok) locators.clear();
  auto answer = [done = std::move(done), ok, locators = std::move(locators), err] {
    if (done) done(ok, locators, err);
  };
  // Answers always come on a later frame, as the asset system's do.
  if (world) world->Post(std::move(answer));
  else answer();
}

std::shared_ptr<DownloadOperation> RemoteContent::DownloadDependencies(const std::vector<std::string>& keys) {
  auto op = std::make_shared<Download>();
  Spawn([this, op, keys] {
    try {
      // The staging folder is gone by the time Install returns, so a caller that sees the
      // operation done sees the content folder as it will stay.
      std::string err;
      const bool ok = Install(op, keys, err);
      op->Finish(ok, err);
    } catch (const std::exception& ex) {
      op->Finish(false, std::string("content download: ") + ex.what());
    }
  });
  return op;
}

bool RemoteContent::Install(const std::shared_ptr<Download>& op, std::vector<std::string> keys, std::string& err) {
  auto fail = [](std::string& out, std::string why) {
    out = std::move(why);
    return false;
  };
  // A copy, so a check that finishes meanwhile cannot alter what is being installed. The pointers
  // in entries lead into c.remote, so c.remote must not change while they are in use.
  Checked c;
  {
    std::lock_guard lock(mutex_);
    c = checked_;
  }
  if (!c.valid) return fail(err, "the remote catalog was not checked yet");
  // A key asked for twice is fetched once.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

  // Everything asked is checked before anything is fetched.
  std::vector<const AssetEntry*> entries;
  for (const std::string& key : keys) {
    const AssetEntry* e = c.remote.Find(key);
    std::string why;
    if (!e) return fail(err, "asset '" + key + "' is not in the remote catalog");
    if (!AssetCatalog::IsSafeRelativePath(key)) return fail(err, "asset key '" + key + "' is refused");
    if (!ContentStage::CheckTarget(contentDir_, e->file, why))
      return fail(err, "asset '" + key + "' is refused: " + why);
    if (!Sha256::IsDigest(e->sha256)) return fail(err, "asset '" + key + "' has no SHA-256 to check against");
    entries.push_back(e);
  }

  // Declared before stage, so it is released only after stage's destructor has removed the staging
  // folder, which the next install will use as well.
  std::lock_guard install(installMutex_);
  ContentStage stage(contentDir_);
  if (!stage.Begin(err)) return false;
  const float n = static_cast<float>(std::max<size_t>(1, entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const AssetEntry& e = *entries[i];
    const std::string url = HttpFetch::Resolve(url_, e.file, err);
    if (url.empty()) return false;
    HttpFetch::Options o;
    o.cancel = &cancel_;
    // Each file is an equal share of the progress whatever its size: halfway through the second of
    // four files is (1 + 0.5) / 4 = 0.375. With an unknown total the value waits for the file to
    // end.
    o.progress = [op, i, n](std::int64_t now, std::int64_t total) {
      const float part = total > 0 ? static_cast<float>(now) / static_cast<float>(total) : 0.f;
      op->Progress((static_cast<float>(i) + part) / n);
    };
    std::string body;
    if (!HttpFetch::Get(url, body, err, o)) return fail(err, "asset '" + e.key + "': " + err);
    if (!stage.Add(e.file, body, e.sha256, err)) return fail(err, "asset '" + e.key + "': " + err);
    op->Progress(static_cast<float>(i + 1) / n);
  }

  // The new catalog: the remote one, except that entries changed remotely but not downloaded
  // keep their local form, and then the local version stays so that the next check asks again.
  std::set<std::string> fetched(keys.begin(), keys.end());
  // For example, with local version 7, remote version 8, changed keys a and b and only a
  // downloaded, next gets a's remote entry, b's local entry and version 7. If b has no local entry
  // it is left out. With both downloaded, next gets version 8.
  AssetCatalog next;
  next.version = c.remote.version;
  for (auto& [key, e] : c.remote.Entries()) {
    const bool changed = std::find(c.changed.begin(), c.changed.end(), key) != c.changed.end();
    if (!changed || fetched.count(key)) {
      next.Put(e);
    } else {
      next.version = c.local.version;
      if (const AssetEntry* mine = c.local.Find(key)) next.Put(*mine);
    }
  }
  {
    std::lock_guard commit(commitMutex_);
    // Tested under the lock that Cancel takes. Tested before it, Cancel could return between the
    // test and the moves, and files would be installed after it.
    if (cancel_.load()) return fail(err, "cancelled");
    if (!stage.Commit(next.ToJson(), err)) return false;
  }
  {
    std::lock_guard lock(mutex_);
    // Lets later calls start from what is now installed. The comparison uses checked_.remote and
    // not c.remote, because another check may have replaced it during the transfers.
    checked_.local = next;
    checked_.changed = ChangedKeys(next, checked_.remote);
  }
  return true;
}

}  // namespace eng
