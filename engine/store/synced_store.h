// A store that tells someone after each flush that succeeded, for a platform whose files need a
// second step to be durable (a browser's in-memory file system copied to IndexedDB). Every other
// call goes straight to the store it wraps.
#pragma once

#include <functional>
#include <memory>

#include "engine/store/key_value_store.h"

namespace engine {

// `afterFlush` runs on the flushing thread after every flush() of `inner` that returned true
// (also when nothing had changed: the second step decides itself what is new). A failed flush
// does not call it, so nothing half-written is passed on.
std::unique_ptr<KeyValueStore> makeSyncedStore(std::unique_ptr<KeyValueStore> inner,
                                               std::function<void()> afterFlush);

}  // namespace engine
