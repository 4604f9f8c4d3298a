// The whole sparse-interpolation job of modp-host (values at the powers of the point, the
// search with Berlekamp-Massey, roots, decoding, solve, the fresh-point check) beside the
// reference pipeline a user could write on FLINT, on the same polynomial, point and number of
// values: random polynomials of T terms in 6 variables of total degree at most 14, at the
// tool's small-prime point mod 2^63 - 25.
//
// FLINT side, for the sequence evaluator: the monomial values computed once and stepped, one
// multiply-add per term per value (_nmod_zip_eval_step); for gcd8 and evalgp1: the nmod_mpoly
// evaluated at every power of the point (nmod_mpoly_evaluate_all_ui). Then
// nmod_berlekamp_massey, nmod_poly_find_distinct_nonzero_roots, and _nmod_zip_vand_solve with its
// master polynomial built inside the time. Ours runs single-threaded ("ours") and on every core
// ("ours_mt"). Each pair of polynomials is checked first: ours must recover it exactly and FLINT
// must give the same monomial values and coefficients. The per-stage times are counters.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arith.h"
#include "blackbox.h"
#include "host_bridge.h"
#include "interp.h"
#include "libraries.h"
#include "parallel.h"
#include "point.h"
#include "random_poly.h"
#include "support/loader.h"
#include "terms.h"

#ifdef MODP_HAVE_FLINT
#include <flint/n_poly.h>
#include <flint/nmod_mpoly.h>
#include <flint/nmod_poly.h>
#endif

namespace {

namespace tool = modp_host_tool;

constexpr int kVars = 6;
constexpr int kDegree = 14;
constexpr int kInputs = 2;  // polynomials cycled per size
const int kSizes[] = {300, 1000, 3000};

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// polroots64s prints its progress: standard output goes to /dev/null while ours runs.
using modp::bench::Quiet;

tool::Libraries& libs() {
    static tool::Libraries l(MODP_LIB_DIR);
    return l;
}

// One polynomial as a host POLY, its point and its canonical terms.
struct Case {
    std::vector<std::string> vars;
    std::vector<tool::Term> terms;  // as generated, signed coefficients
    std::unique_ptr<tool::HostSession> session;
    tool::HostRef f = 0;
    tool::Point pt;
    std::vector<tool::Term> reference;
    size_t values = 0;  // the number of values our search takes, the FLINT side's count too
};

Case& get_case(int T, int k) {
    static std::map<std::pair<int, int>, std::unique_ptr<Case>> cases;
    auto& slot = cases[{T, k}];
    if (slot) return *slot;
    slot = std::make_unique<Case>();
    Case& c = *slot;
    for (int i = 1; i <= kVars; ++i) {
        std::string v = std::to_string(i);
        v.insert(v.begin(), 'x');
        c.vars.push_back(v);
    }
    c.terms = tool::random_terms(kVars, T, kDegree, 1 + static_cast<uint64_t>(k));
    c.session = std::make_unique<tool::HostSession>(c.vars);
    c.f = c.session->build(c.terms, false);
    auto stored = c.session->terms(c.f, tool::kDefaultPrime);
    c.pt = tool::choose_point(tool::variable_degrees(stored, kVars), tool::total_degree(stored),
                              tool::kDefaultPrime, c.vars);
    c.reference = tool::canonical(c.terms, c.pt.p);
    return c;
}

struct OurTimes {
    double eval = 0, bm = 0, roots = 0, solve = 0, check = 0;
};

tool::Recovered run_ours(Case& c, tool::Evaluator e, int threads) {
    Quiet q;
    auto t0 = Clock::now();
    auto box = tool::make_black_box(e, *c.session, c.f, false, c.pt, threads, libs());
    double setup = ms_since(t0);
    tool::Recovered r = tool::interpolate(*box, c.pt, libs(), tool::RunOptions{threads, false});
    r.stages.evaluations_ms += setup;
    return r;
}

bool same_terms(const std::vector<tool::Term>& a, const std::vector<tool::Term>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const auto& x, const auto& y) { return x.exps == y.exps && x.coef == y.coef; });
}

void BM_ours(benchmark::State& state, int T, tool::Evaluator e, bool all_cores) {
    const int threads = all_cores ? tool::available_cores() : 1;
    for (int k = 0; k < kInputs; ++k) {
        Case& c = get_case(T, k);
        tool::Recovered r = run_ours(c, e, threads);
        if (!same_terms(r.terms, c.reference)) modp::bench::mismatch("ours: the polynomial is not recovered");
        if (r.stages.values > static_cast<size_t>(2.25 * T + 32))
            modp::bench::mismatch("ours: more than 2.25 T + 32 values");
        c.values = r.stages.values;
    }
    OurTimes sum;
    int k = 0, runs = 0;
    for (auto _ : state) {
        tool::Recovered r = run_ours(get_case(T, k), e, threads);
        k = (k + 1) % kInputs;
        sum.eval += r.stages.evaluations_ms;
        sum.bm += r.stages.berlekamp_massey_ms;
        sum.roots += r.stages.roots_ms;
        sum.solve += r.stages.solve_ms + r.stages.decode_ms;
        sum.check += r.stages.check_ms;
        ++runs;
        benchmark::DoNotOptimize(r.terms.data());
    }
    state.counters["threads"] = threads;
    state.counters["values"] = static_cast<double>(get_case(T, 0).values);
    state.counters["eval_ms"] = sum.eval / runs;
    state.counters["bm_ms"] = sum.bm / runs;
    state.counters["roots_ms"] = sum.roots / runs;
    state.counters["solve_ms"] = sum.solve / runs;
    state.counters["check_ms"] = sum.check / runs;
}

#ifdef MODP_HAVE_FLINT

struct FlintTimes {
    double eval = 0, bm = 0, roots = 0, solve = 0;
};

// The FLINT pipeline on N values; writes the monomial values and coefficients it finds.
void run_flint(const Case& c, bool sequence, size_t N, std::vector<mp_limb_t>& roots_out,
               std::vector<mp_limb_t>& coef_out, FlintTimes& t) {
    nmod_t mod;
    nmod_init(&mod, static_cast<mp_limb_t>(c.pt.p));
    const slong T = static_cast<slong>(c.terms.size());
    std::vector<mp_limb_t> values(N);
    auto t0 = Clock::now();
    if (sequence) {
        std::vector<mp_limb_t> mono(T), coef(T), cur(T, 1);
        for (slong j = 0; j < T; ++j) {
            mp_limb_t m = 1;
            for (int i = 0; i < kVars; ++i)
                m = nmod_mul(m, nmod_pow_ui(static_cast<mp_limb_t>(c.pt.alpha[i]), c.terms[j].exps[i], mod),
                             mod);
            mono[j] = m;
            coef[j] = static_cast<mp_limb_t>(tool::reduce(c.terms[j].coef, c.pt.p));
        }
        for (size_t k = 0; k < N; ++k)
            values[k] = _nmod_zip_eval_step(cur.data(), mono.data(), coef.data(), T, mod);
    } else {
        nmod_mpoly_ctx_t ctx;
        nmod_mpoly_ctx_init(ctx, kVars, ORD_LEX, static_cast<mp_limb_t>(c.pt.p));
        nmod_mpoly_t A;
        nmod_mpoly_init(A, ctx);
        std::vector<ulong> e(kVars);
        for (const auto& term : c.terms) {
            for (int i = 0; i < kVars; ++i) e[i] = static_cast<ulong>(term.exps[i]);
            nmod_mpoly_push_term_ui_ui(A, static_cast<ulong>(tool::reduce(term.coef, c.pt.p)), e.data(), ctx);
        }
        nmod_mpoly_sort_terms(A, ctx);
        nmod_mpoly_combine_like_terms(A, ctx);
        t0 = Clock::now();  // the polynomial is the user's input, already built
        std::vector<ulong> x(kVars, 1);
        for (size_t k = 0; k < N; ++k) {
            values[k] = nmod_mpoly_evaluate_all_ui(A, x.data(), ctx);
            for (int i = 0; i < kVars; ++i) x[i] = nmod_mul(x[i], static_cast<mp_limb_t>(c.pt.alpha[i]), mod);
        }
        nmod_mpoly_clear(A, ctx);
        nmod_mpoly_ctx_clear(ctx);
    }
    t.eval += ms_since(t0);

    t0 = Clock::now();
    nmod_berlekamp_massey_t B;
    nmod_berlekamp_massey_init(B, static_cast<mp_limb_t>(c.pt.p));
    nmod_berlekamp_massey_add_points(B, values.data(), static_cast<slong>(N));
    nmod_berlekamp_massey_reduce(B);
    const nmod_poly_struct* V = nmod_berlekamp_massey_V_poly(B);
    const slong L = nmod_poly_degree(V);
    t.bm += ms_since(t0);

    t0 = Clock::now();
    std::vector<mp_limb_t> roots(std::max<slong>(L, 1));
    int split = nmod_poly_find_distinct_nonzero_roots(roots.data(), V);
    t.roots += ms_since(t0);
    nmod_berlekamp_massey_clear(B);
    if (!split) modp::bench::mismatch("flint: the minimal polynomial does not split into distinct roots");

    t0 = Clock::now();
    nmod_poly_t master;
    nmod_poly_init(master, static_cast<mp_limb_t>(c.pt.p));
    nmod_poly_product_roots_nmod_vec(master, roots.data(), L);
    std::vector<mp_limb_t> coef(std::max<slong>(L, 1)), scratch(std::max<slong>(L, 1));
    // The solve reads the values at the powers 1, 2, ..., L.
    int ok = _nmod_zip_vand_solve(coef.data(), roots.data(), L, values.data() + 1, L, master->coeffs,
                                  scratch.data(), mod);
    nmod_poly_clear(master);
    t.solve += ms_since(t0);
    if (ok != 1) modp::bench::mismatch("flint: the Vandermonde solve failed");
    roots.resize(L);
    coef.resize(L);
    roots_out = roots;
    coef_out = coef;
}

void BM_flint(benchmark::State& state, int T, bool sequence) {
    // The same number of values as our search took: run ours once where it has not run yet.
    for (int k = 0; k < kInputs; ++k) {
        Case& c = get_case(T, k);
        if (c.values == 0) c.values = run_ours(c, tool::Evaluator::sequence, 1).stages.values;
        FlintTimes t;
        std::vector<mp_limb_t> roots, coef;
        run_flint(c, sequence, c.values, roots, coef, t);
        std::map<int64_t, int64_t> got, want;
        for (size_t j = 0; j < roots.size(); ++j)
            got[static_cast<int64_t>(roots[j])] = static_cast<int64_t>(coef[j]);
        for (const auto& term : c.reference) {
            int64_t m = 1;
            tool::Modulus mod(c.pt.p);
            for (int i = 0; i < kVars; ++i)
                m = mod.mul(m, mod.pow(c.pt.alpha[i], static_cast<uint64_t>(term.exps[i])));
            want[m] = term.coef;
        }
        if (got != want)
            modp::bench::mismatch("flint: monomial values or coefficients differ from the polynomial's");
    }
    FlintTimes sum;
    int k = 0, runs = 0;
    for (auto _ : state) {
        Case& c = get_case(T, k);
        k = (k + 1) % kInputs;
        std::vector<mp_limb_t> roots, coef;
        run_flint(c, sequence, c.values, roots, coef, sum);
        ++runs;
        benchmark::DoNotOptimize(coef.data());
    }
    state.counters["values"] = static_cast<double>(get_case(T, 0).values);
    state.counters["eval_ms"] = sum.eval / runs;
    state.counters["bm_ms"] = sum.bm / runs;
    state.counters["roots_ms"] = sum.roots / runs;
    state.counters["solve_ms"] = sum.solve / runs;
}

#endif

void register_all() {
    const struct {
        const char* op;
        tool::Evaluator e;
    } kinds[] = {{"pipeline_sequence", tool::Evaluator::sequence},
                 {"pipeline_gcd8", tool::Evaluator::gcd8},
                 {"pipeline_evalgp1", tool::Evaluator::evalgp1}};
    for (const auto& kind : kinds) {
        for (int T : kSizes) {
            const std::string tail = "/p63/" + std::to_string(T);
            const tool::Evaluator e = kind.e;
            benchmark::RegisterBenchmark((std::string(kind.op) + "/ours" + tail).c_str(),
                                         [e, T](benchmark::State& s) { BM_ours(s, T, e, false); })
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((std::string(kind.op) + "/ours_mt" + tail).c_str(),
                                         [e, T](benchmark::State& s) { BM_ours(s, T, e, true); })
                ->Unit(benchmark::kMillisecond);
#ifdef MODP_HAVE_FLINT
            const bool sequence = e == tool::Evaluator::sequence;
            benchmark::RegisterBenchmark((std::string(kind.op) + "/flint" + tail).c_str(),
                                         [sequence, T](benchmark::State& s) { BM_flint(s, T, sequence); })
                ->Unit(benchmark::kMillisecond);
#endif
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    modp::bench::note_missing_peers();
    register_all();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
