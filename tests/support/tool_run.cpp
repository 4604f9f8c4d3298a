/*
 * Spawns the built binary with stdout and stderr on two pipes, drains both in one poll loop, then
 * reaps the child and decodes its wait status. Both streams are read to their end before waitpid,
 * because a child blocked on a full pipe would never exit.
 */
#include "support/tool_run.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace modp::test {

ToolRun run_tool(const std::vector<std::string>& args) {
    const std::string bin = MODP_BIN_DIR "/modp-host";
    std::vector<char*> argv{const_cast<char*>(bin.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addclose(&fa, err[0]);
    pid_t pid;
    ToolRun r;
    int rc = posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // While the parent still held a write end, read would never report end of file and the loop
    // below would not finish.
    close(out[1]);
    close(err[1]);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << bin;
        close(out[0]);
        close(err[0]);
        return r;
    }
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sink[2] = {&r.out, &r.err};
    int open_fds = 2;
    while (open_fds > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // A hangup can arrive without POLLIN once the writer is gone; read then returns 0 and
            // the stream is retired.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sink[i]->append(buf, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so the finished stream keeps its slot while the
                // other one is drained.
                fds[i].fd = -1;
                --open_fds;
            }
        }
    }
    int ws = 0;
    waitpid(pid, &ws, 0);
    if (WIFEXITED(ws)) r.status = WEXITSTATUS(ws);
    if (WIFSIGNALED(ws)) r.signal = WTERMSIG(ws);
    return r;
}

std::string describe(const ToolRun& r) {
    return "status " + std::to_string(r.status) + " signal " + std::to_string(r.signal) + "\nstdout:\n" +
           r.out + "stderr:\n" + r.err;
}

}  // namespace modp::test
