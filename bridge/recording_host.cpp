#include "bridge/recording_host.h"

#include <string_view>

#include "bridge/picture_copy.h"
#include "engine/base/log.h"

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
  if (!picturesFolder_.empty() && std::string_view(method) == "SharePicture") {
    std::string copy = savePictureCopy(argument, picturesFolder_);
    if (savedAs) *savedAs = copy;
  }
  return true;
}

}  // namespace bridge
