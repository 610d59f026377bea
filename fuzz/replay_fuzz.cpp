// Input scripts of any text: refused with "name:line: reason" or parsed, and every parsed
// command can be written as a line; an `expect file` that parses never names a path outside the
// data folder.
#include "engine/replay/replay_script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::fuzz::quietLog();
  engine::ReplayParse parse = engine::parseReplayScript(engine::fuzz::textOf(data, size), "fuzz.txt");
  if (!parse.script) {
    BW_FUZZ_CHECK(parse.error.starts_with("fuzz.txt:"));
    return 0;
  }
  for (const engine::ReplayCommand& command : parse.script->commands) {
    BW_FUZZ_CHECK(!engine::formatReplayCommand(command).empty());
    if (command.kind == engine::ReplayCommand::Kind::ExpectFile) {
      BW_FUZZ_CHECK(!command.text.empty() && command.text.front() != '/');
      BW_FUZZ_CHECK(command.text != ".." && !command.text.starts_with("../") && !command.text.ends_with("/..") &&
                    command.text.find("/../") == std::string::npos);
    }
  }
  return 0;
}
