#include "polyalg2/ntt.h"

#include <cstdlib>

#include "modarith/alloc.h"
#include "polyalg2/mul.h"
#include "polyalg2/ntt_avx2.h"

namespace modp::poly::ntt {

namespace {

using arith::u128;

// ---------------------------------------------------------------------------------------------
// The transform primes and their Montgomery arithmetic (R = 2^64).
// ---------------------------------------------------------------------------------------------

constexpr u64 inverse_mod_word(u64 q) {
    // Newton's iteration x -> x (2 - q x) doubles the number of correct low bits; x = q is right
    // to 3 bits for odd q (q^2 = 1 mod 8), so five steps reach 96 >= 64.
    u64 x = q;
    for (int i = 0; i < 5; ++i) x *= 2 - q * x;
    return x;
}
constexpr u64 mulmod_c(u64 a, u64 b, u64 q) { return static_cast<u64>(static_cast<u128>(a) * b % q); }
constexpr u64 powmod_c(u64 a, u64 e, u64 q) {
    u64 r = 1;
    for (; e; e >>= 1, a = mulmod_c(a, a, q))
        if (e & 1) r = mulmod_c(r, a, q);
    return r;
}

inline constexpr int kRootOrderLog = 36;

struct Prime {
    u64 q;     // prime, q = c 2^36 + 1 < 2^62
    u64 qinv;  // q^-1 mod 2^64
    u64 one;   // R mod q, the Montgomery form of 1
    u64 r2;    // R^2 mod q
    u64 root;  // the Montgomery form of a root of unity of order exactly 2^36
};

constexpr Prime make_prime(u64 q, u64 g) {
    const u64 one = static_cast<u64>((static_cast<u128>(1) << 64) % q);
    const u64 w = powmod_c(g, (q - 1) >> kRootOrderLog, q);
    return {q, inverse_mod_word(q), one, mulmod_c(one, one, q), mulmod_c(w, one, q)};
}

// Three primes below 2^62 with 2^36 | q - 1 (and the primitive roots 3, 5, 13).
inline constexpr Prime kPrimes[3] = {make_prime(0x3fffffa000000001, 3), make_prime(0x3fffff3000000001, 5),
                                     make_prime(0x3ffffd2000000001, 13)};

// w = g^((q-1)/2^36) has order exactly 2^36 when w^(2^35) = -1.
constexpr bool root_has_full_order(u64 q, u64 g) {
    return powmod_c(powmod_c(g, (q - 1) >> kRootOrderLog, q), u64{1} << (kRootOrderLog - 1), q) == q - 1;
}

// Every lazy value below is kept under 4q, which must be a word; and the Montgomery product of a
// value below 4q with one below q is below 4q^2 < q R, which its reduction needs.
static_assert(kPrimes[0].q < (u64{1} << 62) && kPrimes[1].q < (u64{1} << 62) &&
              kPrimes[2].q < (u64{1} << 62));
static_assert(kPrimes[0].q > kPrimes[1].q && kPrimes[1].q > kPrimes[2].q && kPrimes[0].q < 2 * kPrimes[2].q);
static_assert((kPrimes[0].q - 1) % (u64{1} << kRootOrderLog) == 0 &&
              (kPrimes[1].q - 1) % (u64{1} << kRootOrderLog) == 0 &&
              (kPrimes[2].q - 1) % (u64{1} << kRootOrderLog) == 0);
static_assert(root_has_full_order(kPrimes[0].q, 3) && root_has_full_order(kPrimes[1].q, 5) &&
              root_has_full_order(kPrimes[2].q, 13));
static_assert(kPrimes[0].qinv * kPrimes[0].q == 1 && kPrimes[2].qinv * kPrimes[2].q == 1);
// Transform lengths up to 2^33 (products of fewer than 2^32 coefficients, halved by no more than
// a factor 2 of rounding) need roots of that order.
static_assert((i64{1} << kRootOrderLog) >= 2 * kMaxLength);
// The CRT range. A coefficient is a sum of at most n < 2^33 products below 2^126 (p < 2^63; the
// wrapped transform adds at most two terms per pair), so below 2^159; the three primes, each
// above 2^61.99, give a product above 2^185.
static_assert(kPrimes[2].q > (u64{1} << 61) + (u64{1} << 60) + (u64{1} << 59));

// a b R^-1 mod q in (0, 2q), for a b < q R. With m = (a b mod R) q^-1 mod R, a b - m q is a
// multiple of R in (-q R, q R), so its high words differ by the quotient exactly, and adding q
// makes it positive.
inline u64 mont(u64 a, u64 b, u64 q, u64 qinv) {
    const u128 t = static_cast<u128>(a) * b;
    const u64 m = static_cast<u64>(t) * qinv;
    const u64 mq = static_cast<u64>((static_cast<u128>(m) * q) >> 64);
    return static_cast<u64>(t >> 64) - mq + q;
}
// x - bound when x >= bound, as a mask: the outcome is a coin toss, which a branch would mispredict.
inline u64 reduce_once(u64 x, u64 bound) { return x - (bound & (u64{0} - static_cast<u64>(x >= bound))); }

// a w mod q in [0, 2q) for any word a, by Shoup's method: with w' = floor(w 2^64 / q) the quotient
// estimate floor(a w' / 2^64) is floor(a w / q) or one less.
struct Twiddle {
    u64 w, wp;
};
inline u64 shoup(u64 a, const Twiddle& t, u64 q) {
    const u64 hi = static_cast<u64>((static_cast<u128>(a) * t.wp) >> 64);
    return a * t.w - hi * q;
}
// w' for w < q without a division: w 2^64 = w' q + (w R mod q), and the Montgomery form w R mod q
// is one product away, so w' = -(w R mod q) q^-1 mod 2^64.
inline Twiddle twiddle(u64 w, const Prime& P) {
    const u64 wr = reduce_once(mont(w, P.r2, P.q, P.qinv), P.q);
    return {w, (u64{0} - wr) * P.qinv};
}

// ---------------------------------------------------------------------------------------------
// The transforms of length L = 2^k. Level m (m = 1, 2, ..., L/2) uses w_{2m}^j for 0 <= j < m,
// w_{2m} = w^(2^36 / 2m) a root of unity of order 2m, held at tw[m + j]. The levels below
// kStaticLength are one immutable table per prime, built once; longer transforms make their top
// levels per call.
// ---------------------------------------------------------------------------------------------

inline constexpr size_t kStaticLength = size_t{1} << 15;

// The root of unity of order 2m (a power of two up to 2^36), plain, below q.
u64 root_of_order(size_t order, const Prime& P) {
    u64 w = P.root;  // Montgomery form, order 2^36
    for (size_t n = size_t{1} << kRootOrderLog; n > order; n >>= 1)
        w = reduce_once(mont(w, w, P.q, P.qinv), P.q);
    return reduce_once(mont(w, 1, P.q, P.qinv), P.q);
}

// w_{2m}^j for 0 <= j < m into out[0..m-1].
void level_twiddles(Twiddle* out, size_t m, const Prime& P) {
    const Twiddle w = twiddle(root_of_order(2 * m, P), P);
    u64 x = 1;
    for (size_t j = 0; j < m; ++j) {
        out[j] = twiddle(x, P);
        x = reduce_once(shoup(x, w, P.q), P.q);
    }
}

struct StaticTables {
    Twiddle* t[3] = {nullptr, nullptr, nullptr};
    StaticTables() {
        for (int i = 0; i < 3; ++i) {
            t[i] = static_cast<Twiddle*>(std::malloc(kStaticLength * sizeof(Twiddle)));
            if (!t[i]) return;
            // The top level, then every lower one from it: w_{2m}^j = w_{4m}^{2j}.
            const size_t half = kStaticLength / 2;
            level_twiddles(t[i] + half, half, kPrimes[i]);
            for (size_t m = half / 2; m >= 1; m /= 2)
                for (size_t j = 0; j < m; ++j) t[i][m + j] = t[i][2 * m + 2 * j];
        }
    }
    // Released when the library is unloaded, so that a host that loads and unloads it does not
    // lose the tables each time.
    ~StaticTables() {
        for (Twiddle* p : t) std::free(p);
    }
    StaticTables(const StaticTables&) = delete;
    StaticTables& operator=(const StaticTables&) = delete;
    bool ok() const { return t[0] && t[1] && t[2]; }
};

// Built on first use; the initialisation of a local static is thread-safe and the table is never
// written again. Null when its memory could not be had.
const StaticTables* static_tables() {
    static const StaticTables tables;
    return tables.ok() ? &tables : nullptr;
}

// The twiddles of one prime for a transform of length L: levels below kStaticLength from the
// static table, the others from dyn (L - kStaticLength entries, level m at dyn[m - kStaticLength]).
struct Levels {
    const Twiddle* fixed;
    const Twiddle* dyn;
    const Twiddle* at(size_t m) const { return m < kStaticLength ? fixed + m : dyn + (m - kStaticLength); }
};

// Decimation in frequency: natural order in, bit-reversed order out, values in [0, 2q) before and
// after. Each butterfly (x, y) -> (x + y, (x - y) w) keeps x + y below 2q by one subtraction of 2q,
// and x - y + 2q is below 4q, whose product with w by Shoup's method is in [0, 2q). Two levels are
// done per pass (m and m/2 on blocks of 2m), so the data is read and written half as often.
inline void dif(u64& x, u64& y, const Twiddle& w, u64 q, u64 q2) {
    const u64 u = x, v = y;
    x = reduce_once(u + v, q2);
    y = shoup(u - v + q2, w, q);
}
// With w = w^0 = 1 no product is needed: x - y + 2q is reduced below 2q by a subtraction.
inline void dif_one(u64& x, u64& y, u64 q2) {
    const u64 u = x, v = y;
    x = reduce_once(u + v, q2);
    y = reduce_once(u - v + q2, q2);
}
void forward(u64* a, size_t L, const Levels& tw, const Prime& P) {
    const u64 q = P.q, q2 = 2 * q;
    size_t m = L / 2;
    for (; m >= 2; m /= 4) {
        const size_t h = m / 2;
        const Twiddle* w1 = tw.at(m);
        const Twiddle* w2 = tw.at(h);
        for (size_t s = 0; s < L; s += 2 * m) {
            u64* x = a + s;
            {
                // j = 0: w1[0] = w2[0] = 1.
                u64 a0 = x[0], a1 = x[h], a2 = x[m], a3 = x[m + h];
                dif_one(a0, a2, q2);
                dif(a1, a3, w1[h], q, q2);
                dif_one(a0, a1, q2);
                dif_one(a2, a3, q2);
                x[0] = a0, x[h] = a1, x[m] = a2, x[m + h] = a3;
            }
            for (size_t j = 1; j < h; ++j) {
                u64 a0 = x[j], a1 = x[j + h], a2 = x[j + m], a3 = x[j + m + h];
                dif(a0, a2, w1[j], q, q2);
                dif(a1, a3, w1[j + h], q, q2);
                dif(a0, a1, w2[j], q, q2);
                dif(a2, a3, w2[j], q, q2);
                x[j] = a0, x[j + h] = a1, x[j + m] = a2, x[j + m + h] = a3;
            }
        }
    }
    if (m == 1) {
        // An odd number of levels: the last one multiplies by w^0 = 1.
        for (size_t s = 0; s < L; s += 2) dif_one(a[s], a[s + 1], q2);
    }
}

// Decimation in time with the inverse roots, the inverse of forward up to the factor L:
// bit-reversed order in, natural order out. Inputs below 2q, values below 4q throughout: with x
// reduced below 2q and t = y w^-j below 2q, x + t and x - t + 2q are below 4q. Since w_{2m}^m = -1,
// the inverse root w^-j (0 < j < 2m) is -w^(m-j) (for j < m) and w^-(j) = -w^(2m - j) in general:
// the butterfly takes t' = -t from the forward table and exchanges the signs. Two levels per
// pass, m and 2m on blocks of 4m.
inline void dit_one(u64& x, u64& y, u64 q2) {
    const u64 u = reduce_once(x, q2), t = reduce_once(y, q2);
    x = u + t;
    y = u - t + q2;
}
// With w the forward root whose negative is the inverse root.
inline void dit_neg(u64& x, u64& y, const Twiddle& w, u64 q, u64 q2) {
    const u64 u = reduce_once(x, q2), t = shoup(y, w, q);
    x = u - t + q2;
    y = u + t;
}
void inverse(u64* a, size_t L, const Levels& tw, const Prime& P) {
    const u64 q = P.q, q2 = 2 * q;
    size_t levels = 0;
    while ((size_t{1} << levels) < L) ++levels;
    size_t m = 1;
    if (levels % 2) {
        for (size_t s = 0; s < L; s += 2) dit_one(a[s], a[s + 1], q2);
        m = 2;
    }
    for (; m < L; m *= 4) {
        // Level m: w_{2m}^-j = -w1[m - j] for j >= 1; level 2m: w_{4m}^-j = -w2[2m - j] for
        // j >= 1 and w_{4m}^-(j+m) = -w2[m - j].
        const Twiddle* w1 = tw.at(m);
        const Twiddle* w2 = tw.at(2 * m);
        for (size_t s = 0; s < L; s += 4 * m) {
            u64* x = a + s;
            {
                u64 a0 = x[0], a1 = x[m], a2 = x[2 * m], a3 = x[3 * m];
                dit_one(a0, a1, q2);
                dit_one(a2, a3, q2);
                dit_one(a0, a2, q2);
                dit_neg(a1, a3, w2[m], q, q2);
                x[0] = a0, x[m] = a1, x[2 * m] = a2, x[3 * m] = a3;
            }
            for (size_t j = 1; j < m; ++j) {
                u64 a0 = x[j], a1 = x[j + m], a2 = x[j + 2 * m], a3 = x[j + 3 * m];
                dit_neg(a0, a1, w1[m - j], q, q2);
                dit_neg(a2, a3, w1[m - j], q, q2);
                dit_neg(a0, a2, w2[2 * m - j], q, q2);
                dit_neg(a1, a3, w2[m - j], q, q2);
                x[j] = a0, x[j + m] = a1, x[j + 2 * m] = a2, x[j + 3 * m] = a3;
            }
        }
    }
}

// Loads the residues of A mod q, folded modulo x^L - 1 (len <= 2L), below 2q, zero above.
void load(u64* a, size_t L, const i64* A, size_t len, u64 q) {
    // A residue mod p is below 2^63 < q + 2^62, so one subtraction of q leaves it below q.
    auto r = [A, q](size_t i) { return reduce_once(static_cast<u64>(A[i]), q); };
    const size_t low = len < L ? len : L;
    for (size_t i = 0; i < low; ++i) a[i] = r(i);
    for (size_t i = low; i < L; ++i) a[i] = 0;
    // Sums of two values below q stay below 2q and are brought back below q.
    for (size_t i = L; i < len; ++i) a[i % L] = reduce_once(a[i % L] + r(i), q);
}

// ---------------------------------------------------------------------------------------------
// Recombination: Garner's form X = t1 + q1 t2 + q1 q2 t3 with t_i in [0, q_i) is the integer in
// [0, q1 q2 q3) with the given residues; only X mod p is needed.
// ---------------------------------------------------------------------------------------------

struct Garner {
    // Montgomery forms of q1^-1 mod q2, q1^-1 mod q3 and q2^-1 mod q3.
    u64 c12, c13, c23;
};
constexpr u64 inverse_mod_prime(u64 a, u64 q) { return powmod_c(a % q, q - 2, q); }
inline constexpr Garner kGarner = {
    mulmod_c(inverse_mod_prime(kPrimes[0].q, kPrimes[1].q), kPrimes[1].one, kPrimes[1].q),
    mulmod_c(inverse_mod_prime(kPrimes[0].q, kPrimes[2].q), kPrimes[2].one, kPrimes[2].q),
    mulmod_c(inverse_mod_prime(kPrimes[1].q, kPrimes[2].q), kPrimes[2].one, kPrimes[2].q)};

// How many primes cover the coefficients of a product whose terms number at most n: the
// coefficients are below n (p - 1)^2, which must stay below the product of the primes.
int primes_needed(u64 p, u64 n) {
    const u128 x = static_cast<u128>(p - 1) * (p - 1);
    if (x <= (kPrimes[0].q - 1) / n) return 1;
    const u128 q12 = static_cast<u128>(kPrimes[0].q) * kPrimes[1].q;
    if (x <= (q12 - 1) / n) return 2;
    return 3;
}

}  // namespace

namespace {

// out[0..count-1] = the first count coefficients of A B mod (x^L - 1) mod p (B = nullptr: A^2),
// for L a power of two and k primes covering the coefficients of that cyclic product.
// Bt, when given, holds B's transforms already (k L words, as transform() leaves them).
bool cyclic_mod_p(const i64* A, size_t lenA, const i64* B, size_t lenB, size_t L, size_t count, int k,
                  i64* out, const Reducer& red, const u64* Bt = nullptr) {
    const StaticTables* fixed = static_tables();
    if (!fixed) return false;
    const size_t dyn_len = L > kStaticLength ? L - kStaticLength : 0;
    arith::OptionalScratch<u64> scratch(static_cast<int64_t>((k + 1) * L + 2 * dyn_len));
    if (!scratch) return false;
    u64* res = scratch.get();  // k L: the cyclic product mod each prime
    u64* tmp = res + k * L;    // L: B's transform
    Twiddle* dyn = reinterpret_cast<Twiddle*>(tmp + L);
    for (int i = 0; i < k; ++i) {
        const Prime& P = kPrimes[i];
        u64* a = res + i * L;
        for (size_t m = kStaticLength; m < L; m *= 2) level_twiddles(dyn + (m - kStaticLength), m, P);
        const Levels tw{fixed->t[i], dyn};
        load(a, L, A, lenA, P.q);
        forward(a, L, tw, P);
        if (Bt) {
            const u64* b = Bt + i * L;
            for (size_t j = 0; j < L; ++j) a[j] = mont(a[j], b[j], P.q, P.qinv);
        } else if (!B) {
            for (size_t j = 0; j < L; ++j) a[j] = mont(a[j], a[j], P.q, P.qinv);
        } else {
            load(tmp, L, B, lenB, P.q);
            forward(tmp, L, tw, P);
            for (size_t j = 0; j < L; ++j) a[j] = mont(a[j], tmp[j], P.q, P.qinv);
        }
        inverse(a, L, tw, P);
        // The values are L c R^-1 (one Montgomery product); f = R^2 / L brings them to c.
        const u64 linv = P.q - (P.q - 1) / L;  // L (q - (q-1)/L) = 1 mod q
        const u64 r3 = reduce_once(mont(P.r2, P.r2, P.q, P.qinv), P.q);
        const u64 f = reduce_once(mont(r3, linv, P.q, P.qinv), P.q);
        for (size_t j = 0; j < count; ++j) a[j] = reduce_once(mont(a[j], f, P.q, P.qinv), P.q);
    }

    // Residues mod p of q1 and q1 q2 (the high word of q1 q2 is reduced first, below p).
    const u64 q1p = red.rem(0, kPrimes[0].q);
    const u128 q12 = static_cast<u128>(kPrimes[0].q) * kPrimes[1].q;
    const u64 q12p = red.rem(red.rem(0, static_cast<u64>(q12 >> 64)), static_cast<u64>(q12));
    const u64 q2 = kPrimes[1].q, q3 = kPrimes[2].q;
    for (size_t j = 0; j < count; ++j) {
        const u64 t1 = res[j];
        u64 value;
        if (k == 1) {
            value = red.rem(0, t1);
        } else {
            // t2 = (r2 - t1) / q1 mod q2; t1 < q1 < 2 q2.
            const u64 t2 = reduce_once(
                mont(res[L + j] - reduce_once(t1, q2) + q2, kGarner.c12, q2, kPrimes[1].qinv), q2);
            // X mod p from t1 + q1 t2 (+ q1 q2 t3) < 2^62 + 2 (p - 1) 2^62 < p 2^63: the high
            // word is below p.
            u128 v = t1 + static_cast<u128>(q1p) * t2;
            if (k == 3) {
                // t3 = ((r3 - t1) / q1 - t2) / q2 mod q3; t1 < 2 q3 and t2 < 2 q3.
                const u64 s = reduce_once(
                    mont(res[2 * L + j] - reduce_once(t1, q3) + q3, kGarner.c13, q3, kPrimes[2].qinv), q3);
                const u64 t3 =
                    reduce_once(mont(s - reduce_once(t2, q3) + q3, kGarner.c23, q3, kPrimes[2].qinv), q3);
                v += static_cast<u128>(q12p) * t3;
            }
            value = red.rem(static_cast<u64>(v >> 64), static_cast<u64>(v));
        }
        out[j] = static_cast<i64>(value);
    }
    return true;
}

}  // namespace

namespace {

// The AVX2 transforms where the processor has them and the lengths are theirs, else the generic.
bool cyclic_best(const i64* A, size_t lenA, const i64* B, size_t lenB, size_t L, size_t count, u64 terms,
                 i64* out, i64 p, const Reducer& red, Kernel kernel) {
    if (kernel == Kernel::Best && L >= ntt_avx2::kMinLength && L <= ntt_avx2::kMaxLength && lenA <= 2 * L &&
        (!B || lenB <= 2 * L) && ntt_avx2::available() &&
        ntt_avx2::cyclic(A, lenA, B, lenB, L, count, terms, out, p, red))
        return true;
    return cyclic_mod_p(A, lenA, B, lenB, L, count, primes_needed(static_cast<u64>(p), terms), out, red);
}

}  // namespace

bool mul(const i64* A, int lenA, const i64* B, int lenB, i64* C, i64 p, const Reducer& red, Kernel kernel) {
    const bool square = B == nullptr;
    if (square) {
        B = A;
        lenB = lenA;
    }
    const size_t N = static_cast<size_t>(lenA) + static_cast<size_t>(lenB) - 1;
    size_t L = 1;
    while (L < N) L *= 2;
    // Between powers of two: for N = L/2 + r with r <= L/4, the cyclic product modulo x^(L/2) - 1
    // gives C[i] + C[i + L/2] for i < r and C[i] above; the top r coefficients C[L/2..N-1] come
    // from the top r coefficients of A and B alone (C[N-1-t] sums A[dA-s] B[dB-u] over s + u = t
    // < r), by one product of at most r by r coefficients. So the cost is one transform of L/2 and
    // a product of size r instead of a transform of L.
    size_t r = 0;
    if (N > 16 && N - L / 2 <= L / 4) {
        L /= 2;
        r = N - L;
    }
    const size_t ra = r < static_cast<size_t>(lenA) ? r : static_cast<size_t>(lenA);
    const size_t rb = r < static_cast<size_t>(lenB) ? r : static_cast<size_t>(lenB);
    const size_t shorter = lenA < lenB ? lenA : lenB;
    // A wrapped coefficient adds at most two terms per term of the shorter factor.
    const u64 terms = 2 * static_cast<u64>(shorter);

    const size_t count = r ? L : N;
    const size_t top_len = r ? ra + rb - 1 : 0;
    arith::OptionalScratch<i64> scratch(static_cast<int64_t>(count + top_len));
    if (!scratch) return false;
    i64* res = scratch.get();
    i64* top = res + count;
    if (r) {
        const i64* At = A + (lenA - ra);
        const i64* Bt = B + (lenB - rb);
        if (square)
            polsqr64s(At, top, static_cast<int>(ra) - 1, p, red);
        else
            polmul64s(At, Bt, top, static_cast<int>(ra) - 1, static_cast<int>(rb) - 1, p, red);
    }
    if (!cyclic_best(A, static_cast<size_t>(lenA), square ? nullptr : B, static_cast<size_t>(lenB), L, count,
                     terms, res, p, red, kernel))
        return false;
    // Everything is read; now C. In the wrapped case C[i] = c[i] - C[i + L] for i < r.
    if (r) {
        for (size_t u = 0; u < r; ++u) C[L + u] = top[ra + rb - 1 - r + u];
        for (size_t j = 0; j < r; ++j) C[j] = arith::sub64s(res[j], C[L + j], p);
        for (size_t j = r; j < L; ++j) C[j] = res[j];
    } else {
        for (size_t j = 0; j < N; ++j) C[j] = res[j];
    }
    return true;
}

int primes_for(i64 p, u64 terms) { return primes_needed(static_cast<u64>(p), terms); }

bool transform(const i64* B, int lenB, size_t L, int k, u64* out) {
    const StaticTables* fixed = static_tables();
    if (!fixed) return false;
    const size_t dyn_len = L > kStaticLength ? L - kStaticLength : 0;
    arith::OptionalScratch<Twiddle> dyn(static_cast<int64_t>(dyn_len));
    if (!dyn) return false;
    for (int i = 0; i < k; ++i) {
        const Prime& P = kPrimes[i];
        for (size_t m = kStaticLength; m < L; m *= 2) level_twiddles(dyn.get() + (m - kStaticLength), m, P);
        load(out + i * L, L, B, static_cast<size_t>(lenB), P.q);
        forward(out + i * L, L, Levels{fixed->t[i], dyn.get()}, P);
    }
    return true;
}

bool cyclic_transformed(const i64* A, int lenA, const u64* Bt, size_t L, int k, size_t count, i64* C,
                        const Reducer& red) {
    return cyclic_mod_p(A, static_cast<size_t>(lenA), nullptr, 0, L, count, k, C, red, Bt);
}

bool cyclic(const i64* A, int lenA, const i64* B, int lenB, size_t L, i64* C, i64 p, const Reducer& red,
            Kernel kernel) {
    // A coefficient of the cyclic product sums, for each term of the shorter factor, at most
    // ceil(longer / L) terms of the longer one.
    const size_t shorter = lenA < lenB ? lenA : lenB, longer = lenA < lenB ? lenB : lenA;
    return cyclic_best(A, static_cast<size_t>(lenA), B, static_cast<size_t>(lenB), L, L,
                       static_cast<u64>(shorter) * ((longer + L - 1) / L), C, p, red, kernel);
}

}  // namespace modp::poly::ntt
