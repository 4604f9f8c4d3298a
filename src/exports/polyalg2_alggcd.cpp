// Exported names of the GCDs over an algebraic extension. Every library that carries the
// polynomial routines compiles this file; only the version scripts of libhensel2 and
// libpolybivar1 list these names, and the other libraries drop them at link time.
#include "exports/lib_traits.h"
#include "modp/detail/poly_alggcd.h"
#include "polyalg2/alggcd.h"

namespace pl = modp::poly;

extern "C" {

MODP_EXPORT void phimapping(const int64_t* M, int f, const int64_t* T, int n, const int* m, int64_t* Phi,
                            int64_t* W, int64_t p) {
    pl::phimapping(M, f, T, n, m, Phi, W, p);
}
MODP_EXPORT int alggcdphi64s(int64_t* A, int dA, int64_t* B, int dB, const int64_t* M, int f,
                             const int64_t* Phi, const int64_t* PhiInv, int64_t* G, int64_t p) {
    return pl::alggcdphi64s(A, dA, B, dB, M, f, Phi, PhiInv, G, p);
}
MODP_EXPORT int alggcd64s(int64_t* A, int dA, int* dAz, int64_t* B, int dB, int* dBz, const int64_t* M, int f,
                          int64_t* G, int64_t p) {
    return pl::alggcd64s(A, dA, dAz, B, dB, dBz, M, f, G, p);
}
MODP_EXPORT int monic(int64_t* A, int dA, int* dAz, const int64_t* M, int f, int64_t* G, int64_t* S,
                      int64_t* T1, int64_t* W, int64_t p) {
    return pl::monic(A, dA, dAz, M, f, G, S, T1, W, p);
}
MODP_EXPORT void matrixvecmul64s(const int64_t* Mat, const int64_t* v, int n, int64_t* out, int64_t p) {
    pl::matrixvecmul64s(Mat, v, n, out, p);
}
MODP_EXPORT void transpose(int64_t* Mat, int n) { pl::transpose(Mat, n); }
MODP_EXPORT void printmatrix(const int64_t* Mat, int rows, int cols) { pl::printmatrix(Mat, rows, cols); }

}  // extern "C"
