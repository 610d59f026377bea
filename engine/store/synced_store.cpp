/*
 * Decorates another key-value store: reads and writes are forwarded unchanged, and flush() runs a
 * callback once the inner flush has succeeded. Destruction goes through the same flush() while
 * both members are still alive, so the callback can run one last time then, and whatever it
 * captures must outlive the store.
 */
#include "engine/store/synced_store.h"

#include <utility>

namespace engine {
namespace {

class SyncedStore final : public KeyValueStore {
 public:
  SyncedStore(std::unique_ptr<KeyValueStore> inner, std::function<void()> afterFlush)
      : inner_(std::move(inner)), afterFlush_(std::move(afterFlush)) {}
  // The wrapped store's destructor flushes what is left; pass that one on too.
  ~SyncedStore() override { flush(); }

  bool getBoolForKey(const std::string& key, bool defaultValue) const override {
    return inner_->getBoolForKey(key, defaultValue);
  }
  float getFloatForKey(const std::string& key, float defaultValue) const override {
    return inner_->getFloatForKey(key, defaultValue);
  }
  void setBoolForKey(const std::string& key, bool value) override { inner_->setBoolForKey(key, value); }
  void setFloatForKey(const std::string& key, float value) override { inner_->setFloatForKey(key, value); }
  bool flush() override {
    const bool ok = inner_->flush();
    // An empty callback is allowed and skipped, since calling an empty std::function throws.
    if (ok && afterFlush_) afterFlush_();
    return ok;
  }

 private:
  // Dereferenced without a check, even from the destructor, so the factory must be given a
  // non-null store.
  std::unique_ptr<KeyValueStore> inner_;
  std::function<void()> afterFlush_;
};

}  // namespace

std::unique_ptr<KeyValueStore> makeSyncedStore(std::unique_ptr<KeyValueStore> inner,
                                               std::function<void()> afterFlush) {
  return std::make_unique<SyncedStore>(std::move(inner), std::move(afterFlush));
}

}  // namespace engine
