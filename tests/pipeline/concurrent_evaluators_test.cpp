// The evaluators a host runs on several threads at once during a sparse-interpolation run: each
// thread with its own LIST of point values and its own output arrays, all reading the same host
// polynomial. libgcd8's eval64s, libevalgp1's eval64s and libgcd8's support discovery with its
// evaluation sequences (getsupport64s / getSUMsupport64s, evaladd64s, evalnext64s), each on four
// threads, every value compared with the naive evaluation of the polynomial's data.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "gcd8/random_poly.h"
#include "modp/detail/gcd8_sequence.h"
#include "modp/detail/gcd8_sumsupport.h"
#include "modp/detail/gcd8_support.h"
#include "modp/libevalgp1.h"
#include "support/loader.h"

namespace modp::test {
namespace {

using hoststub::imm;

// libgcd8's eval64s; its header declares another eval64s than libevalgp1's.
using Gcd8Eval = int64_t (*)(modp_ref f, modp_ref X, modp_ref A, modp_ref D, int64_t p);

constexpr int kThreads = 4;
constexpr int kPointsPerThread = 6;

struct Problem {
    NamedVars nv{4};
    std::vector<Term> terms;
    Word poly = 0, sum = 0, X = 0, D = 0;
    Word X_but_first = 0;  // the variables other than the main one, for the SUM support
    int64_t p = kP63;
    std::vector<uint32_t> degs;
};

void make_problem(Problem& pb, Rng& rng, int64_t p) {
    pb.p = p;
    pb.terms = random_terms(rng, 4, 60, 9, /*immediate_only=*/true);
    auto b = pb.nv.a.poly(pb.nv.vars, pb.terms);
    auto s = pb.nv.a.sum(pb.nv.vars, pb.terms);
    ASSERT_TRUE(b.ok() && s.ok());
    pb.poly = b.obj;
    pb.sum = s.obj;
    pb.X = pb.nv.a.list(pb.nv.vars);
    pb.X_but_first = pb.nv.a.list({pb.nv.vars[1], pb.nv.vars[2], pb.nv.vars[3]});
    pb.degs.assign(4, 0);
    for (const Term& t : pb.terms)
        for (int i = 0; i < 4; ++i) pb.degs[i] = std::max(pb.degs[i], t.exps[i]);
    std::vector<Word> d;
    for (uint32_t e : pb.degs) d.push_back(imm(e));
    pb.D = pb.nv.a.list(d);
}

// Runs value(thread, point index) for every point of every thread, all threads at once, and
// counts the values that differ from the reference.
template <class F>
int mismatches_on_threads(const std::vector<std::vector<int64_t>>& points, const std::vector<int64_t>& want,
                          F value) {
    std::atomic<int> wrong{0};
    std::atomic<int> ready{0};
    std::vector<std::thread> pool;
    for (int j = 0; j < kThreads; ++j)
        pool.emplace_back([&, j] {
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield();  // start together
            for (int rep = 0; rep < 20; ++rep)
                for (int k = 0; k < kPointsPerThread; ++k) {
                    const size_t at = static_cast<size_t>(j * kPointsPerThread + k);
                    if (value(j, points[at]) != want[at]) ++wrong;
                }
        });
    for (auto& t : pool) t.join();
    return wrong.load();
}

class ConcurrentEvaluators : public ::testing::TestWithParam<int64_t> {};

INSTANTIATE_TEST_SUITE_P(Primes, ConcurrentEvaluators, ::testing::Values(kP31, kP63),
                         [](const auto& info) { return info.param == kP31 ? "p31" : "p63"; });

TEST_P(ConcurrentEvaluators, EveryEvaluatorOnFourThreadsAtOnce) {
    const int64_t p = GetParam();
    Rng rng(0xc0cc77u + static_cast<uint64_t>(p % 1000));
    SCOPED_TRACE(seed_note(rng.seed()));
    Problem pb;
    make_problem(pb, rng, p);
    std::vector<std::vector<int64_t>> points;
    std::vector<int64_t> want;
    for (int k = 0; k < kThreads * kPointsPerThread; ++k) {
        points.push_back(random_point(rng, 4, p, /*immediate=*/true));
        want.push_back(ref_eval(pb.terms, points.back(), static_cast<uint64_t>(p)));
    }
    // One LIST of point values per thread, made before the threads start (the arena is not
    // shared by threads); each thread rewrites only its own.
    std::vector<Word> lists;
    for (int j = 0; j < kThreads; ++j) lists.push_back(pb.nv.a.list({imm(0), imm(0), imm(0), imm(0)}));
    auto fill = [&](Word list, const std::vector<int64_t>& x, size_t from) {
        Word* seq = const_cast<Word*>(hoststub::words(hoststub::words(list)[1]));
        for (size_t i = from; i < x.size(); ++i) seq[1 + i - from] = imm(x[i]);
    };

    auto gcd8 = Library::get("libgcd8").fn<Gcd8Eval>("eval64s");
    EXPECT_EQ(0, mismatches_on_threads(points, want,
                                       [&](int j, const std::vector<int64_t>& x) {
                                           fill(lists[j], x, 0);
                                           return gcd8(pb.poly, pb.X, lists[j], pb.D, p);
                                       }))
        << "libgcd8 eval64s";

    auto evalgp1 = MODP_FN(Library::get("libevalgp1"), eval64s);
    for (Word f : {pb.poly, pb.sum})
        EXPECT_EQ(0, mismatches_on_threads(points, want,
                                           [&](int j, const std::vector<int64_t>& x) {
                                               fill(lists[j], x, 0);
                                               return evalgp1(f, pb.X, lists[j], p);
                                           }))
            << "libevalgp1 eval64s";

    // The support at x, moved to the first power and summed into the image in the first
    // variable, which is then evaluated at x[0].
    auto support = MODP_FN(Library::get("libgcd8"), getsupport64s);
    auto sum_support = MODP_FN(Library::get("libgcd8"), getSUMsupport64s);
    auto add = MODP_FN(Library::get("libgcd8"), evaladd64s);
    auto next = MODP_FN(Library::get("libgcd8"), evalnext64s);
    const int t = static_cast<int>(pb.terms.size()), dx = static_cast<int>(pb.degs[0]);
    std::vector<Word> others;
    for (int j = 0; j < kThreads; ++j) others.push_back(pb.nv.a.list({imm(0), imm(0), imm(0)}));
    for (bool as_sum : {false, true})
        EXPECT_EQ(
            0, mismatches_on_threads(
                   points, want,
                   [&](int j, const std::vector<int64_t>& x) {
                       std::vector<int> cnt(dx + 1);
                       std::vector<int64_t> C(t), M(t), image(dx + 1);
                       if (as_sum) {
                           fill(others[j], x, 1);
                           if (sum_support(pb.sum, pb.X_but_first, others[j], pb.nv.vars[0], dx, cnt.data(),
                                           C.data(), M.data(), p) != 1)
                               return int64_t{-1};
                       } else {
                           support(pb.poly, t, x.data(), 4, 1, dx, cnt.data(), C.data(), M.data(), p);
                           for (auto& c : C)
                               c = c % p < 0 ? c % p + p : c % p;  // the coefficients as they stand
                       }
                       next(C.data(), M.data(), t, p);
                       const int d = add(C.data(), t, cnt.data(), dx, image.data(), p);
                       uint64_t v = 0;
                       for (int e = d; e >= 0; --e)
                           v = static_cast<uint64_t>((u128(v) * static_cast<uint64_t>(x[0]) + image[e]) % p);
                       return static_cast<int64_t>(v);
                   }))
            << (as_sum ? "getSUMsupport64s" : "getsupport64s");
}

}  // namespace
}  // namespace modp::test
