// Loading our libraries as a host does: dlopen with RTLD_NOW | RTLD_LOCAL by full path, dlsym by
// name. Only the six known file names are ever opened, and only from these folders, in order:
// the folder given with --lib-dir (or MODP_HOST_LIB_DIR) if any, and otherwise ../lib beside the
// binary, the binary's own folder, and the build's library folder.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace modp_host_tool {

class Libraries {
public:
    // An empty override searches the default folders.
    explicit Libraries(const std::string& override_dir);
    ~Libraries();
    Libraries(const Libraries&) = delete;
    Libraries& operator=(const Libraries&) = delete;

    // The address of an export of library `lib` ("libgcd8", ...); throws Failure when the library
    // or the name is missing.
    void* symbol(const std::string& lib, const std::string& name);
    // Whether the library is found and exports the name: false when no folder holds the library
    // or it lacks the name. A library that is found but cannot be loaded still throws Failure, as
    // in symbol(). No command calls it: every export the commands use has landed, and a missing
    // one is reported by symbol().
    bool has(const std::string& lib, const std::string& name);

    template <class F>
    F fn(const std::string& lib, const std::string& name) {
        return reinterpret_cast<F>(symbol(lib, name));
    }

private:
    void* handle(const std::string& lib);

    std::vector<std::string> dirs_;
    std::map<std::string, void*> handles_;
};

}  // namespace modp_host_tool
