#pragma once
// The remote content source: a catalog.json of the local format at an https:// or file:// URL,
// with the asset files beside it (the same relative paths). A check compares it with the local
// catalog; a download fetches the changed files on a worker thread, verifies each against the
// remote catalog's SHA-256, and installs them all at once with the new catalog (ContentStage).
// Answers come on the main thread through World::Post, so on a later frame.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ContentUpdater.h"

namespace eng {

class RemoteContent : public ContentUpdater {
 public:
  // The one catalog id a check reports when anything differs.
  static constexpr const char* kCatalogId = "remote";

  RemoteContent(std::string remoteCatalogUrl, std::string contentDir);
  // Cancels transfers still running and waits for them; no answer is delivered afterwards.
  ~RemoteContent() override;
  RemoteContent(const RemoteContent&) = delete;
  RemoteContent& operator=(const RemoteContent&) = delete;

  // What the remote-catalog setting asks for: no URL means no remote content at all.
  static std::unique_ptr<ContentUpdater> FromSetting(const std::string& remoteCatalogUrl, const std::string& contentDir);

  void CheckForCatalogUpdates(std::function<void(bool ok, std::vector<std::string> ids, std::string error)> done) override;
  void UpdateCatalogs(const std::vector<std::string>& ids,
                      std::function<void(bool ok, std::vector<std::vector<std::string>> locators, std::string error)> done) override;
  std::shared_ptr<DownloadOperation> DownloadDependencies(const std::vector<std::string>& keys) override;
  void Cancel() override;

  // The keys whose files differ between two catalogs (new keys, another file, another digest).
  static std::vector<std::string> ChangedKeys(const AssetCatalog& local, const AssetCatalog& remote);

 private:
  class Download;
  // What the last check found, shared with the workers.
  struct Checked {
    bool valid = false;
    AssetCatalog local, remote;
    std::vector<std::string> changed;
  };

  void Spawn(std::function<void()> work);
  bool Install(const std::shared_ptr<Download>& op, std::vector<std::string> keys, std::string& err);
  bool FetchCatalog(AssetCatalog& remote, std::string& err);
  AssetCatalog ReadLocal() const;

  const std::string url_;
  const std::string contentDir_;
  std::atomic<bool> cancel_{false};
  std::mutex mutex_;
  Checked checked_;                   // guarded by mutex_
  std::vector<std::thread> workers_;  // guarded by mutex_
  std::mutex installMutex_;           // one install into the content folder at a time
  std::mutex commitMutex_;            // held while files move in; Cancel waits for it
};

}  // namespace eng
