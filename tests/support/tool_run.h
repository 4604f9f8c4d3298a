// Running the built modp-host as a user runs it, for the end-to-end tests of tests/tools.
#pragma once

#include <string>
#include <vector>

namespace modp::test {

struct ToolRun {
    int status = -1;  // exit status, or -1 when the process did not exit normally
    int signal = 0;
    std::string out, err;
};

// Runs the tool with these arguments (no shell between), collecting both output streams.
ToolRun run_tool(const std::vector<std::string>& args);

// The status, signal and both streams of a run, for a failure message.
std::string describe(const ToolRun& r);

}  // namespace modp::test
