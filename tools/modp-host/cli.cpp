/*
 * Turns command-line text into checked values and makes untrusted text printable for error
 * messages. The Args constructor sorts the arguments in one pass into positionals, flags and
 * option values; the accessors then look values up and convert them on demand. Bad input ends in a
 * UsageError that names the option and quotes the offending text.
 */
#include "cli.h"

#include <charconv>

#include "arith.h"
#include "errors.h"

namespace modp_host_tool {

Args::Args(const std::vector<std::string>& argv, const std::set<std::string>& value_options,
           const std::set<std::string>& flags) {
    bool options_done = false;
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        // So "-5" and "-x+1" are positionals, as is everything after "--"; of the single-dash
        // forms only "-h" is an option.
        if (options_done || a.size() < 2 || a[0] != '-' || (a[1] != '-' && a != "-h")) {
            // A lone "-", a negative number or an expression starting with '-' is a positional.
            positionals_.push_back(a);
            continue;
        }
        if (a == "--") {
            options_done = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            help_ = true;
            continue;
        }
        std::string name = a.substr(2), val;
        // Splits at the first '=', so a value may itself contain '=': "--a=b=c" gives a the value
        // "b=c". "--a=" gives an empty value, which still counts as given.
        size_t eq = name.find('=');
        bool inline_value = eq != std::string::npos;
        if (inline_value) {
            val = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (flags.count(name)) {
            if (inline_value) throw UsageError("option --" + name + " takes no value");
            flags_.insert(name);
        } else if (value_options.count(name)) {
            if (!inline_value) {
                if (i + 1 >= argv.size()) throw UsageError("option --" + name + " needs a value");
                // The next argument is taken whatever it looks like, so a value may start with
                // '-', as in "--a -5"; advancing i keeps it from being read again.
                val = argv[++i];
            }
            if (values_.count(name)) throw UsageError("option --" + name + " given twice");
            values_[name] = val;
        } else {
            throw UsageError("unknown option " + quoted("--" + name));
        }
    }
}

std::optional<std::string> Args::value(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// An absent option gives nullopt, leaving the default to the caller; a present one must lie in
// [lo, hi], both ends included.
std::optional<int64_t> Args::integer(const std::string& name, int64_t lo, int64_t hi) const {
    auto v = value(name);
    if (!v) return std::nullopt;
    return parse_integer(*v, lo, hi, "--" + name);
}

std::string Args::required(const std::string& name) const {
    auto v = value(name);
    if (!v) throw UsageError("option --" + name + " is required");
    return *v;
}

int64_t parse_integer(const std::string& text, int64_t lo, int64_t hi, const std::string& what) {
    int64_t v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts a minus sign but no plus sign, so a leading '+' is skipped by hand.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, v);
    // from_chars stops at the first character that does not fit, so "12x" is caught by ptr !=
    // last. A number too long for 64 bits is still consumed whole and falls through to the range
    // message below.
    if (text.empty() || ptr != last || ec == std::errc::invalid_argument)
        throw UsageError(what + ": " + quoted(text) + " is not an integer");
    if (ec == std::errc::result_out_of_range || v < lo || v > hi)
        throw UsageError(what + ": " + quoted(text) + " is out of range [" + std::to_string(lo) + ", " +
                         std::to_string(hi) + "]");
    return v;
}

int64_t parse_prime(const std::optional<std::string>& text) {
    if (!text) return kDefaultPrime;
    int64_t p = parse_integer(*text, INT64_MIN, INT64_MAX, "--prime");
    // Tested before the cast to unsigned, which would turn a negative p into a huge number; 2 is
    // refused as well, though prime.
    if (p < 3) throw UsageError("--prime: " + std::to_string(p) + " is below 3");
    if (!is_prime(static_cast<uint64_t>(p)))
        throw UsageError("--prime: " + std::to_string(p) + " is not a prime");
    return p;
}

// Names are split at commas with no trimming. Empty pieces are refused, so "", "x," and "x,,y" all
// fail, and the result has at least one name. Order is kept.
std::vector<std::string> parse_variables(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        bool ok = !name.empty() && (isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
        // The cast matters: isalnum is undefined for negative values, which a plain char can hold
        // for bytes above 0x7f.
        for (char c : name) ok = ok && (isalnum(static_cast<unsigned char>(c)) || c == '_');
        if (!ok) throw UsageError("--vars: " + quoted(name) + " is not a variable name");
        for (const auto& n : names)
            if (n == name) throw UsageError("--vars: variable " + quoted(name) + " is listed twice");
        names.push_back(name);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

std::string printable(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Reading bytes as unsigned keeps c >> 4 within 0 to 15 for the table lookup; a newline comes
    // out as \x0a.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string quoted(const std::string& text) {
    constexpr size_t kShown = 40;
    std::string q(1, '\'');
    // Cuts to 40 bytes before escaping, so an escape is never split, but the shown text can grow
    // to 160 characters.
    q += printable(text.substr(0, kShown));
    q += text.size() > kShown ? "...'" : "'";
    return q;
}

}  // namespace modp_host_tool
