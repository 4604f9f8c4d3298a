#include "interp.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <type_traits>

#include "arith.h"
#include "errors.h"
#include "vsolve_calls.h"

namespace modp_host_tool {

void progress(const char* fmt, ...) {
    std::fflush(stdout);  // what the libraries printed so far comes first
    std::fputs("modp-host: ", stderr);
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(stderr, fmt, ap);
    va_end(ap);
    std::fputc('\n', stderr);
}

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Runs f and adds its time to `total`.
template <class F>
auto timed(double& total, F&& f) {
    auto t0 = Clock::now();
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        total += ms_since(t0);
    } else {
        auto r = f();
        total += ms_since(t0);
        return r;
    }
}

// One size t: Berlekamp-Massey on the first 2t values and, when its polynomial has room to spare,
// the roots, their monomials and the coefficients. Returns false when this t is not conclusive.
bool try_size(const std::vector<int64_t>& values, size_t t, const Point& pt, int64_t p, VsolveCalls& lib,
              Stages& st, std::vector<Term>& out) {
    const int n = static_cast<int>(2 * t);
    bool all_zero = true;
    for (int i = 0; i < n; ++i) all_zero = all_zero && values[i] == 0;
    if (all_zero) {
        // A non-zero polynomial of T terms cannot vanish at T successive powers of the point (the
        // values form a Vandermonde system in distinct monomial values), so 2t zeros say "zero
        // or more than 2t terms", as a Berlekamp-Massey degree below t says "this, or more".
        // The smallest size is not taken as final, so the zero polynomial costs four values.
        progress("t=%zu: all %d values are 0", t, n);
        out.clear();
        return t >= 2;
    }
    std::vector<int64_t> lambda(t + 1), work(3 * static_cast<size_t>(n) + 3);
    ++st.rounds;
    int L = timed(st.berlekamp_massey_ms,
                  [&] { return lib.berlekamp_massey(values.data(), n, lambda.data(), work.data(), p); });
    progress("t=%zu: Berlekamp-Massey on %d values gives degree %d", t, n, L);
    // Degree t means the polynomial may still grow; a zero constant term or degree 0 cannot come
    // from monomial values, which are never 0.
    if (L < 1 || static_cast<size_t>(L) >= t || lambda[0] == 0) return false;

    std::vector<int64_t> f(lambda.begin(), lambda.begin() + L + 1), roots(L),
        rwork(3 * static_cast<size_t>(L));
    int count = timed(st.roots_ms, [&] { return lib.polroots(f.data(), L, roots.data(), rwork.data(), p); });
    progress("t=%zu: %d of %d roots in Z_p", t, count, L);
    if (count != L) return false;

    std::vector<Term> terms(L);
    for (int j = 0; j < L; ++j) {
        auto e = decode_monomial(roots[j], pt);
        if (!e) {
            progress("t=%zu: root %lld is not a monomial value", t, static_cast<long long>(roots[j]));
            return false;
        }
        terms[j].exps = *e;
    }
    std::vector<int64_t> c(L), master(L + 1), q(L + 1);
    timed(st.solve_ms, [&] {
        lib.vandermonde_solve(roots.data(), values.data(), L, c.data(), master.data(), q.data(), 0, p);
    });
    for (int j = 0; j < L; ++j) {
        if (c[j] == 0) return false;  // a root without a term: not the minimal polynomial
        terms[j].coef = c[j];
    }
    progress("t=%zu: %d coefficients solved", t, L);
    out = canonical(std::move(terms), p);
    return true;
}

}  // namespace

Recovered interpolate(BlackBox& box, const Point& pt, int64_t p, Libraries& libs) {
    VsolveCalls lib(libs);
    Recovered r;
    std::vector<int64_t> values;
    // No polynomial within the degrees has more terms than there are monomials, so sizes beyond
    // twice that number cannot change the outcome.
    const int64_t limit = std::min<int64_t>(int64_t{1} << 14, 2 * monomial_count(pt) + 2);
    for (size_t t = 1;; t *= 2) {
        if (static_cast<int64_t>(t) > limit)
            throw Failure("no consistent interpolant up to " + std::to_string(t / 2) + " terms");
        size_t need = 2 * t;
        timed(r.stages.evaluations_ms, [&] { box.extend(values, need - values.size()); });
        progress("t=%zu: %zu values evaluated", t, values.size());
        if (try_size(values, t, pt, p, lib, r.stages, r.terms)) break;
    }
    r.stages.values = values.size();
    return r;
}

}  // namespace modp_host_tool
