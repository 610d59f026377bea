// The host of tests and headless runs: shows nothing and writes down every call that reaches a
// method it has. By default it has all the methods of kHostMethods and kHostStringMethods; a test
// may give it fewer. Given a pictures folder (--pictures), SharePicture also saves a copy of the
// picture there as the desktop does (picture_copy.h); without one, where the platform offers
// downloads (a browser), the picture becomes a download; else it only writes the call down.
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
  // Records `method` and keeps `argument` (arguments()).
  bool callStaticVoidString(const char* method, const std::string& argument, std::string* savedAs) override;

  // The calls that reached a method, oldest first.
  const std::vector<std::string>& calls() const { return calls_; }
  // The string arguments of the calls that took one, oldest first.
  const std::vector<std::string>& arguments() const { return arguments_; }
  void clearCalls() {
    calls_.clear();
    arguments_.clear();
  }
  // Where SharePicture saves its copies ("" = nowhere).
  void setPicturesFolder(std::string folder) { picturesFolder_ = std::move(folder); }
  void setMethods(std::set<std::string> methods) { methods_ = std::move(methods); }
  // With logging on, each recorded call also writes the log line "host: <method>", followed by
  // its argument for a call that takes one (a replay script's `expect log` can check it).
  void setLogCalls(bool enabled) { logCalls_ = enabled; }

 private:
  std::set<std::string> methods_;
  std::vector<std::string> calls_;
  std::vector<std::string> arguments_;
  std::string picturesFolder_;
  bool logCalls_ = false;
};

}  // namespace bridge
