// How benchmarks reach our libraries: dlopen with RTLD_LOCAL and dlsym by name, as a host does.
// A missing library or symbol ends the benchmark program with a message.
#pragma once

#include <cstdint>
#include <string>

namespace modp::bench {

// A handle opened once per process, RTLD_NOW | RTLD_LOCAL, from the build's library folder.
void* library(const std::string& name);
void* symbol(const std::string& lib, const std::string& name);

template <class F>
F function(const std::string& lib, const std::string& name) {
    return reinterpret_cast<F>(symbol(lib, name));
}

// Says on standard error which peers the build found missing, whose rows are therefore absent.
void note_missing_peers();

// Standard output to /dev/null for the life of the object, for routines that print progress
// (polroots64s) while they are timed.
class Quiet {
public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    int saved_;
};

// Stops the run with a message when a benchmark finds our result differing from the peer's.
[[noreturn]] void mismatch(const std::string& what);

}  // namespace modp::bench

// A library's export with the signature its public header declares.
#define MODP_BENCH_FN(lib, name) (::modp::bench::function<decltype(&::name)>(lib, #name))
