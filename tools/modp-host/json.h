// The --json output: one JSON object on the result stream, written as it is built.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "terms.h"

namespace modp_host_tool {

class JsonWriter {
public:
    explicit JsonWriter(FILE* out);
    // Members of the innermost object; begin_*(key) opens an object or array under key, or an
    // element of the innermost array when key is empty.
    void begin_object(const std::string& key = "");
    void end_object();
    void begin_array(const std::string& key = "");
    void end_array();
    void field(const std::string& key, const std::string& value);
    void field(const std::string& key, const char* value) { field(key, std::string(value)); }
    void field(const std::string& key, int64_t value);
    void field(const std::string& key, int value) { field(key, static_cast<int64_t>(value)); }
    void field(const std::string& key, size_t value) { field(key, static_cast<int64_t>(value)); }
    void field(const std::string& key, double value);
    void field(const std::string& key, bool value);
    // The terms as [{"exps": [...], "coef": c}, ...], coefficients as symmetric residues mod p.
    void terms(const std::string& key, const std::vector<Term>& terms, int64_t p);
    void strings(const std::string& key, const std::vector<std::string>& values);
    // Ends the object with a newline.
    void finish();

private:
    void key(const std::string& k);
    FILE* out_;
    std::vector<bool> first_;  // per open container: nothing written in it yet
};

}  // namespace modp_host_tool
