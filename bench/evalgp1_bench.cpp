// Host polynomial evaluation: libevalgp1's eval64s on a POLY of 10^5 terms in four variables,
// beside libgcd8's eval64s (power tables up to given degree bounds) on the same POLY and point,
// after checking that both give the value of a naive evaluation. Reported per term.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hoststub.h"
#include "modp/libevalgp1.h"
#include "support/loader.h"

namespace {

using modp::hoststub::Arena;
using modp::hoststub::imm;
using modp::hoststub::Term;
using modp::hoststub::Word;

constexpr int kTerms = 100000;
constexpr int kVars = 4;
constexpr uint32_t kMaxExp = 30;  // 31^4 > 9 * 10^5 monomials to draw 10^5 distinct ones from

struct Prime {
    const char* label;
    int64_t p;
};
const Prime kPrimes[] = {{"p31", 2147483647}, {"p62", 4611686018427387847}};

// libgcd8's eval64s: f, the variables, their values and degree bounds as LISTs, p.
using Gcd8Eval = int64_t (*)(modp_ref, modp_ref, modp_ref, modp_ref, int64_t);

struct Problem {
    Arena arena;
    Word f = 0, X = 0, A = 0, D = 0;
    int64_t value = 0;  // by naive evaluation

    explicit Problem(int64_t p) {
        uint64_t s = 0x2545F4914F6CDD1DULL;
        auto next = [&s] {
            s ^= s << 13, s ^= s >> 7, s ^= s << 17;
            return s;
        };
        std::vector<Word> vars;
        for (int i = 0; i < kVars; ++i)
            vars.push_back(arena.name(std::string(1, static_cast<char>('a' + i))));
        std::vector<int64_t> alpha(kVars);
        std::vector<Word> as, ds;
        for (auto& a : alpha) {
            a = static_cast<int64_t>(next() % static_cast<uint64_t>(p));
            as.push_back(imm(a));
            ds.push_back(imm(kMaxExp));
        }
        std::set<std::vector<uint32_t>> seen;
        std::vector<Term> terms;
        unsigned __int128 acc = 0;
        while (static_cast<int>(terms.size()) < kTerms) {
            std::vector<uint32_t> e(kVars);
            for (auto& x : e) x = static_cast<uint32_t>(next() % (kMaxExp + 1));
            if (!seen.insert(e).second) continue;
            const int64_t c = static_cast<int64_t>(next() >> 2) - (int64_t{1} << 61);
            unsigned __int128 t = static_cast<uint64_t>(((c % p) + p) % p);
            for (int i = 0; i < kVars; ++i)
                for (uint32_t k = 0; k < e[i]; ++k) t = t * static_cast<uint64_t>(alpha[i]) % p;
            acc = (acc + t) % p;
            terms.push_back({std::move(e), c});
        }
        value = static_cast<int64_t>(acc);
        f = arena.poly(vars, terms).obj;
        X = arena.list(vars);
        A = arena.list(as);
        D = arena.list(ds);
    }
};

// One problem per prime, built on first use.
Problem& problem(int64_t p) {
    static std::map<int64_t, std::unique_ptr<Problem>> made;
    auto& q = made[p];
    if (!q) q = std::make_unique<Problem>(p);
    return *q;
}

void per_term(benchmark::State& st) {
    // Iterations * terms per second, inverted: the time per term.
    st.counters["per_term"] = benchmark::Counter(
        kTerms, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void eval_evalgp1(benchmark::State& st, int64_t p) {
    auto eval = MODP_BENCH_FN("libevalgp1", eval64s);
    Problem& q = problem(p);
    if (eval(q.f, q.X, q.A, p) != q.value) modp::bench::mismatch("libevalgp1 eval64s");
    for (auto _ : st) benchmark::DoNotOptimize(eval(q.f, q.X, q.A, p));
    per_term(st);
}

void eval_gcd8(benchmark::State& st, int64_t p) {
    auto eval = reinterpret_cast<Gcd8Eval>(dlsym(modp::bench::library("libgcd8"), "eval64s"));
    if (!eval) {
        st.SkipWithError("libgcd8 does not export eval64s in this build");
        return;
    }
    Problem& q = problem(p);
    if (eval(q.f, q.X, q.A, q.D, p) != q.value) modp::bench::mismatch("libgcd8 eval64s");
    for (auto _ : st) benchmark::DoNotOptimize(eval(q.f, q.X, q.A, q.D, p));
    per_term(st);
}

int register_all() {
    for (const auto& pr : kPrimes) {
        const std::string suffix = std::string("/") + pr.label + "/" + std::to_string(kTerms);
        const int64_t p = pr.p;
        benchmark::RegisterBenchmark(("eval64s_poly/evalgp1" + suffix).c_str(),
                                     [p](benchmark::State& s) { eval_evalgp1(s, p); });
        benchmark::RegisterBenchmark(("eval64s_poly/gcd8" + suffix).c_str(),
                                     [p](benchmark::State& s) { eval_gcd8(s, p); });
    }
    return 0;
}
const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
