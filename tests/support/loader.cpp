/*
 * Maps library names to shared objects and to the symbol names their version scripts list, and
 * opens those objects with dlopen. Script contents, pending entries and shared handles are read or
 * opened on first use and kept in function-local statics, with a mutex guarding each of the two
 * maps. libraries_exporting works from the scripts alone, so choosing the libraries for a test
 * opens none of them.
 */
#include "support/loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

namespace modp::test {

const std::vector<std::string>& all_libraries() {
    static const std::vector<std::string> names = {"libhensel2", "libpolybivar1", "libgcd8",
                                                   "libevalgp1", "libdetinterp4", "libvsolve4"};
    return names;
}

std::string library_path(const std::string& name) { return std::string(MODP_LIB_DIR) + "/" + name + ".so"; }

namespace {

// The names between "global:" and "local:" of a version script, comments removed.
std::set<std::string> parse_version_script(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str(), clean;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "/*") == 0) {
            size_t end = text.find("*/", i + 2);
            // Leaves i on the closing slash for ++i to step over: with the end mark found at 3, i
            // becomes 4 and reading resumes at 5. An unclosed comment swallows the rest.
            i = end == std::string::npos ? text.size() : end + 1;
            continue;
        }
        clean += text[i];
    }
    std::set<std::string> names;
    size_t g = clean.find("global:"), l = clean.find("local:");
    if (g == std::string::npos || l == std::string::npos) return names;
    // 7 is the length of "global:". In "global:a;b;local:" g is 0 and l is 11, so the body is the
    // 4 characters "a;b;".
    std::string body = clean.substr(g + 7, l - g - 7), tok;
    for (char c : body) {
        if (c == ';') {
            if (!tok.empty()) names.insert(tok);
            tok.clear();
        } else if (!isspace(static_cast<unsigned char>(c))) {
            tok += c;
        }
    }
    return names;
}

}  // namespace

const std::set<std::string>& listed_names(const std::string& name) {
    static std::mutex mu;
    static std::map<std::string, std::set<std::string>> cache;
    // The lock also covers parsing, so a script is read once per name. The returned reference
    // stays valid after unlocking because map entries do not move and none is erased.
    std::lock_guard<std::mutex> lock(mu);
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, parse_version_script(std::string(MODP_SOURCE_DIR) + "/src/exports/" + name + ".map"))
                 .first;
    return it->second;
}

const std::set<std::string>& pending_names() {
    static const std::set<std::string> names = [] {
        std::ifstream in(std::string(MODP_SOURCE_DIR) + "/src/exports/pending.txt");
        std::set<std::string> out;
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#') out.insert(line);
        return out;
    }();
    return names;
}

bool is_pending(const std::string& lib, const std::string& name) {
    return pending_names().count(name) > 0 || pending_names().count(lib + ":" + name) > 0;
}

std::vector<std::string> libraries_exporting(const std::string& symbol) {
    std::vector<std::string> out;
    for (const auto& lib : all_libraries())
        if (listed_names(lib).count(symbol)) out.push_back(lib);
    return out;
}

const Library& Library::get(const std::string& name) {
    static std::mutex mu;
    static std::map<std::string, std::unique_ptr<Library>> open;
    std::lock_guard<std::mutex> lock(mu);
    auto& slot = open[name];
    if (!slot) slot = std::make_unique<Library>(name, RTLD_NOW | RTLD_LOCAL);
    return *slot;
}

Library::Library(const std::string& name, int flags) : name_(name) {
    handle_ = dlopen(library_path(name).c_str(), flags);
    // A failed open still leaves an object with a null handle. get() keeps it, so the failure is
    // reported once here and sym() then returns null without another.
    if (!handle_) ADD_FAILURE() << "dlopen " << name << ": " << dlerror();
}

Library::~Library() {
    if (handle_) dlclose(handle_);
}

void* Library::sym(const std::string& symbol) const {
    if (!handle_) return nullptr;
    dlerror();
    void* p = dlsym(handle_, symbol.c_str());
    if (!p) ADD_FAILURE() << name_ << " does not export " << symbol;
    return p;
}

}  // namespace modp::test
