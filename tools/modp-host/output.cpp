#include "output.h"

#include <unistd.h>

namespace modp_host_tool {

namespace {
FILE* g_results = nullptr;
}

bool separate_library_output() {
    std::fflush(stdout);
    int saved = dup(STDOUT_FILENO);
    if (saved < 0) return false;
    FILE* f = fdopen(saved, "w");
    if (!f) {
        close(saved);
        return false;
    }
    if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::fclose(f);
        return false;
    }
    // Library lines now reach standard error whole, one at a time, in order with the tool's own.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    g_results = f;
    return true;
}

FILE* results() { return g_results ? g_results : stdout; }

}  // namespace modp_host_tool
