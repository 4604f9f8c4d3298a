// Symmetric Toeplitz matrices and their determinants: the matrix, elimination on it, and the
// O(n^2) recurrence with its fall-back, against the tests' own determinants.
#include <gtest/gtest.h>

#include "detinterp4/det_lib.h"
#include "detinterp4/det_ref.h"
#include "support/capture.h"

namespace modp::test {
namespace {

constexpr int64_t kCanary = -12345;

std::vector<int64_t> random_sequence(Rng& rng, int n, int64_t p) {
    std::vector<int64_t> t(n);
    for (auto& e : t) e = rng.residue(p);
    return t;
}

TEST(FillToeplitz, WritesEveryEntryFromTheSequence) {
    auto fill = MODP_FN(detlib(), filltoeplitz);
    Rng rng(611);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int n = 1; n <= 9; ++n) {
        auto t = random_sequence(rng, n, kP63);
        std::vector<int64_t> T(n * n + 2, kCanary);
        fill(T.data() + 1, t.data(), n);
        EXPECT_EQ(std::vector<int64_t>(T.begin() + 1, T.end() - 1), ref_toeplitz(t, n)) << "n=" << n;
        EXPECT_EQ(T.front(), kCanary);
        EXPECT_EQ(T.back(), kCanary);
    }
}

TEST(FillToeplitz, NonPositiveOrderWritesNothing) {
    auto fill = MODP_FN(detlib(), filltoeplitz);
    auto tdet = MODP_FN(detlib(), tdet64s);
    const int64_t t[1] = {4};
    for (int n : {0, -1, -7}) {
        int64_t T[3] = {kCanary, kCanary, kCanary};
        fill(T + 1, t, n);
        EXPECT_EQ(T[0], kCanary);
        EXPECT_EQ(T[1], kCanary);
        EXPECT_EQ(T[2], kCanary);
        // The empty determinant.
        EXPECT_EQ(tdet(t, n, kP7, T + 1), 1) << "n=" << n;
        EXPECT_EQ(T[0], kCanary);
        EXPECT_EQ(T[1], kCanary);
    }
}

// detBareissSymmetric(t, n - 1) against tdet64s(t, n) and an independent determinant, on random
// sequences. With p = 7 many sequences have a vanishing leading principal minor, the case the
// recurrence hands to elimination; sparse sequences (t_0 = 0 often) add more of them.
TEST(DetBareissSymmetric, EqualsEliminationOnRandomSequences) {
    auto bareiss = MODP_FN(detlib(), detBareissSymmetric);
    auto tdet = MODP_FN(detlib(), tdet64s);
    Rng rng(612);
    SCOPED_TRACE(seed_note(rng.seed()));
    struct Run {
        int64_t p;
        int max_n, count;
    };
    const Run runs[] = {{kP7, 9, iterations(1500)},
                        {kP3, 8, iterations(300)},
                        {kP31, 40, iterations(150)},
                        {kP62, 40, iterations(150)},
                        {kP63, 40, iterations(150)}};
    for (const auto& run : runs) {
        int fallbacks = 0, fast = 0;
        for (int it = 0; it < run.count; ++it) {
            const int64_t p = run.p;
            const int n = 1 + static_cast<int>(rng.below(run.max_n));
            auto t = random_sequence(rng, n, p);
            if (it % 5 == 0)
                for (auto& e : t) e = rng.below(2) ? 0 : e;
            const auto kept = t;
            const Matrix T = ref_toeplitz(t, n);
            const int64_t want = ref_det(T, n, p);
            std::vector<int64_t> W(n * n);
            ASSERT_EQ(tdet(t.data(), n, p, W.data()), want) << "tdet64s n=" << n << " p=" << p;
            ASSERT_EQ(bareiss(t.data(), n - 1, p), want) << "n=" << n << " p=" << p;
            ASSERT_EQ(t, kept);
            (ref_some_leading_minor_vanishes(T, n, p) ? fallbacks : fast)++;
        }
        SCOPED_TRACE("p=" + std::to_string(run.p));
        EXPECT_GT(fast, run.count / 10);
        if (run.p <= kP7) {
            EXPECT_GT(fallbacks, run.count / 10);
        }
    }
}

TEST(DetBareissSymmetric, SmallOrders) {
    auto bareiss = MODP_FN(detlib(), detBareissSymmetric);
    auto tdet = MODP_FN(detlib(), tdet64s);
    const int64_t p = kP63;
    struct Case {
        const char* what;
        std::vector<int64_t> t;
        int a;
        int64_t p, want;
    };
    const Case cases[] = {
        {"order 1", {5}, 0, kP7, 5},
        {"order 1, t_0 = 0", {0}, 0, kP7, 0},
        {"order 1, large p", {p - 1, 3}, 0, p, p - 1},
        // No sequence at all: nothing is read.
        {"empty", {}, -1, kP7, 1},
        {"negative order", {}, -6, kP63, 1},
        {"order 2: t_0^2 - t_1^2", {3, 5}, 1, kP7, ref_submod(9, 25 % 7, 7)},
        {"order 2, large p", {p - 1, 2}, 1, p, p - 3},
        {"t_0 = 0, order 2", {0, 4}, 1, kP7, ref_submod(0, 16 % 7, 7)},
        {"(0 1 0 / 1 0 1 / 0 1 0)", {0, 1, 0}, 2, kP7, 0},
        {"(1 1 1 / 1 1 1 / 1 1 1): second minor 0", {1, 1, 1}, 2, kP7, 0},
        {"(1 1 2 / 1 1 1 / 2 1 1): second minor 0, det -1", {1, 1, 2}, 2, kP7, 6},
        // -(-1)(-1 - 5)^2: the recurrence meets the vanishing second minor at the large prime.
        {"(-1 -1 5 / -1 -1 -1 / 5 -1 -1): second minor 0", {p - 1, p - 1, 5}, 2, p, 36},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bareiss(c.t.data(), c.a, c.p), c.want) << c.what;
        if (c.a >= 0) {
            std::vector<int64_t> W((c.a + 1) * (c.a + 1));
            EXPECT_EQ(tdet(c.t.data(), c.a + 1, c.p, W.data()), c.want) << "tdet64s: " << c.what;
        }
    }
}

TEST(DetBareissSymmetricDeathTest, FallBackWithoutMemoryStopsLikeArray) {
    auto bareiss = MODP_FN(detlib(), detBareissSymmetric);
    // t_0 = 0 goes straight to elimination, whose matrix of 2^60 words cannot be allocated.
    const int64_t t[1] = {0};
    MODP_EXPECT_STOP(bareiss(t, (1 << 30) - 1, kP7), "out of memory\n$");
}

}  // namespace
}  // namespace modp::test
