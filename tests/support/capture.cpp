/*
 * Redirects standard output by swapping descriptor 1, either for the length of one call, with the
 * text read back, or for good.
 */
#include "support/capture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace modp::test {

std::string capture_stdout(const std::function<void()>& f) {
    std::fflush(stdout);
    FILE* tmp = std::tmpfile();
    int saved = dup(1);
    dup2(fileno(tmp), 1);
    f();
    // Pushes buffered text into the temporary file before descriptor 1 is restored.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string out;
    std::rewind(tmp);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, tmp)) > 0) out.append(buf, n);
    std::fclose(tmp);
    return out;
}

}  // namespace modp::test

namespace modp::test {

void stdout_to_stderr() {
    std::fflush(stdout);
    dup2(2, 1);
}

}  // namespace modp::test
