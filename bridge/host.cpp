#include "bridge/host.h"

namespace bridge {

namespace {
std::unique_ptr<Host>& installed() {
  static std::unique_ptr<Host> host;
  return host;
}
}  // namespace

void setHost(std::unique_ptr<Host> host) {
  // Swap first, so the old host's destructor sees the new one installed.
  std::unique_ptr<Host> old = std::move(installed());
  installed() = std::move(host);
}

Host* getHost() { return installed().get(); }

}  // namespace bridge
