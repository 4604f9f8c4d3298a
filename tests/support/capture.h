// Byte-for-byte capture of what a call prints on standard output.
#pragma once

#include <functional>
#include <string>

namespace modp::test {

// Runs f with file descriptor 1 redirected to a temporary file and returns everything written,
// the C stream flushed before and after.
std::string capture_stdout(const std::function<void()>& f);

}  // namespace modp::test

namespace modp::test {

// Sends what is printed on standard output to standard error from here on. A death test's
// statement calls it first, so that the message a routine prints before exit(1) can be matched.
void stdout_to_stderr();

}  // namespace modp::test

// The statement prints a message matching `regex` on standard output and exits with status 1.
#define MODP_EXPECT_STOP(statement, regex)                                            \
    EXPECT_EXIT(                                                                      \
        {                                                                             \
            ::modp::test::stdout_to_stderr();                                         \
            statement;                                                                \
        },                                                                            \
        ::testing::ExitedWithCode(1), regex)
