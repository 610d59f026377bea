// The in-memory half shared by the memory and file stores: entries behind a mutex, with a
// version that counts real changes so a flush can tell whether anything is new.
#pragma once

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/store/store_format.h"

namespace engine::store_detail {

// A float's bits and back (std::bit_cast, which the browser build's library lacks).
inline uint32_t floatToBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
inline float bitsToFloat(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

class LockedEntries {
 public:
  // A key of another kind reads as the default: a bool is never silently read as a float.
  bool getBool(const std::string& key, bool defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.kind != StoreValue::Kind::Bool) return defaultValue;
    return it->second.bits != 0;
  }

  float getFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.kind != StoreValue::Kind::Float) return defaultValue;
    return bitsToFloat(it->second.bits);
  }

  void setBool(const std::string& key, bool value) { set(key, {StoreValue::Kind::Bool, value ? 1u : 0u}); }
  void setFloat(const std::string& key, float value) {
    set(key, {StoreValue::Kind::Float, floatToBits(value)});
  }

  // Replaces every entry (loading); does not count as a change.
  void reset(StoreEntries entries) {
    std::lock_guard lock(mutex_);
    entries_ = std::move(entries);
  }

  StoreEntries snapshot(uint64_t& version) const {
    std::lock_guard lock(mutex_);
    version = version_;
    return entries_;
  }

  uint64_t version() const {
    std::lock_guard lock(mutex_);
    return version_;
  }

 private:
  void set(const std::string& key, StoreValue value);

  mutable std::mutex mutex_;
  StoreEntries entries_;
  uint64_t version_ = 0;
};

}  // namespace engine::store_detail
