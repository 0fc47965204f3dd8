/*
 * Maps the answer word of a script's host line to a message name; ParseScriptLine takes the empty
 * result as an unknown answer.
 */
#include "app/ScriptedHost.h"

namespace zp {

std::string ScriptedHost::MessageFor(const std::string& answer) {
    if (answer == "complete") return "AdCompleteCallback";
    if (answer == "close") return "AdCloseCallback";
    if (answer == "error") return "AdErrorCallback";
    if (answer == "skip") return "AdSkipCallback";
    if (answer == "ready") return "AdReadyCallback";
    if (answer == "home") return "HomePressed";
    return {};
}

}  // namespace zp
