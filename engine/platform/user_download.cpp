/*
 * Holds one process-wide download handler, which the three public functions set, test or call.
 */
#include "engine/platform/user_download.h"

#include <utility>

namespace engine {
namespace {

DownloadHandler& handler() {
  static DownloadHandler installed;
  return installed;
}

}  // namespace

void setDownloadHandler(DownloadHandler h) { handler() = std::move(h); }

bool canOfferDownloads() { return static_cast<bool>(handler()); }

bool offerDownload(const std::string& path, const std::string& fileName) {
  // Calling an empty std::function would throw, hence the test first.
  return handler() && handler()(path, fileName);
}

}  // namespace engine
