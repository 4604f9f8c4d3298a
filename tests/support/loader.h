// How tests reach the libraries: as the host does, by dlopen with RTLD_LOCAL and dlsym by name,
// so that same-named exports of different libraries never meet.
#pragma once

#include <dlfcn.h>

#include <set>
#include <string>
#include <vector>

namespace modp::test {

// The six library names, "libhensel2" ... "libvsolve4".
const std::vector<std::string>& all_libraries();

// Path of the built shared object of a library.
std::string library_path(const std::string& name);

// The names a library's version script lists.
const std::set<std::string>& listed_names(const std::string& name);

// The entries of src/exports/pending.txt: names listed but not built yet, "name" for every library
// that lists it, "lib:name" (lib as in "libgcd8") for that library alone.
const std::set<std::string>& pending_names();
// Whether a name that a library's version script lists is still pending in that library.
bool is_pending(const std::string& lib, const std::string& name);

// The libraries whose version scripts list a symbol: the set a shared routine's test runs over.
std::vector<std::string> libraries_exporting(const std::string& symbol);

class Library {
public:
    // A process-wide handle opened once with RTLD_NOW | RTLD_LOCAL.
    static const Library& get(const std::string& name);

    Library(const std::string& name, int flags);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    const std::string& name() const { return name_; }
    // The address of an exported symbol; fails the test (and returns null) when it is missing.
    void* sym(const std::string& symbol) const;

    template <class F>
    F fn(const std::string& symbol) const {
        return reinterpret_cast<F>(sym(symbol));
    }
    template <class T>
    T* data(const std::string& symbol) const {
        return static_cast<T*>(sym(symbol));
    }

private:
    std::string name_;
    void* handle_;
};

}  // namespace modp::test

// A library's export with the signature that the public header declares for it, e.g.
// MODP_FN(lib, add64s)(a, b, p).
#define MODP_FN(lib, name) ((lib).fn<decltype(&::name)>(#name))
