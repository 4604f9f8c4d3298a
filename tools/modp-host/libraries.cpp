/*
 * Finds, opens and caches shared libraries and looks up their exports by name. The constructor
 * settles the list of folders; handle() walks it when a library is first asked for and answers
 * later requests from its map. Handles stay open until the destructor runs, so an address from
 * symbol() must not be used once the object is gone.
 */
#include "libraries.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <set>

#include "errors.h"

namespace modp_host_tool {

namespace {

const std::set<std::string>& known_libraries() {
    static const std::set<std::string> names = {"libhensel2", "libpolybivar1", "libgcd8",
                                                "libevalgp1", "libdetinterp4", "libvsolve4"};
    return names;
}

// The folder of the running binary, from /proc/self/exe; empty when it cannot be read.
std::string binary_dir() {
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

Libraries::Libraries(const std::string& override_dir) {
    if (!override_dir.empty()) {
        dirs_.push_back(override_dir);
        return;
    }
    // A variable set to an empty string counts as unset. Like the override, a set one replaces the
    // default folders rather than going in front of them.
    if (const char* env = std::getenv("MODP_HOST_LIB_DIR"); env && *env) {
        dirs_.push_back(env);
        return;
    }
    std::string bin = binary_dir();
    if (!bin.empty()) {
#ifdef MODP_INSTALL_LIB_FROM_BIN
        // Installed: the library folder as the installation places it beside the binaries.
        if (std::string(MODP_INSTALL_LIB_FROM_BIN) != "../lib")
            dirs_.push_back(bin + "/" MODP_INSTALL_LIB_FROM_BIN);
#endif
        dirs_.push_back(bin + "/../lib");
        dirs_.push_back(bin);
    }
#ifdef MODP_BUILD_LIB_DIR
    dirs_.push_back(MODP_BUILD_LIB_DIR);
#endif
}

Libraries::~Libraries() {
    for (auto& [name, h] : handles_)
        if (h) dlclose(h);
}

void* Libraries::handle(const std::string& lib) {
    auto it = handles_.find(lib);
    if (it != handles_.end()) return it->second;
    void* h = nullptr;
    // An unknown name skips the search and keeps a null handle, so symbol() reports it as not
    // found.
    if (known_libraries().count(lib)) {
        for (const auto& dir : dirs_) {
            // A path with a slash: dlopen opens exactly this file and searches nothing.
            std::string path = (dir.empty() || dir[0] != '/' ? "./" : "") + dir + "/" + lib + ".so";
            // A folder without a readable file passes the search on, but a file that is there and
            // fails to load ends it with Failure, so a copy in a later folder never silently takes
            // its place.
            if (access(path.c_str(), R_OK) != 0) continue;
            h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!h) {
                const char* err = dlerror();
                throw Failure("cannot load " + path + ": " + (err ? err : "unknown error"));
            }
            break;
        }
    }
    // A null result is stored too: the folders are searched once per library.
    handles_[lib] = h;
    return h;
}

bool Libraries::has(const std::string& lib, const std::string& name) {
    void* h = handle(lib);
    return h && dlsym(h, name.c_str());
}

void* Libraries::symbol(const std::string& lib, const std::string& name) {
    void* h = handle(lib);
    if (!h) {
        std::string where;
        for (const auto& d : dirs_) where += (where.empty() ? "" : ", ") + d;
        throw Failure(lib + ".so not found in " + where + " (use --lib-dir DIR)");
    }
    void* s = dlsym(h, name.c_str());
    if (!s) throw Failure(lib + ".so does not export " + name);
    return s;
}

}  // namespace modp_host_tool
