// A host that loads all six installed libraries with dlopen, from the folder the CMake package
// names, with all six headers in one translation unit and each export cast to its library's type.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "modp/libdetinterp4.h"
#include "modp/libevalgp1.h"
#include "modp/libgcd8.h"
#include "modp/libhensel2.h"
#include "modp/libpolybivar1.h"
#include "modp/libvsolve4.h"

namespace {

void* open(const char* name) {
    std::string path = std::string(MODP_LIBRARY_DIR) + "/" + name;
    // RTLD_NOW resolves undefined functions here, so a missing dependency fails the open and not a
    // later call; RTLD_LOCAL keeps one library's exports from satisfying another's references.
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) std::printf("cannot open %s: %s\n", path.c_str(), dlerror());
    return h;
}

// Looks the name up through one library's handle, since names such as add64s are exported by more
// than one; F must be that library's own pointer type, as the cast checks nothing.
template <class F>
F get(void* h, const char* name) {
    return reinterpret_cast<F>(dlsym(h, name));
}

}  // namespace

int main() {
    const int64_t p = 9223372036854775783;  // 2^63 - 25
    const char* names[] = {"libhensel2.so", "libpolybivar1.so", "libgcd8.so",
                           "libevalgp1.so", "libdetinterp4.so", "libvsolve4.so"};
    void* h[6];
    for (int i = 0; i < 6; ++i)
        if (!(h[i] = open(names[i]))) return 1;
    // Each &= keeps an earlier failure, and the later checks still run.
    int ok = 1;
    const int64_t inv3 = get<modp_hensel2_modinv64s_fn>(h[0], "modinv64s")(3, p);
    ok &= get<modp_hensel2_mul64s_fn>(h[0], "mul64s")(uint64_t(inv3), 3, uint64_t(p)) == 1;
    ok &= get<modp_polybivar1_add64s_fn>(h[1], "add64s")(p - 1, 2, p) == 1;
    const reciprocal64 R = get<modp_gcd8_recip1_fn>(h[2], "recip1")(uint64_t(p));
    // p - 1 is -1 mod p, so its square is 1.
    ok &= get<modp_gcd8_mulrec64_fn>(h[2], "mulrec64")(uint64_t(p - 1), uint64_t(p - 1), R) == 1;
    ok &= get<modp_evalgp1_sub64s_fn>(h[3], "sub64s")(1, 2, p) == p - 1;
    int64_t A[4] = {1, 2, 3, 4};
    // 1*4 - 2*3 = -2, which is p - 2 as a residue.
    ok &= get<modp_detinterp4_det64s_fn>(h[4], "det64s")(A, 2, p) == p - 2;
    ok &= get<modp_vsolve4_VSmul64s_fn>(h[5], "VSmul64s")(p - 1, p - 1, p) == 1;
    // Closed only after the last call, because the looked-up pointers may dangle once their
    // library is unloaded.
    for (void* x : h) dlclose(x);
    std::printf(ok ? "ok\n" : "wrong\n");
    return ok ? 0 : 1;
}
