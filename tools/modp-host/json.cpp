/*
 * Writes JSON straight to a stdio stream as calls arrive and keeps no document in memory. A stack
 * holds one flag per open container: each begin pushes a flag, each end pops it, and key() reads
 * and clears the top one to decide on a comma. The constructor opens the outermost object and
 * finish() closes it, so begin and end calls must balance in between and nothing may be written
 * afterwards.
 */
#include "json.h"

#include "arith.h"

namespace modp_host_tool {

namespace {

std::string escaped(const std::string& s) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            // Every byte outside printable ASCII as \u00XX: the output is ASCII whatever EXPR held.
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

JsonWriter::JsonWriter(FILE* out) : out_(out) {
    std::fputc('{', out_);
    first_.push_back(true);
}

// Must run before each value, since it alone writes the comma. An empty key writes no name, which
// is how array elements are separated.
void JsonWriter::key(const std::string& k) {
    if (!first_.back()) std::fputs(", ", out_);
    first_.back() = false;
    if (!k.empty()) std::fprintf(out_, "%s: ", escaped(k).c_str());
}

void JsonWriter::begin_object(const std::string& k) {
    key(k);
    std::fputc('{', out_);
    first_.push_back(true);
}

void JsonWriter::end_object() {
    std::fputc('}', out_);
    first_.pop_back();
}

void JsonWriter::begin_array(const std::string& k) {
    key(k);
    std::fputc('[', out_);
    first_.push_back(true);
}

void JsonWriter::end_array() {
    std::fputc(']', out_);
    first_.pop_back();
}

void JsonWriter::field(const std::string& k, const std::string& value) {
    key(k);
    std::fputs(escaped(value).c_str(), out_);
}

void JsonWriter::field(const std::string& k, int64_t value) {
    key(k);
    std::fprintf(out_, "%lld", static_cast<long long>(value));
}

void JsonWriter::field(const std::string& k, double value) {
    key(k);
    std::fprintf(out_, "%.3f", value);
}

void JsonWriter::field(const std::string& k, bool value) {
    key(k);
    std::fputs(value ? "true" : "false", out_);
}

void JsonWriter::terms(const std::string& k, const std::vector<Term>& terms, int64_t p) {
    begin_array(k);
    for (const Term& t : terms) {
        begin_object();
        begin_array("exps");
        for (int e : t.exps) {
            key("");
            std::fprintf(out_, "%d", e);
        }
        end_array();
        field("coef", symmetric(t.coef, p));
        end_object();
    }
    end_array();
}

void JsonWriter::strings(const std::string& k, const std::vector<std::string>& values) {
    begin_array(k);
    for (const auto& v : values) {
        key("");
        std::fputs(escaped(v).c_str(), out_);
    }
    end_array();
}

void JsonWriter::finish() {
    std::fputs("}\n", out_);
    first_.clear();
}

}  // namespace modp_host_tool
