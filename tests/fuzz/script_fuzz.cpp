// libFuzzer target: the driver's script parser, line by line. Every line is
// either refused with a short message or read into a command whose numbers
// lie in their ranges.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/ScriptCommand.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zp::ScriptCommand;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) {
        ScriptCommand command;
        std::string error;
        if (!zp::ParseScriptLine(line, command, error)) {
            Require(!error.empty() && error.size() < 300);
            continue;
        }
        Require(command.frames >= 0 && command.frames <= ScriptCommand::kMaxFrames);
        Require(command.seconds >= 0 && command.seconds <= ScriptCommand::kMaxWaitSeconds);
        const bool move = command.kind == ScriptCommand::Kind::Swipe;
        const float left = move ? -ScriptCommand::kScreenWidth : 0.0f;
        const float bottom = move ? -ScriptCommand::kScreenHeight : 0.0f;
        Require(command.point.x >= left && command.point.x <= ScriptCommand::kScreenWidth);
        Require(command.point.y >= bottom && command.point.y <= ScriptCommand::kScreenHeight);
        Require(zp::ScriptExcerpt(line).size() <= 63);
    }
    return 0;
}
