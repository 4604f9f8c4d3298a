#include "interp.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <type_traits>

#include "arith.h"
#include "errors.h"
#include "parallel.h"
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

int64_t evaluate_terms(const std::vector<Term>& terms, const std::vector<int64_t>& x, const Point& pt) {
    const Modulus mod(pt.p);
    std::vector<std::vector<int64_t>> pow(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        pow[i].assign(static_cast<size_t>(pt.degs[i]) + 1, 1 % pt.p);
        for (size_t e = 1; e < pow[i].size(); ++e) pow[i][e] = mod.mul(pow[i][e - 1], x[i]);
    }
    int64_t v = 0;
    for (const Term& t : terms) {
        int64_t m = t.coef;
        for (size_t i = 0; i < x.size(); ++i)
            if (t.exps[i] != 0) m = mod.mul(m, pow[i][static_cast<size_t>(t.exps[i])]);
        v = mod.add(v, m);
    }
    return v;
}

namespace {

#define NOTE(...)                                \
    do {                                         \
        if (opt.progress) progress(__VA_ARGS__); \
    } while (0)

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

// splitmix64, seeded from p alone: the fresh points, and so the output, are the same on every run
// and for every number of threads.
class PointRng {
public:
    explicit PointRng(int64_t p) : state_(0x6d6f64702d686f73ULL ^ static_cast<uint64_t>(p)) {}
    // Below min(p, 2^62): a host immediate integer, as every routine takes its point.
    int64_t residue(int64_t p) {
        const uint64_t range = static_cast<uint64_t>(std::min<int64_t>(p, int64_t{1} << 62));
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<int64_t>((static_cast<unsigned __int128>(z) * range) >> 64);
    }

private:
    uint64_t state_;
};

struct Search {
    BlackBox& box;
    const Point& pt;
    VsolveCalls lib;
    const RunOptions& opt;
    Stages st;
    PointRng rng;

    // The terms of the candidate of degree L from Lambda, or false when Lambda does not split into
    // distinct monomial values with non-zero coefficients.
    bool candidate(const std::vector<int64_t>& values, const std::vector<int64_t>& lambda, int L,
                   std::vector<Term>& out) {
        const int64_t p = pt.p;
        std::vector<int64_t> f(lambda.begin(), lambda.begin() + L + 1), roots(L),
            rwork(3 * static_cast<size_t>(L));
        int count =
            timed(st.roots_ms, [&] { return lib.polroots(f.data(), L, roots.data(), rwork.data(), p); });
        NOTE("%zu values: %d of %d roots in Z_p", values.size(), count, L);
        if (count != L) return false;

        std::vector<Term> terms(L);
        std::vector<char> ok(L, 0);
        timed(st.decode_ms, [&] {
            // A discrete logarithm takes some 10 us, trial division far less.
            const int P = pt.decoding == Decoding::dlog ? std::min(opt.threads, 1 + L / 64) : 1;
            run_parallel(P, [&](int j) {
                for (int r = j; r < L; r += P) {
                    auto e = decode_monomial(roots[r], pt);
                    if (!e) continue;
                    terms[r].exps = std::move(*e);
                    ok[r] = 1;
                }
            });
        });
        for (int r = 0; r < L; ++r)
            if (!ok[r]) {
                NOTE("%zu values: root %lld is not a monomial value", values.size(),
                     static_cast<long long>(roots[r]));
                return false;
            }
        std::vector<int64_t> c(L), master(L + 1), q(L + 1);
        timed(st.solve_ms, [&] {
            lib.vandermonde_solve(roots.data(), values.data(), L, c.data(), master.data(), q.data(), 0, p);
        });
        for (int j = 0; j < L; ++j) {
            if (c[j] == 0) return false;  // a root without a term: not the minimal polynomial
            terms[j].coef = c[j];
        }
        NOTE("%zu values: %d coefficients solved", values.size(), L);
        out = canonical(std::move(terms), p);
        return true;
    }

    // Whether the black box and the candidate agree at kFreshPoints random points.
    bool fresh_points_agree(const std::vector<Term>& terms) {
        ++st.candidates;
        return timed(st.check_ms, [&] {
            for (int k = 0; k < kFreshPoints; ++k) {
                std::vector<int64_t> x(pt.alpha.size());
                for (auto& xi : x) xi = rng.residue(pt.p);
                ++st.checks;
                if (box.at(x) != evaluate_terms(terms, x, pt)) return false;
            }
            return true;
        });
    }
};

}  // namespace

Recovered interpolate(BlackBox& box, const Point& pt, Libraries& libs, const RunOptions& opt) {
    Search s{box, pt, VsolveCalls(libs), opt, {}, PointRng(pt.p)};
    const int64_t p = pt.p;
    Recovered r;
    std::vector<int64_t> values;
    // No polynomial within the degrees has more terms than there are monomials, so counts beyond
    // the one that settles that many terms cannot change the outcome.
    const int64_t most = std::min<int64_t>(int64_t{1} << 15, monomial_count(pt));
    const size_t limit = static_cast<size_t>(2 * most + most / 4 + 64);
    for (size_t n = kFirstValues;;) {
        if (n > limit)
            throw Failure("no consistent interpolant up to " + std::to_string(most) + " terms (" +
                          std::to_string(values.size()) + " values)");
        timed(s.st.evaluations_ms, [&] { box.extend(values, n - values.size()); });
        size_t nonzero = n;
        while (nonzero > 0 && values[nonzero - 1] == 0) --nonzero;
        const size_t used = nonzero & ~size_t{1};
        bool saturated = false;
        size_t next = grown(n);
        if (nonzero == 0) {
            // A non-zero polynomial of T terms cannot vanish at T successive powers of the point
            // (a Vandermonde system in distinct monomial values), so kMargin zeros make the zero
            // polynomial a candidate, and fresh points decide.
            NOTE("%zu values: all 0", n);
            if (n >= kMargin) {
                if (s.fresh_points_agree({})) {
                    r.terms.clear();
                    break;
                }
                NOTE("%zu values: the zero polynomial differs from the black box at a fresh point", n);
            } else {
                next = kMargin;
            }
        } else {
            std::vector<int64_t> lambda(n / 2 + 1), work(3 * n + 3);
            ++s.st.rounds;
            const int L = timed(s.st.berlekamp_massey_ms, [&] {
                return s.lib.berlekamp_massey(values.data(), static_cast<int>(n), lambda.data(), work.data(),
                                              p);
            });
            NOTE("%zu values: Berlekamp-Massey used %zu, degree %d", n, used, L);
            const size_t need = L < 0 ? 0 : 2 * static_cast<size_t>(L) + kMargin;
            saturated = L < 0 || 2 * static_cast<size_t>(L) >= used;
            // A zero constant term or degree 0 cannot come from monomial values, which are never 0.
            if (L >= 1 && used >= need && lambda[0] != 0) {
                if (s.candidate(values, lambda, L, r.terms)) {
                    if (s.fresh_points_agree(r.terms)) break;
                    NOTE("%zu values: the candidate of %d terms differs from the black box at a fresh point",
                         n, L);
                }
            } else if (!saturated && L >= 0 && used < need) {
                next = std::min(next, n + (need - used));
            }
        }
        n = std::max(next, n + 1);
    }
    r.stages = s.st;
    r.stages.values = values.size();
    return r;
}

}  // namespace modp_host_tool
