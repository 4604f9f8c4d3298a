// libevalgp1's eval64s beside libgcd8's (which takes degree bounds and evaluates any expression)
// on the same random POLYs and SUMs, both against the naive evaluation of their data.
#include <gtest/gtest.h>

#include "evalGP1/eval_ref.h"
#include "modp/libevalgp1.h"
#include "support/loader.h"

namespace modp::test {
namespace {

using hoststub::imm;

// libgcd8's eval64s: f, X, A and the degree bounds D as LISTs, p. Its header declares another
// eval64s than libevalgp1's, so the type is spelled out here.
using Gcd8Eval = int64_t (*)(modp_ref f, modp_ref X, modp_ref A, modp_ref D, int64_t p);

TEST(EvalGP1AgainstGcd8, SameValuesOnPolysAndSums) {
    auto ours = MODP_FN(Library::get("libevalgp1"), eval64s);
    auto theirs = Library::get("libgcd8").fn<Gcd8Eval>("eval64s");
    const int64_t primes[] = {kP2, kP7, kP31, kP31b, kP62, kP63};
    Rng rng(0x9cd8);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int it = 0; it < iterations(200); ++it) {
        const int64_t p = primes[rng.below(std::size(primes))];
        const int n = 1 + static_cast<int>(rng.below(rng.below(4) == 0 ? 60 : 6));
        Arena a;
        auto f = random_poly(a, rng, n, static_cast<int>(rng.below(40)), 10, 0);
        const bool as_sum = rng.next() & 1;
        auto obj = as_sum ? a.sum(f.vars, f.terms) : a.poly(f.vars, f.terms);
        ASSERT_TRUE(obj.ok()) << obj.error;
        std::vector<int64_t> values(n);
        std::vector<Word> xs, as, ds;
        for (size_t i : random_order(rng, n)) {
            values[i] = random_immediate(rng, p);
            uint32_t d = 0;
            for (const Term& t : f.terms) d = std::max(d, t.exps[i]);
            xs.push_back(f.vars[i]), as.push_back(imm(values[i])), ds.push_back(imm(d));
        }
        const Word X = a.list(xs), A = a.list(as), D = a.list(ds);
        const int64_t want = ref_eval_signed(f.terms, values, p);
        ASSERT_EQ(ours(obj.obj, X, A, p), want) << (as_sum ? "SUM" : "POLY") << " p=" << p << " n=" << n;
        ASSERT_EQ(theirs(obj.obj, X, A, D, p), want) << (as_sum ? "SUM" : "POLY") << " p=" << p << " n=" << n;
    }
}

}  // namespace
}  // namespace modp::test
