#pragma once
// Brings the local content up to date with a remote catalog. The asset system asks it three
// things, each answered on a later frame: which catalogs changed, the updated catalogs (each a
// list of keys whose files changed), and a download of those keys' files with progress.
// Without a remote catalog (the default) nothing ever changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class DownloadOperation {
 public:
  virtual ~DownloadOperation() = default;
  virtual float PercentComplete() const = 0;
  virtual bool IsDone() const = 0;
  virtual bool Succeeded() const = 0;
  virtual std::string Error() const = 0;
};

class ContentUpdater {
 public:
  virtual ~ContentUpdater() = default;
  // ok == false means the step failed (error says why).
  virtual void CheckForCatalogUpdates(std::function<void(bool ok, std::vector<std::string> ids, std::string error)> done) = 0;
  virtual void UpdateCatalogs(const std::vector<std::string>& ids,
                              std::function<void(bool ok, std::vector<std::vector<std::string>> locators, std::string error)> done) = 0;
  virtual std::shared_ptr<DownloadOperation> DownloadDependencies(const std::vector<std::string>& keys) = 0;
  // Gives up on everything still running: no answer is delivered afterwards, and once this
  // returns nothing more is installed into the content folder (an install already moving files
  // in completes first, so the folder and its catalog agree either way).
  virtual void Cancel() {}
};

// No remote catalog: there are never updates.
class NoRemoteContent : public ContentUpdater {
 public:
  void CheckForCatalogUpdates(std::function<void(bool, std::vector<std::string>, std::string)> done) override {
    done(true, {}, {});
  }
  void UpdateCatalogs(const std::vector<std::string>&,
                      std::function<void(bool, std::vector<std::vector<std::string>>, std::string)> done) override {
    done(true, {}, {});
  }
  std::shared_ptr<DownloadOperation> DownloadDependencies(const std::vector<std::string>&) override { return nullptr; }
};

}  // namespace eng
