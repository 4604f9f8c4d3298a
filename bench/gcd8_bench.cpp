// libgcd8's host-expression evaluation on POLYs built by the host stand-in: evaluation through
// the value list (evalLIST64s -> evalPOLY64s, powers by square-and-multiply) and through power
// tables (eval64s), beside FLINT's nmod_mpoly evaluation of the same polynomial; one step of an
// evaluation sequence (evalnext64s + evaladd64s) over the POLY's support; and support discovery
// (getsupport64s). Counters: ns_per_term (ns_per_entry for the sequence step), as seconds per item.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "hoststub.h"
#include "modp/libgcd8.h"
#include "support/loader.h"

#ifdef MODP_HAVE_FLINT
#include <flint/nmod_mpoly.h>
#endif

namespace {

using namespace modp::hoststub;

const char* kLib = "libgcd8";

struct Prime {
    const char* label;
    int64_t p;
};
const Prime kPrimes[] = {{"p31", 2147483647}, {"p62", 4611686018427387847}};

// The state is stepped in place through the reference, so the order of the draws in make_problem
// fixes the polynomial. A nonzero state never turns to zero, while a zero one would stay there.
uint64_t xorshift(uint64_t& s) {
    s ^= s << 13, s ^= s >> 7, s ^= s << 17;
    return s;
}

// A POLY of t distinct terms in n variables, exponents below max_exp + 1, immediate coefficients
// below 2^40 in magnitude; the point and the degree bounds for it.
struct Problem {
    // The Words below are built by this arena, so it is kept in the same object as they are.
    Arena arena;
    std::vector<Word> vars;
    std::vector<Term> terms;
    Word poly = 0, X = 0, A = 0, D = 0;
    std::vector<int64_t> point;
    std::vector<int> degs;
    int64_t p = 0;
};

// The seed depends on n and t but not on p, so both primes get the same exponents and
// coefficients. The point is drawn last, under a bound that does depend on p.
std::unique_ptr<Problem> make_problem(int n, int t, int64_t p) {
    auto pr = std::make_unique<Problem>();
    pr->p = p;
    // The exponent box must hold at least t distinct vectors, or the loop below would not end:
    // 61^3 = 226981 for n = 3 and 10^6 for n = 6, against a t of at most 100000.
    const uint32_t max_exp = n <= 3 ? 60 : 9;
    uint64_t s = 88172645463325252ULL + n * 1000003ULL + t;
    for (int k = 0; k < n; ++k) pr->vars.push_back(pr->arena.name(std::string(1, char('a' + k))));
    std::set<std::vector<uint32_t>> seen;
    pr->degs.assign(n, 0);
    while (static_cast<int>(pr->terms.size()) < t) {
        std::vector<uint32_t> e(n);
        for (auto& x : e) x = static_cast<uint32_t>(xorshift(s) % (max_exp + 1));
        // A repeated exponent vector is dropped and drawn again, so t counts distinct monomials.
        if (!seen.insert(e).second) continue;
        // Keeps the largest exponent really drawn, which may be below max_exp; degs[0] later sizes
        // the count arrays for the support.
        for (int k = 0; k < n; ++k) pr->degs[k] = std::max<int>(pr->degs[k], e[k]);
        // The remainder lies in [0, 2^41) and is moved down by 2^40 to mix the signs: 2^40 + 5
        // gives 5, and 5 gives 5 - 2^40.
        int64_t c = static_cast<int64_t>(xorshift(s) % (uint64_t{1} << 41)) - (int64_t{1} << 40);
        pr->terms.push_back({e, BigInt(c)});
    }
    Built b = pr->arena.poly(pr->vars, pr->terms);
    if (!b.ok()) modp::bench::mismatch("building the POLY: " + b.error);
    pr->poly = b.obj;
    std::vector<Word> a, d;
    for (int k = 0; k < n; ++k) {
        // The bound is also held to kImmMax because the same coordinate is stored twice, as a
        // plain int64_t in point and as an immediate in the list A. The two copies must agree,
        // since evalLIST64s reads one and eval64s the other.
        pr->point.push_back(static_cast<int64_t>(xorshift(s) % static_cast<uint64_t>(std::min(p, kImmMax))));
        a.push_back(imm(pr->point.back()));
        d.push_back(imm(pr->degs[k]));
    }
    pr->X = pr->arena.list(pr->vars);
    pr->A = pr->arena.list(a);
    pr->D = pr->arena.list(d);
    return pr;
}

// Seconds per item, shown with an SI prefix (17.3n = 17.3 ns).
void per(benchmark::State& st, const char* name, int64_t count) {
    // The rate is count * iterations / time, and kInvert turns it over. With 10000 terms, 1000
    // iterations and 0.2 s this gives 0.2 / 10^7 = 20 ns.
    st.counters[name] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(st.iterations()),
                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void evallist(benchmark::State& st, const Problem* pr) {
    auto f = MODP_BENCH_FN(kLib, evalLIST64s);
    // Building a list changes the arena, hence the const_cast on a Problem that is otherwise read
    // as const. It is done before the loop, so it is not timed.
    Word L = const_cast<Arena&>(pr->arena).list({pr->poly});
    int64_t out = 0;
    for (auto _ : st) {
        f(L, pr->X, pr->point.data(), &out, pr->p);
        benchmark::DoNotOptimize(out);
    }
    per(st, "ns_per_term", static_cast<int64_t>(pr->terms.size()));
}

void eval_tables(benchmark::State& st, const Problem* pr) {
    auto f = MODP_BENCH_FN(kLib, eval64s);
    auto g = MODP_BENCH_FN(kLib, evalLIST64s);
    int64_t check = 0;
    // The two entry points take the point and the bounds in different forms, so agreeing on one
    // value also checks that X, A and D match the raw point.
    g(const_cast<Arena&>(pr->arena).list({pr->poly}), pr->X, pr->point.data(), &check, pr->p);
    if (f(pr->poly, pr->X, pr->A, pr->D, pr->p) != check) modp::bench::mismatch("eval64s and evalLIST64s");
    for (auto _ : st) benchmark::DoNotOptimize(f(pr->poly, pr->X, pr->A, pr->D, pr->p));
    per(st, "ns_per_term", static_cast<int64_t>(pr->terms.size()));
}

#ifdef MODP_HAVE_FLINT
void eval_flint(benchmark::State& st, const Problem* pr) {
    const int n = static_cast<int>(pr->vars.size());
    nmod_mpoly_ctx_t ctx;
    nmod_mpoly_ctx_init(ctx, n, ORD_LEX, static_cast<mp_limb_t>(pr->p));
    nmod_mpoly_t A;
    nmod_mpoly_init(A, ctx);
    std::vector<ulong> e(n);
    for (const Term& t : pr->terms) {
        for (int k = 0; k < n; ++k) e[k] = t.exps[k];
        // The signed coefficient is brought to a residue modulo p here, as nmod_mpoly stores
        // unsigned residues.
        nmod_mpoly_push_term_ui_ui(A, t.coef.mod(static_cast<uint64_t>(pr->p)), e.data(), ctx);
    }
    // The terms were pushed in random order. FLINT expects sorted terms with no repeats and no
    // zero coefficients, so both calls must come before the evaluation.
    nmod_mpoly_sort_terms(A, ctx);
    nmod_mpoly_combine_like_terms(A, ctx);
    std::vector<ulong> v(pr->point.begin(), pr->point.end());
    auto f = MODP_BENCH_FN(kLib, eval64s);
    if (static_cast<int64_t>(nmod_mpoly_evaluate_all_ui(A, v.data(), ctx)) !=
        f(pr->poly, pr->X, pr->A, pr->D, pr->p))
        modp::bench::mismatch("FLINT and eval64s");
    for (auto _ : st) benchmark::DoNotOptimize(nmod_mpoly_evaluate_all_ui(A, v.data(), ctx));
    per(st, "ns_per_term", static_cast<int64_t>(pr->terms.size()));
    nmod_mpoly_clear(A, ctx);
    nmod_mpoly_ctx_clear(ctx);
}
#endif

// The support in the first variable, with C reduced, as a sequence run starts from it.
struct Support {
    std::vector<int> cnt;
    std::vector<int64_t> C, M;
    int dx;
};
Support support_of(const Problem* pr) {
    auto f = MODP_BENCH_FN(kLib, getsupport64s);
    const int t = static_cast<int>(pr->terms.size()), n = static_cast<int>(pr->vars.size());
    // There is one count for each power 0..dx of the first variable, and room for t entries in C
    // and M, one per term of the POLY.
    Support s{std::vector<int>(pr->degs[0] + 1), std::vector<int64_t>(t), std::vector<int64_t>(t),
              pr->degs[0]};
    f(pr->poly, t, pr->point.data(), n, 1, s.dx, s.cnt.data(), s.C.data(), s.M.data(), pr->p);
    // Brings each entry into [0, p), as % keeps the sign of its left side: with p = 7, -3 becomes
    // 4 and 10 becomes 3.
    for (auto& c : s.C) c = c % pr->p < 0 ? c % pr->p + pr->p : c % pr->p;
    return s;
}

void sequence_step(benchmark::State& st, const Problem* pr) {
    auto next = MODP_BENCH_FN(kLib, evalnext64s);
    auto add = MODP_BENCH_FN(kLib, evaladd64s);
    Support s = support_of(pr);
    std::vector<int64_t> out(s.dx + 1);
    const int t = static_cast<int>(s.C.size());
    for (auto _ : st) {
        // C is not reset between iterations, so each pass goes on from what the last one left
        // there. The call to next must come before add, which reads the same C.
        next(s.C.data(), s.M.data(), t, pr->p);
        benchmark::DoNotOptimize(add(s.C.data(), 0, s.cnt.data(), s.dx, out.data(), pr->p));
    }
    per(st, "ns_per_entry", t);
}

void support(benchmark::State& st, const Problem* pr) {
    auto f = MODP_BENCH_FN(kLib, getsupport64s);
    const int t = static_cast<int>(pr->terms.size()), n = static_cast<int>(pr->vars.size());
    std::vector<int> cnt(pr->degs[0] + 1);
    std::vector<int64_t> C(t), M(t);
    for (auto _ : st) {
        f(pr->poly, t, pr->point.data(), n, 1, pr->degs[0], cnt.data(), C.data(), M.data(), pr->p);
        benchmark::DoNotOptimize(M.data());
    }
    per(st, "ns_per_term", t);
}

// The benchmarks keep raw pointers to these Problems until the program ends; unique_ptr keeps the
// addresses fixed while the vector grows. It must stay above registered, whose initialiser fills
// it.
std::vector<std::unique_ptr<Problem>> problems;

int register_all() {
    for (const auto& pr : kPrimes)
        for (int n : {3, 6})
            for (int t : {10000, 100000}) {
                problems.push_back(make_problem(n, t, pr.p));
                const Problem* P = problems.back().get();
                std::string suffix =
                    std::string("/") + pr.label + "/" + std::to_string(n) + "v-" + std::to_string(t);
                auto reg = [&](const std::string& name, void (*fn)(benchmark::State&, const Problem*)) {
                    // P and fn are captured by value because this lambda runs after register_all
                    // has returned. The outer one may use references, as it is called at once.
                    benchmark::RegisterBenchmark((name + suffix).c_str(), [P, fn](benchmark::State& s) {
                        fn(s, P);
                    })->Unit(benchmark::kMicrosecond);
                };
                reg("evalpoly/ours", eval_tables);
                reg("evalpoly/evalLIST", evallist);
#ifdef MODP_HAVE_FLINT
                reg("evalpoly/flint", eval_flint);
#endif
                if (t == 100000) reg("sequence_step/ours", sequence_step);
                reg("getsupport/ours", support);
            }
#ifndef MODP_HAVE_FLINT
    std::fprintf(stderr, "FLINT not found at build time: its rows are skipped\n");
#endif
    return 0;
}
// Runs during static initialisation, so all eight problems are built and registered before main
// starts.
const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
