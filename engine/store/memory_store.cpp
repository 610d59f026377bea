#include <cassert>

#include "engine/base/log.h"
#include "engine/store/key_value_store.h"
#include "engine/store/locked_entries.h"

namespace engine {
namespace store_detail {

void LockedEntries::set(const std::string& key, StoreValue value) {
  // A key the file format cannot hold is the caller's mistake; in a release build it is dropped
  // with one warning rather than making every later flush fail.
  assert(key.size() <= kMaxStoreKeyLength && "store key too long");
  if (key.size() > kMaxStoreKeyLength) {
    logWarningOnce("store-key-too-long:" + key.substr(0, 64),
                   "store: key of %zu bytes is longer than %zu and is not stored", key.size(),
                   kMaxStoreKeyLength);
    return;
  }
  std::lock_guard lock(mutex_);
  auto [it, inserted] = entries_.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value) return;
    it->second = value;
  }
  ++version_;
}

}  // namespace store_detail

namespace {

class MemoryStore final : public KeyValueStore {
 public:
  bool getBoolForKey(const std::string& key, bool defaultValue) const override {
    return entries_.getBool(key, defaultValue);
  }
  float getFloatForKey(const std::string& key, float defaultValue) const override {
    return entries_.getFloat(key, defaultValue);
  }
  void setBoolForKey(const std::string& key, bool value) override { entries_.setBool(key, value); }
  void setFloatForKey(const std::string& key, float value) override { entries_.setFloat(key, value); }
  bool flush() override { return true; }

 private:
  store_detail::LockedEntries entries_;
};

}  // namespace

std::unique_ptr<KeyValueStore> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace engine
