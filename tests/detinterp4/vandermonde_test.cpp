// Vandermonde determinants: elimination on the matrix and the closed form over host LISTs and
// ARRAYs, against the product of the node differences, and the sign that relates the two.
#include <gtest/gtest.h>

#include <vector>

#include "hoststub.h"
#include "modp/libdetinterp4.h"
#include "support/capture.h"
#include "support/loader.h"
#include "support/ref.h"
#include "support/rng.h"

namespace modp::test {
namespace {

using hoststub::Arena;
using hoststub::imm;
using hoststub::Word;

const Library& lib() { return Library::get("libdetinterp4"); }

// prod_{r<s} (z_s - z_r) mod p, the determinant of the matrix with rows (1, z_r, z_r^2, ...).
int64_t ref_vandermonde(const std::vector<int64_t>& z, int64_t p) {
    u128 d = 1 % p;
    for (size_t r = 0; r < z.size(); ++r)
        for (size_t s = r + 1; s < z.size(); ++s)
            d = d * static_cast<uint64_t>(ref_submod(z[s], z[r], p)) % p;
    return static_cast<int64_t>(d);
}

int64_t ref_residue(int64_t v, int64_t p) {
    i128 r = static_cast<i128>(v) % p;
    return static_cast<int64_t>(r < 0 ? r + p : r);
}

// The closed form reverses every difference: n(n-1)/2 sign changes.
int64_t closed_form_sign(int n, int64_t det, int64_t p) {
    const int64_t pairs = static_cast<int64_t>(n) * (n - 1) / 2;
    return pairs % 2 == 0 || det == 0 ? det : p - det;
}

// The node set of the routines ending in 2: v_0 ... v_(m-1), v_(n+m) ... v_(2n-1), m = n/2.
std::vector<int64_t> split_nodes(const std::vector<int64_t>& v, int n) {
    std::vector<int64_t> z(v.begin(), v.begin() + n / 2);
    z.insert(z.end(), v.begin() + n + n / 2, v.begin() + 2 * n);
    return z;
}

TEST(Vandermonde, BothWaysAgainstTheProductOfDifferences) {
    auto vm1 = MODP_FN(lib(), VandermondeMatrix1);
    auto vm2 = MODP_FN(lib(), VandermondeMatrix2);
    auto bb1 = MODP_FN(lib(), bbVandermondeMatrixCheat1);
    auto bb2 = MODP_FN(lib(), bbVandermondeMatrixCheat2);
    const int64_t primes[] = {kP7, 101, kP31, kP31b, kP62, kP63};
    Rng rng(0x7a4d);
    SCOPED_TRACE(seed_note(rng.seed()));
    int zero = 0;
    for (int it = 0; it < iterations(200); ++it) {
        const int64_t p = primes[rng.below(std::size(primes))];
        const int n =
            rng.below(8) == 0 ? 20 + static_cast<int>(rng.below(20)) : static_cast<int>(rng.below(10));
        // 2n signed immediates, with repeated residues now and then (the same value, or for the
        // smaller primes the value plus p, still an immediate).
        std::vector<int64_t> raw(2 * n), v(2 * n);
        for (int k = 0; k < 2 * n; ++k) {
            raw[k] = rng.below(10) == 0 && k > 0
                         ? raw[rng.below(k)] + (p < (int64_t{1} << 60) && rng.below(2) ? p : 0)
                         : static_cast<int64_t>(rng.next() >> 2) - (int64_t{1} << 61);
            v[k] = ref_residue(raw[k], p);
        }
        std::vector<Word> elems;
        for (int64_t x : raw) elems.push_back(imm(x));
        Arena a;
        const Word list = a.list(elems), array = a.array(v);
        const std::vector<int64_t> z(v.begin(), v.begin() + n), zs = split_nodes(v, n);
        const int64_t det1 = ref_vandermonde(z, p), det2 = ref_vandermonde(zs, p);
        zero += det1 == 0;

        std::vector<int64_t> M(static_cast<size_t>(n) * n + 1);
        int64_t got = 0;
        EXPECT_EQ(capture_stdout([&] { got = vm1(M.data(), n, z.data(), p); }), "hi\n");
        ASSERT_EQ(got, det1) << "p=" << p << " n=" << n;
        ASSERT_EQ(vm2(M.data(), n, v.data(), p), det2) << "p=" << p << " n=" << n;
        ASSERT_EQ(bb1(list, n, p), closed_form_sign(n, det1, p)) << "LIST p=" << p << " n=" << n;
        ASSERT_EQ(bb1(array, n, p), closed_form_sign(n, det1, p)) << "ARRAY p=" << p << " n=" << n;
        ASSERT_EQ(bb2(list, n, p), closed_form_sign(n, det2, p)) << "LIST p=" << p << " n=" << n;
        ASSERT_EQ(bb2(array, n, p), closed_form_sign(n, det2, p)) << "ARRAY p=" << p << " n=" << n;
    }
    EXPECT_GT(zero, 0);  // repeated nodes occurred and gave 0
}

TEST(Vandermonde, SmallCases) {
    auto vm1 = MODP_FN(lib(), VandermondeMatrix1);
    auto vm2 = MODP_FN(lib(), VandermondeMatrix2);
    auto bb1 = MODP_FN(lib(), bbVandermondeMatrixCheat1);
    auto bb2 = MODP_FN(lib(), bbVandermondeMatrixCheat2);
    Arena a;
    int64_t M[16];
    const int64_t z123[3] = {1, 2, 3};
    int64_t got = 0;
    EXPECT_EQ(capture_stdout([&] { got = vm1(M, 3, z123, 7); }), "hi\n");
    EXPECT_EQ(got, 2);
    EXPECT_EQ(bb1(a.list({imm(1), imm(2), imm(3)}), 3, 7), 5);
    // Four nodes: the two ways agree.
    const int64_t z4[4] = {3, 9, 10, 50};
    capture_stdout([&] { got = vm1(M, 4, z4, 101); });
    EXPECT_EQ(bb1(a.array({3, 9, 10, 50}), 4, 101), got);
    // -1, 0, 2 are the nodes p - 1, 0, 2: (-1 - 0)(-1 - 2)(0 - 2) = -6.
    EXPECT_EQ(bb1(a.list({imm(-1), imm(0), imm(2)}), 3, 101), 95);
    // n = 3 on six values reads positions 0, 4 and 5 only; the others are not even immediates.
    // (4 - 6)(4 - 13)(6 - 13) = -126 = 76 mod 101, and the matrix way gives its negative.
    const Word x = a.name("x");
    EXPECT_EQ(bb2(a.list({imm(4), x, x, x, imm(6), imm(13)}), 3, 101), 76);
    const int64_t v6[6] = {4, 0, 0, 0, 6, 13};
    EXPECT_EQ(vm2(M, 3, v6, 101), 25);
    // One node, and none.
    const int64_t z1 = 5;
    EXPECT_EQ(capture_stdout([&] { got = vm1(M, 1, &z1, 7); }), "hi\n");
    EXPECT_EQ(got, 1);
    EXPECT_EQ(capture_stdout([&] { got = vm1(M, 0, &z1, 7); }), "hi\n");
    EXPECT_EQ(got, 1);
    EXPECT_EQ(vm2(M, 1, v6, 7), 1);
    EXPECT_EQ(bb1(a.list({imm(5)}), 1, 7), 1);
    EXPECT_EQ(bb2(a.array({5, 6}), 1, 7), 1);
    EXPECT_EQ(bb1(a.list({}), 0, 7), 1);
}

TEST(Vandermonde, TestPrintsTheWordsBehindWordOne) {
    auto print = MODP_FN(lib(), test);
    Arena a;
    // A LIST's word 1 is its SEQ: the header's low half (the length, 4) and then the raw element
    // words, an immediate v being 2v + 1, cut to their low 32 bits.
    EXPECT_EQ(capture_stdout([&] {
                  print(a.list({imm(1), imm(-2), imm(0x40000000)}), 4);
              }),
              "A0 = 4\nA1 = 3\nA2 = -3\nA3 = -2147483647\n");
    EXPECT_EQ(capture_stdout([&] {
                  print(a.array({7, -1, int64_t{1} << 32 | 9}), 3);
              }),
              "A0 = 7\nA1 = -1\nA2 = 9\n");
    EXPECT_EQ(capture_stdout([&] { print(a.array({7}), 0); }), "");
}

TEST(VandermondeDeathTest, TestRefusesOtherObjects) {
    auto print = MODP_FN(lib(), test);
    Arena a;
    const Word others[] = {a.name("x"), a.seq({imm(1)}), a.sum("x+1").obj, imm(5)};
    for (Word x : others) MODP_EXPECT_STOP(print(x, 1), "^x must be a list or array\n$");
}

}  // namespace
}  // namespace modp::test
