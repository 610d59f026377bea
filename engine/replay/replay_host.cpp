/*
 * Holds one process-wide table of host commands behind a mutex. Lookup is linear, so the first
 * entry wins when a name occurs twice.
 */
#include "engine/replay/replay_host.h"

#include <mutex>

namespace engine {
namespace {

std::mutex g_mutex;
std::vector<ReplayHostCommand>& table() {
  static std::vector<ReplayHostCommand> commands;
  return commands;
}

}  // namespace

void setReplayHostCommands(std::vector<ReplayHostCommand> commands) {
  std::lock_guard lock(g_mutex);
  table() = std::move(commands);
}

// The lock is released on return, so the pointer is good only until setReplayHostCommands()
// replaces the entries.
const ReplayHostCommand* findReplayHostCommand(std::string_view name) {
  std::lock_guard lock(g_mutex);
  for (const auto& command : table())
    if (command.name == name) return &command;
  return nullptr;
}

std::string describeReplayHostCommands() {
  std::lock_guard lock(g_mutex);
  std::string out;
  for (const auto& command : table()) {
    if (!out.empty()) out += ", ";
    out += command.name + (command.takesNumber ? " N" : "");
  }
  return out.empty() ? "none" : out;
}

}  // namespace engine
