#include "polyalg2/roots.h"

#include <cstdio>
#include <ctime>

#include "modarith/fixed_factor.h"
#include "modarith/generator.h"
#include "polyalg2/poly.h"

namespace modp::poly {

namespace {

// r (a1 z + a0) mod f into W, for deg r < df and a1 != 0: the product has degree at most df, and
// one multiple of f removes its coefficient of z^df when it reaches it. c_inv is 1/lc(f).
int mul_linear_mod(const i64* r, int dr, const arith::FixedFactor& a0, const arith::FixedFactor& a1,
                   const i64* f, int df, u64 c_inv, i64* W, i64 p, const Reducer& red) {
    if (dr < 0) return -1;
    W[0] = static_cast<i64>(a0.mul(static_cast<u64>(r[0])));
    for (int i = 1; i <= dr; ++i)
        W[i] = arith::add64s(static_cast<i64>(a0.mul(static_cast<u64>(r[i]))),
                             static_cast<i64>(a1.mul(static_cast<u64>(r[i - 1]))), p);
    W[dr + 1] = static_cast<i64>(a1.mul(static_cast<u64>(r[dr])));
    if (dr + 1 < df) return dr + 1;
    const arith::FixedFactor c(red.mul(static_cast<u64>(W[df]), c_inv), static_cast<u64>(p), red);
    for (int i = 0; i < df; ++i)
        W[i] = arith::sub64s(W[i], static_cast<i64>(c.mul(static_cast<u64>(f[i]))), p);
    return poldeg64s(W, df - 1);
}

}  // namespace

namespace {

// r = a^n mod f for n >= 1, deg a < df, by left-to-right square-and-multiply: after the bits of
// n above bit j are processed, r = a^(n >> j) mod f. Every square and product of residues modulo
// f has degree at most 2 df - 2, within W, and is reduced by the shared divisor F. A linear base,
// the case of the root finder, is multiplied in by one pass and at most one multiple of f instead
// of a product and a division.
int powmod_with(const i64* a, int64_t n, const FixedDivisor& F, const i64* f, int da, int df, i64* r, i64* W,
                i64 p) {
    polcopy64s(a, da, r);
    int dr = da;
    const u64 bits = static_cast<u64>(n);
    const Reducer red(static_cast<u64>(p));
    const bool linear = da == 1;
    const arith::FixedFactor a0(linear ? static_cast<u64>(a[0]) : 0, static_cast<u64>(p), red);
    const arith::FixedFactor a1(linear ? static_cast<u64>(a[1]) : 0, static_cast<u64>(p), red);
    const u64 c_inv = linear ? static_cast<u64>(arith::modinv64s(f[df], p)) : 0;
    for (int j = 62 - __builtin_clzll(bits); j >= 0; --j) {
        int dw = polsqr64s(r, W, dr, p, red);
        dr = F.divide(W, dw);
        polcopy64s(W, dr, r);
        if ((bits >> j) & 1) {
            if (linear) {
                dr = mul_linear_mod(r, dr, a0, a1, f, df, c_inv, W, p, red);
            } else {
                dw = polmul64s(a, r, W, da, dr, p, red);
                dr = F.divide(W, dw);
            }
            polcopy64s(W, dr, r);
        }
    }
    return dr;
}

}  // namespace

// The squares and products to reduce have degree at most 2 df - 2: one divisor serves them all.
int polpowmod64s(i64* a, int64_t n, const i64* f, int da, int df, i64* r, i64* W, i64 p) {
    if (n == 0) {
        r[0] = 1;
        return 0;
    }
    if (da >= df) da = poldiv64s(a, f, da, df, p);
    if (n < 0) {
        polcopy64s(a, da, r);
        return da;
    }
    const FixedDivisor F(f, df, 2 * df - 2, p, Reducer(static_cast<u64>(p)));
    return powmod_with(a, n, F, f, da, df, r, W, p);
}

// For a random s, the roots rho of f split by the quadratic character of rho + s: h = gcd(f,
// (z + s)^((p-1)/2) + 1) collects those where it is -1, q = f / h the others (and -s itself, should
// it be a root). A constant power means every root fell on the same side, a trivial h that none
// did; both draw again. q is split before h, so that the order of the roots is fixed by the draws.
// Every draw at one level reduces by the same f, so the level shares one divisor.
void polsplit64s(i64* f, int d, i64* roots, i64* W, i64 p) {
    while (d > 1) {
        int e, eh;
        const FixedDivisor F(f, d, 2 * d - 2, p, Reducer(static_cast<u64>(p)));
        while (true) {
            i64 g[2] = {arith::rand64s(p), 1};
            // As polpowmod64s(g, (p - 1)/2, f, 1, d, W, W + d, p), g of degree 1 < d.
            const int64_t half = (p - 1) / 2;
            if (half == 0) {
                W[0] = 1;
                e = 0;
            } else {
                e = powmod_with(g, half, F, f, 1, d, W, W + d, p);
            }
            if (e == 0) continue;
            W[0] = arith::add64s(W[0], 1, p);
            polcopy64s(f, d, W + d);
            eh = polgcd64s(W, W + d, e, d, p);
            if (eh != 0) break;
        }
        // f = q h exactly: the division leaves q in f[eh..d] over a zero remainder, whose words
        // then take h without its leading one; f[eh], q's constant term, is h's leading one again
        // once q is done.
        poldiv64s(f, W, d, eh, p);
        polcopy64s(W, eh - 1, f);
        polsplit64s(f + eh, d - eh, roots, W, p);
        f[eh] = 1;
        roots += d - eh;
        d = eh;
    }
    roots[0] = p - f[0];
}

namespace {

template <RootsReport R>
struct Stopwatch {
    std::clock_t start = R == RootsReport::Silent ? 0 : std::clock();

    // Processor time since start, in milliseconds: the clock ticks in microseconds.
    std::clock_t ms() const { return (std::clock() - start) / 1000; }
};

}  // namespace

// The roots of f in Z_p are those of gcd(f, z^(p-1) - 1) once the root 0 is taken out, all of
// multiplicity one; that gcd is handed to the splitting with the generator reset, so a run
// repeats the order of its roots.
template <RootsReport R>
int polroots64s(i64* f, int d, i64* roots, i64* W, i64 p) {
    constexpr bool kPrint = R != RootsReport::Silent;
    if constexpr (kPrint) std::printf("roots: deg(f)=%d\n", d);
    if (d > 0 && f[0] == 0) {
        int i = 1;
        while (i < d && f[i] == 0) ++i;
        roots[0] = 0;
        return 1 + polroots64s<R>(f + i, d - i, roots + 1, W, p);
    }
    if (f[d] != 1) monic64s(f, d, p);
    Stopwatch<R> powmod_clock;
    i64 z[2] = {0, 1};
    int e = polpowmod64s(z, p - 1, f, 1, d, W, W + d, p);
    if constexpr (R == RootsReport::TimesUnsigned)
        std::printf("Roots: powmod: x^(p-1) mod f = x^%d + ... time = %10lu ms\n", e,
                    static_cast<unsigned long>(powmod_clock.ms()));
    else if constexpr (R == RootsReport::TimesInt)
        std::printf("Roots: powmod: x^(p-1) mod f = x^%d + ... time = %10d ms\n", e,
                    static_cast<int>(powmod_clock.ms()));
    // A constant has no roots: the power modulo it is zero and there is nothing to take a gcd
    // with. This is also where c z^k ends once its root 0 is recorded.
    if (d == 0) return 0;
    int count = d;
    if (e != 0 || W[0] != 1) {
        W[0] = arith::sub64s(W[0], 1, p);
        count = polgcd64s(f, W, d, e, p);
    }
    if constexpr (kPrint) std::printf("Roots: def(f)=%d  #roots=%d\n", d, count);
    if (count == 0) return 0;
    seed = arith::kSplitSeed;
    mult = arith::kSplitMult;
    Stopwatch<R> split_clock;
    polsplit64s(f, count, roots, W, p);
    if constexpr (R == RootsReport::TimesUnsigned)
        std::printf("Roots: split time=%10lu ms\n", static_cast<unsigned long>(split_clock.ms()));
    else if constexpr (R == RootsReport::TimesInt)
        std::printf("Roots: split time=%10d ms\n", static_cast<int>(split_clock.ms()));
    return count;
}

template int polroots64s<RootsReport::TimesUnsigned>(i64*, int, i64*, i64*, i64);
template int polroots64s<RootsReport::TimesInt>(i64*, int, i64*, i64*, i64);
template int polroots64s<RootsReport::Silent>(i64*, int, i64*, i64*, i64);

}  // namespace modp::poly
