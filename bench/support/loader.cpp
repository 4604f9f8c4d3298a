/*
 * Opens the benchmarked libraries on first use and looks up their exports, keeping each handle in
 * a map until the process ends. Failures end the program: status 2 for a library or symbol that
 * cannot be had, 3 for a mismatch. Quiet redirects descriptor 1 itself, so it silences output from
 * the loaded libraries too.
 */
#include "support/loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace modp::bench {

void* library(const std::string& name) {
    static std::map<std::string, void*> open;
    void*& h = open[name];
    if (!h) {
        std::string path = std::string(MODP_LIB_DIR) + "/" + name + ".so";
        h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), dlerror());
            std::exit(2);
        }
    }
    return h;
}

void* symbol(const std::string& lib, const std::string& name) {
    void* p = dlsym(library(lib), name.c_str());
    if (!p) {
        std::fprintf(stderr, "%s does not export %s\n", lib.c_str(), name.c_str());
        std::exit(2);
    }
    return p;
}

void note_missing_peers() {
#ifndef MODP_HAVE_FLINT
    std::fprintf(stderr, "FLINT not found at build time: its rows are skipped\n");
#endif
#ifndef MODP_HAVE_NTL
    std::fprintf(stderr, "NTL not found at build time: its rows are skipped\n");
#endif
}

Quiet::Quiet() {
    std::fflush(stdout);
    saved_ = dup(1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
}

Quiet::~Quiet() {
    // Flushing here sends text still buffered to /dev/null; after dup2 it would reach the real
    // output.
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
}

void mismatch(const std::string& what) {
    std::fprintf(stderr, "result mismatch: %s\n", what.c_str());
    std::exit(3);
}

}  // namespace modp::bench
