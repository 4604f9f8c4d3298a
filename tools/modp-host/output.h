// Where the tool's results go. The libraries print progress and diagnostics on standard output
// (polroots64s, for one); so that those lines can never mix with a result, the tool moves the
// process's standard output to standard error at start-up and writes its results to a stream of
// its own on the original standard output.
#pragma once

#include <cstdio>

namespace modp_host_tool {

// Moves file descriptor 1 to standard error and opens the result stream on the original one.
// Returns false when the descriptors cannot be arranged.
bool separate_library_output();

// The result stream: the original standard output (or stdout before separation).
FILE* results();

}  // namespace modp_host_tool
