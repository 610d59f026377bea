// Handing a file to the user as a download, on a platform that has such a thing (a browser: the
// file becomes a download under the name given). Other platforms install nothing, and a caller
// keeps its own way of giving the file to the user (a copy in a folder, a share sheet).
#pragma once

#include <functional>
#include <string>

namespace engine {

// Offers the file at `path` (the program's file system) to the user as `fileName`; true when the
// platform took it.
using DownloadHandler = std::function<bool(const std::string& path, const std::string& fileName)>;

// Installs the platform's handler (an empty one removes it). Main thread only.
void setDownloadHandler(DownloadHandler handler);
// Whether a handler is installed.
bool canOfferDownloads();
// The handler's answer; false when there is none.
bool offerDownload(const std::string& path, const std::string& fileName);

}  // namespace engine
