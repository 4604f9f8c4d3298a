#include "polybivar1/content.h"

#include <cstdio>

#include "modarith/alloc.h"
#include "polyalg2/poly.h"
#include "polybivar1/kernels.h"
#include "polybivar1/shift.h"

namespace modp::bivar {

using arith::Reducer;
using arith::u64;

namespace {

// Column c of F on rows 0..len into V; its degree.
int column(const i64* F, int c, int dx, int len, i64* V) {
    for (int r = 0; r <= len; ++r) V[r] = F[static_cast<i64>(r) * (dx + 1) + c];
    return poly::poldeg64s(V, len);
}

}  // namespace

int Content(const i64* F, i64* G, int d, int dx, int len, i64 p, i64* W) {
    poly::cleanArray64s(G, len + 1);
    poly::cleanArray64s(W, len + 1);
    int c = 0, g = -1;
    for (; c <= d && g < 0; ++c) g = column(F, c, dx, len, G);
    if (g < 0) {
        poly::cleanArray64s(G, len + 1);
        return -1;
    }
    // Once the gcd is the monic constant 1 no further column changes it.
    bool monic_one = false;
    for (; c <= d && !monic_one; ++c) {
        const int e = column(F, c, dx, len, W);
        if (e < 0) continue;
        g = poly::polgcd64s(G, W, g, e, p);
        monic_one = g == 0;
    }
    for (int r = g + 1; r <= len; ++r) G[r] = 0;
    return g;
}

void scalefactors(i64* F, const i64* R, int n, i64 a, i64 dfx, i64 ny, i64 p) {
    const Reducer red(static_cast<u64>(p));
    const i64 w = dfx + 1, stride = 2 * (ny + 1) * w;
    for (int i = 0; i < n; ++i) {
        i64* blk = F + i * stride;
        i64 m = dfx;
        while (m >= 0 && blk[m] == 0) --m;
        const i64 lcf = blk[m];
        const i64 lcf0 = R[i * (a + 1) + m];
        const i64 c = static_cast<i64>(red.mul(lcf0, arith::modinv64s(lcf, p)));
        // The values go through %d: their low 32 bits, read as a signed int.
        std::printf("dfx = %d, LCF = %d\n", static_cast<int>(m), static_cast<int>(lcf));
        std::printf("LCF0 = %d\n", static_cast<int>(lcf0));
        std::printf("c=%d\n", static_cast<int>(c));
        const u64 cs = red.shifted(static_cast<u64>(c));
        for (i64 r = 0; r <= ny; ++r)
            for (i64 k = 0; k < w; ++k)
                blk[r * w + k] = static_cast<i64>(red.mul_shifted(blk[r * w + k], cs));
    }
}

// The product is formed on rows 0..dy and columns 0..dx only: terms beyond either bound cannot
// contribute to the words compared.
int ComparePolyFactorsBivar(const i64* A, const i64* F, int dx, int dy, int n, i64 alpha, i64 p) {
    const i64 w = dx + 1, block = w * (dy + 1);
    arith::Scratch<i64> factor(block), prod(block), next(block);
    const Reducer red(static_cast<u64>(p));
    // With a bound of -1 there are no words to form or compare.
    if (block == 0) return 0;
    poly::cleanArray64s(prod, static_cast<int>(block));
    prod[0] = 1;
    for (int j = 0; j < n; ++j) {
        poly::polcopy64s(F + j * 2 * block, static_cast<int>(block) - 1, factor);
        ExpandOutBivar(factor, dx, dy, alpha, p);
        poly::cleanArray64s(next, static_cast<int>(block));
        for (int r1 = 0; r1 <= dy; ++r1)
            for (int r2 = 0; r1 + r2 <= dy; ++r2)
                add_product_upto(prod + r1 * w, factor + r2 * w, next + (r1 + r2) * w, dx, dx, dx, p, red);
        poly::polcopy64s(next, static_cast<int>(block) - 1, prod);
    }
    return poly::polequal64s(A, prod, static_cast<int>(block) - 1) ? 0 : 1;
}

}  // namespace modp::bivar
