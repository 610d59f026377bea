// The key-value store: boolean and float entries by text key, kept in memory and written to a
// file by flush(). Safe to call from any thread.
#pragma once

#include <memory>
#include <string>

namespace engine {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual bool getBoolForKey(const std::string& key, bool defaultValue = false) const = 0;
  virtual float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual void setBoolForKey(const std::string& key, bool value) = 0;
  virtual void setFloatForKey(const std::string& key, float value) = 0;
  // Makes every value written so far durable. Returns false (and logs why) if the write failed;
  // the values stay in memory and the previous file stays intact.
  virtual bool flush() = 0;
};

// A store that lives only in memory (tests, and the default before the platform sets one).
std::unique_ptr<KeyValueStore> makeMemoryStore();

}  // namespace engine
