// Command-line parsing: options of the form --name VALUE or --name=VALUE, flags, positionals.
// Every value is checked completely; anything malformed becomes a UsageError naming the problem.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace modp_host_tool {

class Args {
public:
    // value_options take a value, flags do not; any other --word is an unknown option.
    Args(const std::vector<std::string>& argv, const std::set<std::string>& value_options,
         const std::set<std::string>& flags);

    bool help() const { return help_; }
    bool flag(const std::string& name) const { return flags_.count(name) != 0; }
    std::optional<std::string> value(const std::string& name) const;
    const std::vector<std::string>& positionals() const { return positionals_; }

    // Integer option in [lo, hi]; the message names the option.
    std::optional<int64_t> integer(const std::string& name, int64_t lo, int64_t hi) const;
    // The value of a required option.
    std::string required(const std::string& name) const;

private:
    bool help_ = false;
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
    std::vector<std::string> positionals_;
};

// A whole decimal integer (optional sign) in [lo, hi]; `what` names it in the message.
int64_t parse_integer(const std::string& text, int64_t lo, int64_t hi, const std::string& what);

// --prime: a prime with 3 <= p < 2^63, or the default.
int64_t parse_prime(const std::optional<std::string>& text);

// A comma-separated list of distinct variable names, each a letter or '_' followed by letters,
// digits and '_'.
std::vector<std::string> parse_variables(const std::string& text);

// Text for a one-line message: printable ASCII kept, anything else (a newline included) as \xNN.
std::string printable(const std::string& text);
// The same, cut after 40 characters and in quotes.
std::string quoted(const std::string& text);

}  // namespace modp_host_tool
