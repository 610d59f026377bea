// Small pieces the shell's tests share: a store that writes down every operation, and a probe
// scene that counts the input reaching it.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/store/key_value_store.h"

namespace shell_test {

// A memory store that records "set KEY=VALUE" and "flush" in order (from any thread).
class JournalStore final : public engine::KeyValueStore {
 public:
  bool getBoolForKey(const std::string& key, bool defaultValue) const override {
    return inner_->getBoolForKey(key, defaultValue);
  }
  float getFloatForKey(const std::string& key, float defaultValue) const override {
    return inner_->getFloatForKey(key, defaultValue);
  }
  void setBoolForKey(const std::string& key, bool value) override {
    inner_->setBoolForKey(key, value);
    note("set " + key + "=" + (value ? "true" : "false"));
  }
  void setFloatForKey(const std::string& key, float value) override {
    inner_->setFloatForKey(key, value);
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    note("set " + key + "=" + text);
  }
  bool flush() override {
    note("flush");
    return true;
  }

  std::vector<std::string> journal() const {
    std::lock_guard lock(mutex_);
    return journal_;
  }
  void clearJournal() {
    std::lock_guard lock(mutex_);
    journal_.clear();
  }

  // Installs a fresh one in the director and returns it.
  static JournalStore& install() {
    auto store = std::make_unique<JournalStore>();
    JournalStore& raw = *store;
    engine::Director::getInstance()->setStore(std::move(store));
    return raw;
  }

 private:
  void note(std::string entry) {
    std::lock_guard lock(mutex_);
    journal_.push_back(std::move(entry));
  }

  std::unique_ptr<engine::KeyValueStore> inner_ = engine::makeMemoryStore();
  mutable std::mutex mutex_;
  std::vector<std::string> journal_;
};

// A scene layer that claims every touch and counts touch ends and released keys.
class ProbeLayer : public engine::Layer {
 public:
  bool init() override {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [](engine::Touch*) { return true; };
    touches->onTouchEnded = [this](engine::Touch*) { ++touchesEnded; };
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode) { ++keysReleased; };
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    events.addListener(std::move(touches), this);
    events.addListener(std::move(keys), this);
    return true;
  }
  std::string className() const override { return "ProbeLayer"; }

  static std::unique_ptr<engine::Scene> createScene() {
    return engine::Scene::createWith(engine::createNode<ProbeLayer>());
  }

  int touchesEnded = 0;
  int keysReleased = 0;
};

}  // namespace shell_test
