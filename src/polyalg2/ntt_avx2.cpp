#include "polyalg2/ntt_avx2.h"

#include <cpuid.h>
#include <immintrin.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "modarith/alloc.h"

namespace modp::poly::ntt_avx2 {

namespace {

using arith::u128;
using u32 = uint32_t;

// ---------------------------------------------------------------------------------------------
// Five primes q in (2^29.9, 2^30) with 2^20 | q - 1, and their primitive roots. Values are kept
// lazily below 4q < 2^32, so every one is a 32-bit lane.
// ---------------------------------------------------------------------------------------------

inline constexpr int kPrimeCount = 5;
inline constexpr u32 kQ[kPrimeCount] = {1053818881, 1051721729, 1045430273, 1012924417, 1007681537};
inline constexpr u32 kG[kPrimeCount] = {7, 6, 3, 5, 3};
inline constexpr int kOrderLog = 20;

constexpr u64 powmod_c(u64 a, u64 e, u64 q) {
    u64 r = 1;
    for (a %= q; e; e >>= 1, a = a * a % q)
        if (e & 1) r = r * a % q;
    return r;
}
constexpr bool primes_fit() {
    for (int i = 0; i < kPrimeCount; ++i) {
        const u64 q = kQ[i];
        if (q >= (u64{1} << 30) || q <= (u64{1} << 29) + (u64{1} << 28) + (u64{1} << 27)) return false;
        if ((q - 1) % (u64{1} << kOrderLog) != 0) return false;
        // g^((q-1)/2^20) has order exactly 2^20.
        if (powmod_c(powmod_c(kG[i], (q - 1) >> kOrderLog, q), u64{1} << (kOrderLog - 1), q) != q - 1)
            return false;
    }
    return true;
}
static_assert(primes_fit());
static_assert((size_t{1} << kOrderLog) >= kMaxLength);
// q1 > q_i for every i and q1 < 2 q_i: a residue mod one prime is below twice any other.
static_assert(kQ[0] > kQ[1] && kQ[1] > kQ[2] && kQ[2] > kQ[3] && kQ[3] > kQ[4] &&
              kQ[0] < 2 * static_cast<u64>(kQ[4]));

// The CRT range: each prime exceeds 2^29.9, so three give more than 2^89.7, four more than
// 2^119.6 and five more than 2^149.5. A coefficient of a cyclic product sums at most 2^17 terms
// below 2^126, so below 2^143: five primes always suffice.
constexpr u128 product_of(int k) {
    u128 r = 1;
    for (int i = 0; i < k; ++i) r *= kQ[i];
    return r;
}
static_assert(product_of(4) > (u128{1} << 119));
static_assert(product_of(4) / (u128{1} << 113) * kQ[4] > (u128{1} << 36));  // Q5 > 2^149

int primes_needed(u64 p, u64 terms) {
    const u128 x = static_cast<u128>(p - 1) * (p - 1);
    if (x <= (product_of(3) - 1) / terms) return 3;
    if (x <= (product_of(4) - 1) / terms) return 4;
    return 5;
}

// Shoup's product by a fixed w < q: w' = floor(w 2^32 / q); for any 32-bit a the quotient
// estimate floor(a w' / 2^32) is floor(a w / q) or one less, so a w - estimate q is in [0, 2q).
constexpr u32 companion_c(u32 w, u32 q) { return static_cast<u32>((static_cast<u64>(w) << 32) / q); }
inline u32 shoup(u32 a, u32 w, u32 wp, u32 q) {
    const u32 hi = static_cast<u32>((static_cast<u64>(a) * wp) >> 32);
    return a * w - hi * q;
}
inline u32 reduce_once(u32 x, u32 b) { return x >= b ? x - b : x; }

// w' without a division per entry: a double quotient, right to within one, then corrected by the
// exact remainder w 2^32 - w' q, which must lie in [0, q).
u32 companion(u32 w, u32 q) {
    u64 c = static_cast<u64>(static_cast<double>(w) * 4294967296.0 / static_cast<double>(q));
    const u64 num = static_cast<u64>(w) << 32;
    while (c * q > num) --c;
    while (num - c * q >= q) ++c;
    return static_cast<u32>(c);
}

// ---------------------------------------------------------------------------------------------
// Tables: level m (1 <= m < kMaxLength) holds w_{2m}^j and w_{2m}^-j for 0 <= j < m at m + j, with
// Shoup companions, w_{2m} a root of unity of order 2m. Built once, never written again.
// ---------------------------------------------------------------------------------------------

struct Tables {
    u32* mem = nullptr;
    const u32 *w[kPrimeCount], *wp[kPrimeCount], *iw[kPrimeCount], *iwp[kPrimeCount];

    Tables() {
        mem = static_cast<u32*>(std::malloc(4 * kPrimeCount * kMaxLength * sizeof(u32)));
        if (!mem) return;
        for (int i = 0; i < kPrimeCount; ++i) {
            u32* fw = mem + (4 * i) * kMaxLength;
            u32* fwp = fw + kMaxLength;
            u32* bw = fwp + kMaxLength;
            u32* bwp = bw + kMaxLength;
            const u32 q = kQ[i];
            const u64 root = powmod_c(kG[i], (q - 1) >> kOrderLog, q);  // order 2^20
            const size_t half = kMaxLength / 2;
            const u64 g = powmod_c(root, (u64{1} << kOrderLog) / (2 * half), q);  // order 2 half
            const u64 gi = powmod_c(g, q - 2, q);
            u64 x = 1, y = 1;
            for (size_t j = 0; j < half; ++j) {
                fw[half + j] = static_cast<u32>(x);
                bw[half + j] = static_cast<u32>(y);
                x = x * g % q;
                y = y * gi % q;
            }
            // w_{2m}^j = w_{4m}^{2j}.
            for (size_t m = half / 2; m >= 1; m /= 2)
                for (size_t j = 0; j < m; ++j) {
                    fw[m + j] = fw[2 * m + 2 * j];
                    bw[m + j] = bw[2 * m + 2 * j];
                }
            fw[0] = bw[0] = 1;
            for (size_t t = 0; t < kMaxLength; ++t) {
                fwp[t] = companion(fw[t], q);
                bwp[t] = companion(bw[t], q);
            }
            w[i] = fw, wp[i] = fwp, iw[i] = bw, iwp[i] = bwp;
        }
    }
    ~Tables() { std::free(mem); }
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
};

const Tables* tables() {
    static const Tables t;
    return t.mem ? &t : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The vector kernels: eight lanes of 32 bits.
// ---------------------------------------------------------------------------------------------

#define MODP_AVX2 __attribute__((target("avx2")))

MODP_AVX2 inline __m256i load(const u32* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
MODP_AVX2 inline void store(u32* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
// x - b where x >= b: for x < b the difference wraps above x and the minimum keeps x.
MODP_AVX2 inline __m256i vreduce(__m256i x, __m256i b) { return _mm256_min_epu32(x, _mm256_sub_epi32(x, b)); }
// Shoup's product lane by lane: the high halves of a w' from the even and the odd lanes, then
// a w - hi q in 32-bit lanes, in [0, 2q).
MODP_AVX2 inline __m256i vshoup(__m256i a, __m256i w, __m256i wp, __m256i q) {
    const __m256i pe = _mm256_mul_epu32(a, wp);
    const __m256i po = _mm256_mul_epu32(_mm256_srli_epi64(a, 32), _mm256_srli_epi64(wp, 32));
    const __m256i hi = _mm256_blend_epi32(_mm256_srli_epi64(pe, 32), po, 0xAA);
    return _mm256_sub_epi32(_mm256_mullo_epi32(a, w), _mm256_mullo_epi32(hi, q));
}
// Montgomery's product a b 2^-32 mod q in (0, 2q) for a, b < 2q: t = a b < 4q^2 < q 2^32, and
// with m = -(t mod 2^32) q^-1 mod 2^32, t + m q is a multiple of 2^32 below 2q 2^32.
MODP_AVX2 inline __m256i vmont(__m256i a, __m256i b, __m256i q, __m256i qneg_inv) {
    const __m256i te = _mm256_mul_epu32(a, b);
    const __m256i to = _mm256_mul_epu32(_mm256_srli_epi64(a, 32), _mm256_srli_epi64(b, 32));
    const __m256i ue =
        _mm256_srli_epi64(_mm256_add_epi64(te, _mm256_mul_epu32(_mm256_mul_epu32(te, qneg_inv), q)), 32);
    const __m256i uo = _mm256_add_epi64(to, _mm256_mul_epu32(_mm256_mul_epu32(to, qneg_inv), q));
    return _mm256_blend_epi32(ue, uo, 0xAA);
}

// Forward butterfly, decimation in frequency: (u, v) -> (u + v, (u - v) w), inputs and outputs
// below 2q; u - v + 2q is below 4q, a 32-bit lane.
MODP_AVX2 inline void vdif(__m256i& x, __m256i& y, __m256i w, __m256i wp, __m256i q, __m256i q2) {
    const __m256i u = x, v = y;
    x = vreduce(_mm256_add_epi32(u, v), q2);
    y = vshoup(_mm256_sub_epi32(_mm256_add_epi32(u, q2), v), w, wp, q);
}
// Inverse butterfly, decimation in time with w = an inverse root: u reduced below 2q, t = y w below
// 2q; u + t and u - t + 2q below 4q.
MODP_AVX2 inline void vdit(__m256i& x, __m256i& y, __m256i w, __m256i wp, __m256i q, __m256i q2) {
    const __m256i u = vreduce(x, q2), t = vshoup(y, w, wp, q);
    x = _mm256_add_epi32(u, t);
    y = _mm256_sub_epi32(_mm256_add_epi32(u, q2), t);
}

// Twiddles of level m in {2, 4} repeated across a vector: lane l gets entry m + (l mod m).
MODP_AVX2 inline __m256i small_level(const u32* t, size_t m) {
    alignas(32) u32 v[8];
    for (int l = 0; l < 8; ++l) v[l] = t[m + (static_cast<size_t>(l) % m)];
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(v));
}

// One level m >= 8 of a transform: the butterfly on (x[j], x[j + m]) with the roots of level m,
// eight pairs at a time.
template <class Butterfly>
MODP_AVX2 inline void vector_level(u32* a, size_t L, size_t m, const u32* w, const u32* wp,
                                   Butterfly butterfly) {
    for (size_t s = 0; s < L; s += 2 * m)
        for (size_t j = 0; j < m; j += 8) {
            __m256i x = load(a + s + j), y = load(a + s + j + m);
            butterfly(x, y, load(w + m + j), load(wp + m + j));
            store(a + s + j, x);
            store(a + s + j + m, y);
        }
}

// Natural order in, bit-reversed out, L >= 16. Levels m >= 8 pair whole vectors; m = 4 pairs the
// 128-bit halves of two neighbouring vectors, m = 2 their 64-bit quarters, and m = 1 (root 1)
// neighbouring lanes, by shuffles.
MODP_AVX2 void forward(u32* a, size_t L, const u32* w, const u32* wp, u32 q32) {
    const __m256i q = _mm256_set1_epi32(static_cast<int>(q32)),
                  q2 = _mm256_set1_epi32(static_cast<int>(2 * q32));
    auto dif = [q, q2](__m256i& x, __m256i& y, __m256i wv, __m256i wpv)
                   MODP_AVX2 { vdif(x, y, wv, wpv, q, q2); };
    for (size_t m = L / 2; m >= 8; m /= 2) vector_level(a, L, m, w, wp, dif);
    const __m256i w4 = small_level(w, 4), wp4 = small_level(wp, 4);
    const __m256i w2 = small_level(w, 2), wp2 = small_level(wp, 2);
    for (size_t s = 0; s < L; s += 16) {
        __m256i A = load(a + s), B = load(a + s + 8);
        __m256i U = _mm256_permute2x128_si256(A, B, 0x20), V = _mm256_permute2x128_si256(A, B, 0x31);
        vdif(U, V, w4, wp4, q, q2);
        A = _mm256_permute2x128_si256(U, V, 0x20), B = _mm256_permute2x128_si256(U, V, 0x31);
        U = _mm256_unpacklo_epi64(A, B), V = _mm256_unpackhi_epi64(A, B);
        vdif(U, V, w2, wp2, q, q2);
        A = _mm256_unpacklo_epi64(U, V), B = _mm256_unpackhi_epi64(U, V);
        for (__m256i* X : {&A, &B}) {
            const __m256i T = _mm256_shuffle_epi32(*X, 0xB1);  // neighbours exchanged
            const __m256i S = vreduce(_mm256_add_epi32(*X, T), q2);
            const __m256i D = vreduce(_mm256_sub_epi32(_mm256_add_epi32(T, q2), *X), q2);
            *X = _mm256_blend_epi32(S, D, 0xAA);
        }
        store(a + s, A);
        store(a + s + 8, B);
    }
}

// Bit-reversed in, natural out, inverse roots; values below 4q throughout.
MODP_AVX2 void inverse(u32* a, size_t L, const u32* iw, const u32* iwp, u32 q32) {
    const __m256i q = _mm256_set1_epi32(static_cast<int>(q32)),
                  q2 = _mm256_set1_epi32(static_cast<int>(2 * q32));
    const __m256i w4 = small_level(iw, 4), wp4 = small_level(iwp, 4);
    const __m256i w2 = small_level(iw, 2), wp2 = small_level(iwp, 2);
    for (size_t s = 0; s < L; s += 16) {
        __m256i A = load(a + s), B = load(a + s + 8);
        for (__m256i* X : {&A, &B}) {
            const __m256i R = vreduce(*X, q2);
            const __m256i T = _mm256_shuffle_epi32(R, 0xB1);
            *X = _mm256_blend_epi32(_mm256_add_epi32(R, T), _mm256_sub_epi32(_mm256_add_epi32(T, q2), R),
                                    0xAA);
        }
        __m256i U = _mm256_unpacklo_epi64(A, B), V = _mm256_unpackhi_epi64(A, B);
        vdit(U, V, w2, wp2, q, q2);
        A = _mm256_unpacklo_epi64(U, V), B = _mm256_unpackhi_epi64(U, V);
        U = _mm256_permute2x128_si256(A, B, 0x20), V = _mm256_permute2x128_si256(A, B, 0x31);
        vdit(U, V, w4, wp4, q, q2);
        A = _mm256_permute2x128_si256(U, V, 0x20), B = _mm256_permute2x128_si256(U, V, 0x31);
        store(a + s, A);
        store(a + s + 8, B);
    }
    auto dit = [q, q2](__m256i& x, __m256i& y, __m256i wv, __m256i wpv)
                   MODP_AVX2 { vdit(x, y, wv, wpv, q, q2); };
    for (size_t m = 8; m < L; m *= 2) vector_level(a, L, m, iw, iwp, dit);
}

MODP_AVX2 void pointwise(u32* a, const u32* b, size_t L, u32 q32) {
    const __m256i q = _mm256_set1_epi32(static_cast<int>(q32));
    u32 inv = q32;  // q^-1 mod 2^32 by Newton's iteration (3 bits, then 6, 12, 24, 48)
    for (int i = 0; i < 4; ++i) inv *= 2 - q32 * inv;
    const __m256i qneg_inv = _mm256_set1_epi32(static_cast<int>(0u - inv));
    for (size_t j = 0; j < L; j += 8) store(a + j, vmont(load(a + j), load(b + j), q, qneg_inv));
}

// a[j] = a[j] f mod q, below q, for j < count rounded up to a multiple of 8 (within L).
MODP_AVX2 void scale(u32* a, size_t count, u32 f, u32 q32) {
    const __m256i q = _mm256_set1_epi32(static_cast<int>(q32));
    const __m256i fv = _mm256_set1_epi32(static_cast<int>(f)),
                  fp = _mm256_set1_epi32(static_cast<int>(companion(f, q32)));
    for (size_t j = 0; j < count; j += 8) store(a + j, vreduce(vshoup(load(a + j), fv, fp, q), q));
}

// Garner's mixed radix in place, eight coefficients at a time: row i (the residues mod q_i, below
// q_i) becomes t_i = ((r_i - t_0) c_0i - t_1) c_1i ... mod q_i, so that X = sum t_i q_0 ... q_{i-1}
// is the integer with the given residues, in [0, q_0 ... q_{k-1}). With x < q_i and t_h < q_h <
// 2 q_i (one subtraction brings it below q_i), x + 2 q_i - t_h lies in (q_i, 3 q_i), Shoup's
// product of it is below 2 q_i, and one subtraction brings that below q_i for the next step.
MODP_AVX2 void garner(u32* res, size_t L, size_t count, int k);

// The residues of A mod q, folded modulo x^L - 1 (len <= 2L), below 2q, zero above. Residues
// mod p below 2^31 are below 4q and need one subtraction of 2q; larger ones are reduced with
// m = floor(2^64 / q), whose quotient estimate is right or one too small.
void load_residues(u32* a, size_t L, const i64* A, size_t len, u32 q, bool small) {
    const u64 m = ~u64{0} / q;
    auto r = [&](size_t i) -> u32 {
        const u64 x = static_cast<u64>(A[i]);
        if (small) return reduce_once(static_cast<u32>(x), 2 * q);
        const u64 e = static_cast<u64>((static_cast<u128>(x) * m) >> 64);
        return static_cast<u32>(x - e * q);
    };
    const size_t low = len < L ? len : L;
    for (size_t i = 0; i < low; ++i) a[i] = r(i);
    for (size_t i = low; i < L; ++i) a[i] = 0;
    for (size_t i = L; i < len; ++i) a[i - L] = reduce_once(a[i - L] + r(i), 2 * q);
}

// Garner's constants: c[j][i] = q_j^-1 mod q_i for j < i, with Shoup companions.
struct Garner {
    u32 c[kPrimeCount][kPrimeCount], cp[kPrimeCount][kPrimeCount];
};
constexpr Garner make_garner() {
    Garner g{};
    for (int i = 0; i < kPrimeCount; ++i)
        for (int j = 0; j < i; ++j) {
            g.c[j][i] = static_cast<u32>(powmod_c(kQ[j], kQ[i] - 2, kQ[i]));
            g.cp[j][i] = companion_c(g.c[j][i], kQ[i]);
        }
    return g;
}
inline constexpr Garner kGarner = make_garner();

MODP_AVX2 void garner(u32* res, size_t L, size_t count, int k) {
    for (int i = 1; i < k; ++i) {
        const __m256i q = _mm256_set1_epi32(static_cast<int>(kQ[i])),
                      q2 = _mm256_set1_epi32(static_cast<int>(2 * kQ[i]));
        for (size_t j = 0; j < count; j += 8) {
            __m256i x = load(res + i * L + j);
            for (int h = 0; h < i; ++h) {
                const __m256i th = vreduce(load(res + h * L + j), q);
                const __m256i c = _mm256_set1_epi32(static_cast<int>(kGarner.c[h][i]));
                const __m256i cp = _mm256_set1_epi32(static_cast<int>(kGarner.cp[h][i]));
                x = vreduce(vshoup(_mm256_sub_epi32(_mm256_add_epi32(x, q2), th), c, cp, q), q);
            }
            store(res + i * L + j, x);
        }
    }
}

}  // namespace

bool available() {
    static const bool has = [] {
        unsigned a, b, c, d;
        if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
        const bool osxsave = (c >> 27) & 1, avx = (c >> 28) & 1;
        if (!osxsave || !avx) return false;
        unsigned lo, hi;
        __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
        if ((lo & 6) != 6) return false;  // the registers' upper halves are saved by the system
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
        return ((b >> 5) & 1) != 0;
    }();
    return has;
}

namespace {

// The residues mod p of the k rows of res (each below its prime, count coefficients of L words a
// row): Garner's mixed radix, then X mod p = sum t_i M_i with M_i = q_0 ... q_{i-1} mod p. Each term
// is below 2^30 p, so the sum of at most five stays below p 2^64 (its high word is below p), and
// for p <= 2^31 the sum of three below 2^63, a single word.
void recombine(u32* res, size_t L, size_t count, int k, i64* out, i64 p, const Reducer& red) {
    garner(res, L, count, k);
    const bool small = static_cast<u64>(p) <= (u64{1} << 31);
    u64 M[kPrimeCount];
    M[0] = 1 % static_cast<u64>(p);
    for (int i = 1; i < k; ++i) M[i] = red.mul(M[i - 1], red.rem(0, kQ[i - 1]));
    if (small && k == 3) {
        for (size_t j = 0; j < count; ++j) {
            const u64 v = res[j] * M[0] + res[L + j] * M[1] + res[2 * L + j] * M[2];
            out[j] = static_cast<i64>(red.rem(0, v));
        }
        return;
    }
    for (size_t j = 0; j < count; ++j) {
        u128 v = 0;
        for (int i = 0; i < k; ++i) v += static_cast<u128>(res[i * L + j]) * M[i];
        out[j] = static_cast<i64>(red.rem(static_cast<u64>(v >> 64), static_cast<u64>(v)));
    }
}

// The values after an inverse transform are L c 2^-32 (one Montgomery product): f = 2^32 / L mod q
// brings them to c.
u32 unscale_factor(size_t L, u32 q) {
    const u64 linv = q - (q - 1) / L;  // L (q - (q-1)/L) = 1 mod q
    return static_cast<u32>(((u64{1} << 32) % q) * linv % q);
}

// a[j] = a[j] + b[j] for j < L, both below 2q: below 4q, which the inverse transform takes.
MODP_AVX2 void add_lazy(u32* a, const u32* b, size_t L) {
    for (size_t j = 0; j < L; j += 8) store(a + j, _mm256_add_epi32(load(a + j), load(b + j)));
}

}  // namespace

bool cyclic(const i64* A, size_t lenA, const i64* B, size_t lenB, size_t L, size_t count, u64 terms, i64* out,
            i64 p, const Reducer& red) {
    const Tables* t = tables();
    if (!t) return false;
    const int k = primes_needed(static_cast<u64>(p), terms);
    arith::OptionalScratch<u32> scratch(static_cast<int64_t>((k + 1) * L));
    if (!scratch) return false;
    u32* res = scratch.get();
    u32* tmp = res + k * L;
    const bool small = static_cast<u64>(p) <= (u64{1} << 31);
    for (int i = 0; i < k; ++i) {
        const u32 q = kQ[i];
        u32* a = res + i * L;
        load_residues(a, L, A, lenA, q, small);
        forward(a, L, t->w[i], t->wp[i], q);
        if (B) {
            load_residues(tmp, L, B, lenB, q, small);
            forward(tmp, L, t->w[i], t->wp[i], q);
            pointwise(a, tmp, L, q);
        } else {
            pointwise(a, a, L, q);
        }
        inverse(a, L, t->iw[i], t->iwp[i], q);
        scale(a, count, unscale_factor(L, q), q);
    }
    recombine(res, L, count, k, out, p, red);
    return true;
}

bool cyclic_matrix(const Operand& X, const Operand& Y, const Operand (&M)[2][2], size_t L, size_t count,
                   u64 terms, i64* out0, i64* out1, i64 p, const Reducer& red) {
    const Tables* t = tables();
    if (!t) return false;
    const int k = primes_needed(static_cast<u64>(p), terms);
    // k L words for each result, then the transforms of X, of Y and of one entry.
    arith::OptionalScratch<u32> scratch(static_cast<int64_t>((2 * k + 3) * L));
    if (!scratch) return false;
    u32* res[2] = {scratch.get(), scratch.get() + k * L};
    u32* tx = res[1] + k * L;
    u32* ty = tx + L;
    u32* te = ty + L;
    const bool small = static_cast<u64>(p) <= (u64{1} << 31);
    for (int i = 0; i < k; ++i) {
        const u32 q = kQ[i];
        for (auto [from, to] : {std::pair{&X, tx}, std::pair{&Y, ty}})
            if (from->len > 0) {
                load_residues(to, L, from->c, from->len, q, small);
                forward(to, L, t->w[i], t->wp[i], q);
            }
        for (int r = 0; r < 2; ++r) {
            u32* a = res[r] + i * L;
            bool any = false;
            for (int j = 0; j < 2; ++j) {
                const Operand& e = M[r][j];
                const Operand& v = j == 0 ? X : Y;
                if (e.len == 0 || v.len == 0) continue;
                u32* dst = any ? te : a;
                load_residues(dst, L, e.c, e.len, q, small);
                forward(dst, L, t->w[i], t->wp[i], q);
                pointwise(dst, j == 0 ? tx : ty, L, q);
                if (any) add_lazy(a, te, L);
                any = true;
            }
            if (!any) {
                for (size_t j = 0; j < L; ++j) a[j] = 0;
                continue;
            }
            inverse(a, L, t->iw[i], t->iwp[i], q);
            scale(a, count, unscale_factor(L, q), q);
        }
    }
    recombine(res[0], L, count, k, out0, p, red);
    recombine(res[1], L, count, k, out1, p, red);
    return true;
}

}  // namespace modp::poly::ntt_avx2
