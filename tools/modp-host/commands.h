// The commands of modp-host. Each takes the words after its name, writes its result to the result
// stream and returns the exit status; bad input throws UsageError, other stops throw Failure.
#pragma once

#include <string>
#include <vector>

#include "libraries.h"

namespace modp_host_tool {

int run_interp(const std::vector<std::string>& argv, Libraries& libs);
int run_random(const std::vector<std::string>& argv, Libraries& libs);
int run_toeplitz(const std::vector<std::string>& argv, Libraries& libs);
int run_lift(const std::vector<std::string>& argv, Libraries& libs);

}  // namespace modp_host_tool
