// How the tool ends a command that cannot go on: a one-line message and an exit status.
#pragma once

#include <stdexcept>
#include <string>

namespace modp_host_tool {

// Bad input from the user (expression, option, prime, degrees beyond the prime): status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Everything else that stops a run (a library missing, an inconsistent result): status 1.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kStatusFailure = 1;
inline constexpr int kStatusUsage = 2;

}  // namespace modp_host_tool
