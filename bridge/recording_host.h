// The host of tests and headless runs: shows nothing and writes down every call that reaches a
// method it has. By default it has all eight methods of kHostMethods; a test may give it fewer.
// To answer the game as a host would, call the functions of native_callbacks.h.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "bridge/host.h"

namespace bridge {

class RecordingHost final : public Host {
 public:
  RecordingHost();
  explicit RecordingHost(std::set<std::string> methods);

  // Records `method` and returns true when the host has it; returns false otherwise.
  bool callStaticVoid(const char* method) override;

  // The calls that reached a method, oldest first.
  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  void setMethods(std::set<std::string> methods) { methods_ = std::move(methods); }
  // With logging on, each recorded call also writes the log line "host: <method>" (a replay
  // script's `expect log` can check it).
  void setLogCalls(bool enabled) { logCalls_ = enabled; }

 private:
  std::set<std::string> methods_;
  std::vector<std::string> calls_;
  bool logCalls_ = false;
};

}  // namespace bridge
