#include "bridge/recording_host.h"

#include <string_view>

#include "bridge/picture_copy.h"
#include "engine/base/log.h"
#include "engine/platform/user_download.h"

namespace bridge {

RecordingHost::RecordingHost() {
  for (const HostMethod& method : kHostMethods) methods_.insert(method.name);
  for (const HostMethod& method : kHostStringMethods) methods_.insert(method.name);
}

RecordingHost::RecordingHost(std::set<std::string> methods) : methods_(std::move(methods)) {}

bool RecordingHost::callStaticVoid(const char* method) {
  if (!methods_.contains(method)) return false;
  calls_.emplace_back(method);
  if (logCalls_) engine::log("host: %s", method);
  return true;
}

bool RecordingHost::callStaticVoidString(const char* method, const std::string& argument, std::string* savedAs) {
  if (!methods_.contains(method)) return false;
  calls_.emplace_back(method);
  arguments_.push_back(argument);
  if (logCalls_) engine::log("host: %s %s", method, argument.c_str());
  if (std::string_view(method) == "SharePicture") {
    // A copy into the folder given (--pictures); without one, a download where the platform
    // offers it (a browser); else the call is only written down.
    std::string copy;
    if (!picturesFolder_.empty())
      copy = savePictureCopy(argument, picturesFolder_);
    else if (engine::canOfferDownloads())
      copy = downloadPictureCopy(argument);
    if (savedAs) *savedAs = copy;
  }
  return true;
}

}  // namespace bridge
