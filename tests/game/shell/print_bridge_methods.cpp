// Prints the bridge's side of the host activity, for the test that compares it with the Android
// activity's Java source and the library's exported names: the class path, then one line per
// method the bridge looks up ("host NAME SIGNATURE") and per callback it exports ("native NAME
// SIGNATURE").
#include <cstdio>

#include "bridge/host.h"
#include "bridge/native_callbacks.h"

int main() {
  std::printf("class %s\n", BW_APP_ACTIVITY_CLASS);
  for (const bridge::HostMethod& m : bridge::kHostMethods) std::printf("host %s %s\n", m.name, m.signature);
  for (const bridge::HostMethod& m : bridge::kHostStringMethods) std::printf("host %s %s\n", m.name, m.signature);
  for (const bridge::NativeCallback& m : bridge::kNativeCallbacks)
    std::printf("native %s %s\n", m.name, m.signature);
  return 0;
}
