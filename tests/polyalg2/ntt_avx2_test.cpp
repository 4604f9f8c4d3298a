// The AVX2 transforms against the generic ones, word for word, on this machine's processor: every
// length the AVX2 kernel takes, square and product, folded operands, every number of primes of
// both kernels (primes from 7 to 2^63 - 25), coefficients p - 1.
#include "polyalg2/ntt_avx2.h"

#include <gtest/gtest.h>

#include "polyalg2/ntt.h"
#include "support/ref_poly.h"

namespace modp::test {
namespace {

namespace ntt = modp::poly::ntt;

TEST(TransformKernels, Avx2MatchesGeneric) {
    if (!modp::poly::ntt_avx2::available()) GTEST_SKIP() << "no AVX2 on this processor";
    Rng rng(1601);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP7, kP31, kP31b, kP50, kP62, kP63}) {
        const modp::arith::Reducer red(static_cast<uint64_t>(p));
        for (size_t L = modp::poly::ntt_avx2::kMinLength; L <= modp::poly::ntt_avx2::kMaxLength; L *= 2) {
            const Coeffs kind = L % 3 == 1 ? Coeffs::AllPMinus1 : Coeffs::Random;
            // Lengths that fill, fold and leave the cyclic product short of L.
            const int la = static_cast<int>(L / 2 + rng.below(L)), lb = static_cast<int>(1 + rng.below(L));
            const Poly A = random_poly(rng, la - 1, p, kind), B = random_poly(rng, lb - 1, p, kind);
            Poly best(L), generic(L);
            ASSERT_TRUE(ntt::cyclic(A.data(), la, B.data(), lb, L, best.data(), p, red, ntt::Kernel::Best));
            ASSERT_TRUE(
                ntt::cyclic(A.data(), la, B.data(), lb, L, generic.data(), p, red, ntt::Kernel::Generic));
            ASSERT_EQ(best, generic) << "cyclic, p=" << p << " L=" << L;
            // Whole products and squares of lengths up to the kernel's largest transform.
            const int n = static_cast<int>(L / 2 + rng.below(L / 4));
            const Poly C = random_poly(rng, n - 1, p, kind), D = random_poly(rng, n - 2, p, kind);
            Poly pb(2 * n), pg(2 * n);
            ASSERT_TRUE(ntt::mul(C.data(), n, D.data(), n - 1, pb.data(), p, red, ntt::Kernel::Best));
            ASSERT_TRUE(ntt::mul(C.data(), n, D.data(), n - 1, pg.data(), p, red, ntt::Kernel::Generic));
            ASSERT_EQ(pb, pg) << "product, p=" << p << " n=" << n;
            ASSERT_TRUE(ntt::mul(C.data(), n, nullptr, 0, pb.data(), p, red, ntt::Kernel::Best));
            ASSERT_TRUE(ntt::mul(C.data(), n, nullptr, 0, pg.data(), p, red, ntt::Kernel::Generic));
            ASSERT_EQ(pb, pg) << "square, p=" << p << " n=" << n;
        }
    }
}

// A short product checked against the schoolbook one, so that agreeing kernels are also right.
TEST(TransformKernels, BothMatchTheSchoolbookProduct) {
    Rng rng(1602);
    for (int64_t p : {kP31, kP63}) {
        const modp::arith::Reducer red(static_cast<uint64_t>(p));
        const Poly A = random_poly(rng, 300, p), B = random_poly(rng, 200, p);
        const Poly want = ref_mul(A, B, p);
        for (ntt::Kernel k : {ntt::Kernel::Best, ntt::Kernel::Generic}) {
            Poly C(A.size() + B.size() - 1);
            ASSERT_TRUE(ntt::mul(A.data(), deg(A) + 1, B.data(), deg(B) + 1, C.data(), p, red, k));
            ASSERT_EQ(C, want) << "p=" << p;
        }
    }
}

// A matrix times a pair, modulo x^L - 1: each result against the schoolbook products, folded and
// summed, with zero entries and operands among the cases, lengths up to 2L, and outputs placed
// over the inputs.
TEST(TransformKernels, MatrixTimesPairMatchesFoldedSchoolbookProducts) {
    namespace avx2 = modp::poly::ntt_avx2;
    if (!avx2::available()) GTEST_SKIP() << "no AVX2 on this processor";
    Rng rng(1603);
    SCOPED_TRACE(seed_note(rng.seed()));
    auto fold = [](const Poly& a, size_t L, int64_t p) {
        Poly r(L, 0);
        for (size_t i = 0; i < a.size(); ++i) r[i % L] = ref_addmod(r[i % L], a[i], p);
        return r;
    };
    int round = 0;
    for (int64_t p : {kP7, kP31, kP31b, kP62, kP63})
        for (size_t L : {size_t{16}, size_t{64}, size_t{256}, size_t{1024}}) {
            const Coeffs kind = round++ % 3 == 2 ? Coeffs::AllPMinus1 : Coeffs::Random;
            // Lengths 0 (a zero polynomial) to 2L.
            auto len = [&] { return rng.below(8) == 0 ? size_t{0} : 1 + rng.below(2 * L); };
            auto poly = [&](size_t n) {
                return n ? random_poly(rng, static_cast<int>(n) - 1, p, kind) : Poly{};
            };
            const Poly X = poly(len()), Y = poly(len());
            Poly M[2][2];
            for (auto& row : M)
                for (auto& e : row) e = poly(len());
            avx2::Operand m[2][2];
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) m[i][j] = {M[i][j].data(), M[i][j].size()};
            const size_t count = 1 + rng.below(L);
            // The outputs over X and Y when they are long enough, else in arrays of their own.
            Poly x = X, y = Y, o0(L), o1(L);
            int64_t* out0 = x.size() >= count ? x.data() : o0.data();
            int64_t* out1 = y.size() >= count ? y.data() : o1.data();
            const modp::arith::Reducer red(static_cast<uint64_t>(p));
            ASSERT_TRUE(avx2::cyclic_matrix({x.data(), x.size()}, {y.data(), y.size()}, m, L, count, 8 * L,
                                            out0, out1, p, red));
            for (int i = 0; i < 2; ++i) {
                const Poly want = fold(ref_add(ref_mul(M[i][0], X, p), ref_mul(M[i][1], Y, p), p), L, p);
                const int64_t* got = i == 0 ? out0 : out1;
                ASSERT_EQ(Poly(got, got + count), Poly(want.begin(), want.begin() + count))
                    << "row " << i << ", p=" << p << " L=" << L;
            }
        }
}

}  // namespace
}  // namespace modp::test
