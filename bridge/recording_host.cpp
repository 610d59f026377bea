#include "bridge/recording_host.h"

#include "engine/base/log.h"

namespace bridge {

RecordingHost::RecordingHost() {
  for (const HostMethod& method : kHostMethods) methods_.insert(method.name);
}

RecordingHost::RecordingHost(std::set<std::string> methods) : methods_(std::move(methods)) {}

bool RecordingHost::callStaticVoid(const char* method) {
  if (!methods_.contains(method)) return false;
  calls_.emplace_back(method);
  if (logCalls_) engine::log("host: %s", method);
  return true;
}

}  // namespace bridge
