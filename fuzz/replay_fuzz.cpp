// Input scripts of any text: refused with "name:line: reason" or parsed, and every parsed
// command can be written as a line.
#include "engine/replay/replay_script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::fuzz::quietLog();
  engine::ReplayParse parse = engine::parseReplayScript(engine::fuzz::textOf(data, size), "fuzz.txt");
  if (!parse.script) {
    BW_FUZZ_CHECK(parse.error.starts_with("fuzz.txt:"));
    return 0;
  }
  for (const engine::ReplayCommand& command : parse.script->commands)
    BW_FUZZ_CHECK(!engine::formatReplayCommand(command).empty());
  return 0;
}
