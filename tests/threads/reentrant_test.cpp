// Re-entrancy: the routines that touch only their arguments (products, divisions, GCDs,
// Berlekamp-Massey, the Vandermonde solver, determinants, the evaluators of libgcd8 and libevalgp1,
// both lifting drivers), called from eight threads at once on arrays of their own, each result
// checked against independent reference code. The routines that
// draw from the generator globals (rand64s, polrand64s, polsplit64s, polroots64s and the problem
// generators) are left out: they share seed and mult by contract. Under the tsan preset this test
// is the race check.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "detinterp4/det_ref.h"
#include "gcd8/random_poly.h"
#include "hensel2/lift_problems.h"
#include "modp/detail/det_determinant.h"
#include "modp/detail/vsolve.h"
#include "modp/libgcd8.h"
#include "modp/libhensel2.h"
#include "support/loader.h"
#include "support/ref_bivar.h"
#include "support/ref_lift.h"
#include "support/ref_poly.h"

namespace modp::test {
namespace {

constexpr int kThreads = 8;
// One prime on each accumulation path.
constexpr int64_t kPrimes[] = {kP31, kP63};

using EvalGP1 = int64_t (*)(modp_ref, modp_ref, modp_ref, int64_t);

// Every export the jobs call, looked up once before any thread starts.
struct Calls {
    decltype(&::polmul64s) mul;
    decltype(&::poldiv64s) div;
    decltype(&::polgcd64s) gcd;
    decltype(&::polgcdext64s) gcdext;
    decltype(&::BerlekampMassey64s) bm;
    decltype(&::VandermondeSolve64s) vsolve;
    decltype(&::det64s) det;
    decltype(&::poltranslate64s) translate;
    decltype(&::tdet64s) tdet;
    decltype(&::eval64s) gcd8_eval;
    decltype(&::evalLIST64s) gcd8_list;
    EvalGP1 gp1_eval;
    decltype(&::HenselLiftCubic) cubic;
    decltype(&::allocateSpaceCubic) cubic_words;
    decltype(&::HenselLiftQuartic) quartic;

    Calls() {
        const Library& h = Library::get("libhensel2");
        const Library& v = Library::get("libvsolve4");
        const Library& d = Library::get("libdetinterp4");
        const Library& g = Library::get("libgcd8");
        mul = MODP_FN(h, polmul64s);
        div = MODP_FN(h, poldiv64s);
        gcd = MODP_FN(h, polgcd64s);
        gcdext = MODP_FN(h, polgcdext64s);
        bm = MODP_FN(v, BerlekampMassey64s);
        vsolve = MODP_FN(v, VandermondeSolve64s);
        det = MODP_FN(d, det64s);
        tdet = MODP_FN(d, tdet64s);
        gcd8_eval = MODP_FN(g, eval64s);
        translate = MODP_FN(g, poltranslate64s);
        gcd8_list = MODP_FN(g, evalLIST64s);
        gp1_eval = Library::get("libevalgp1").fn<EvalGP1>("eval64s");
        cubic = MODP_FN(h, HenselLiftCubic);
        cubic_words = MODP_FN(h, allocateSpaceCubic);
        quartic = MODP_FN(h, HenselLiftQuartic);
    }
};

// A job runs one random case and returns "" or what went wrong.
using Job = std::function<std::string(const Calls&, Rng&, int64_t p)>;

std::string differs(const char* what, int64_t p) {
    return std::string(what) + " differs, p=" + std::to_string(p);
}

Poly padded(const Poly& a, size_t l) {
    Poly v(std::max(l, a.size()), 0);
    std::copy(a.begin(), a.end(), v.begin());
    return v;
}

// A random polynomial of exact degree max(d, 0), so never zero.
Poly nonzero_poly(Rng& rng, int d, int64_t p) { return random_poly(rng, std::max(d, 0), p); }

std::string products(const Calls& c, Rng& rng, int64_t p) {
    const Poly A = nonzero_poly(rng, random_degree(rng, 40, 1500), p);
    const Poly B = nonzero_poly(rng, random_degree(rng, 40, 1500), p);
    Poly C(A.size() + B.size() - 1, -1);
    if (c.mul(A.data(), B.data(), C.data(), deg(A), deg(B), p) != deg(C))
        return differs("polmul64s degree", p);
    return C == ref_mul(A, B, p) ? "" : differs("polmul64s", p);
}

std::string divisions(const Calls& c, Rng& rng, int64_t p) {
    const Poly B = nonzero_poly(rng, random_degree(rng, 30, 700), p);
    const Poly A = nonzero_poly(rng, deg(B) + random_degree(rng, 30, 700), p);
    Poly q, r;
    ref_divrem(A, B, p, q, r);
    Poly a = A;
    const int dr = c.div(a.data(), B.data(), deg(A), deg(B), p);
    if (dr != deg(r)) return differs("poldiv64s degree", p);
    if (Poly(a.begin(), a.begin() + (dr + 1)) != r) return differs("poldiv64s remainder", p);
    return Poly(a.begin() + deg(B), a.end()) == padded(q, A.size() - deg(B))
               ? ""
               : differs("poldiv64s quotient", p);
}

std::string gcds(const Calls& c, Rng& rng, int64_t p) {
    const Poly G = nonzero_poly(rng, static_cast<int>(rng.below(40)), p);
    const Poly A = ref_mul(G, nonzero_poly(rng, static_cast<int>(rng.below(120)), p), p);
    const Poly B = ref_mul(G, nonzero_poly(rng, static_cast<int>(rng.below(120)), p), p);
    const Poly want = ref_gcd(A, B, p);
    const size_t l = std::max(A.size(), B.size());
    Poly a = padded(A, l), b = padded(B, l);
    const int dg = c.gcd(a.data(), b.data(), deg(A), deg(B), p);
    if (dg != deg(want) || Poly(a.begin(), a.begin() + (dg + 1)) != want) return differs("polgcd64s", p);
    // The extended form: S*A + T*B = G with both cofactors (libhensel2's workspace: 2l words).
    a = padded(A, l), b = padded(B, l);
    Poly g(l), s(l), t(l), W(2 * l);
    int dG = -9, dS = -9, dT = -9;
    c.gcdext(a.data(), b.data(), deg(A), deg(B), g.data(), s.data(), t.data(), &dG, &dS, &dT, W.data(), p);
    if (dG != deg(want) || Poly(g.begin(), g.begin() + (dG + 1)) != want) return differs("polgcdext64s G", p);
    const Poly S(s.begin(), s.begin() + (dS + 1)), T(t.begin(), t.begin() + (dT + 1));
    return trimmed(ref_add(ref_mul(S, A, p), ref_mul(T, B, p), p)) == want ? ""
                                                                           : differs("polgcdext64s S, T", p);
}

// t distinct non-zero values, as a set of residues.
std::vector<int64_t> distinct_nonzero(Rng& rng, int t, int64_t p) {
    std::vector<int64_t> v;
    while (static_cast<int>(v.size()) < t) {
        const int64_t x = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
        if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
    }
    return v;
}

// a_i = sum_k c_k m_k^i for i < 2t: Berlekamp-Massey gives prod (z - m_k), and the transposed
// Vandermonde solver recovers the c_k from the m_k and the first t values.
std::string recurrences_and_solver(const Calls& c, Rng& rng, int64_t p) {
    const int t = 1 + static_cast<int>(rng.below(60));
    const std::vector<int64_t> m = distinct_nonzero(rng, t, p);
    std::vector<int64_t> coef(t);
    for (auto& x : coef) x = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
    const int n = 2 * t;
    std::vector<int64_t> a(n, 0);
    for (int k = 0; k < t; ++k) {
        uint64_t pw = 1;
        for (int i = 0; i < n; ++i, pw = ref_mulmod(pw, m[k], p))
            a[i] = ref_addmod(a[i], static_cast<int64_t>(ref_mulmod(coef[k], pw, p)), p);
    }
    Poly lambda(t + 1, -1), W(3 * n + 3);
    const int L = c.bm(a.data(), n, lambda.data(), W.data(), p);
    Poly want = {1};
    for (int64_t x : m) want = ref_mul(want, Poly{p - x, 1}, p);
    if (L != t || lambda != want) return differs("BerlekampMassey64s", p);
    std::vector<int64_t> got(t, -1), M(t + 1), Q(t + 1);
    c.vsolve(m.data(), a.data(), t, got.data(), M.data(), Q.data(), 0, p);
    if (got != coef) return differs("VandermondeSolve64s", p);
    return M == want ? "" : differs("VandermondeSolve64s master polynomial", p);
}

// The solver on enough nodes to take its trees (scratch of its own, the fast products and
// divisions under them), against coefficients chosen first: b_i = sum_j c_j m_j^(i+1).
std::string large_solves(const Calls& c, Rng& rng, int64_t p) {
    const int t = 64 + static_cast<int>(rng.below(400));
    const std::vector<int64_t> m = distinct_nonzero(rng, t, p);
    std::vector<int64_t> coef(t), b(t, 0);
    for (auto& x : coef) x = rng.residue(p);
    for (int k = 0; k < t; ++k) {
        uint64_t pw = static_cast<uint64_t>(m[k]);
        for (int i = 0; i < t; ++i, pw = ref_mulmod(pw, m[k], p))
            b[i] = ref_addmod(b[i], static_cast<int64_t>(ref_mulmod(coef[k], pw, p)), p);
    }
    std::vector<int64_t> got(t, -1), M(t + 1), Q(t + 1);
    c.vsolve(m.data(), b.data(), t, got.data(), M.data(), Q.data(), 1, p);
    return got == coef ? "" : differs("VandermondeSolve64s on many nodes", p);
}

// Taylor shifts long enough for the convolution (its scratch and the products under it), and
// orders with whole column tiles right of an elimination panel (the kernels of both prime sizes).
std::string long_shifts_and_orders(const Calls& c, Rng& rng, int64_t p) {
    const int d = 200 + static_cast<int>(rng.below(400));
    const Poly A = random_poly(rng, d, p);
    const int64_t a = rng.residue(p);
    Poly B(d + 1);
    c.translate(A.data(), d, a, B.data(), p);
    if (B != ref_taylor_horner(A, a, p)) return differs("poltranslate64s", p);
    const int n = 40 + static_cast<int>(rng.below(50));
    Matrix M(static_cast<size_t>(n) * n);
    for (auto& x : M) x = rng.residue(p);
    Matrix work = M;
    return c.det(work.data(), n, p) == ref_det_elimination(M, n, p) ? ""
                                                                    : differs("det64s, larger orders", p);
}

std::string determinants(const Calls& c, Rng& rng, int64_t p) {
    const int n = 1 + static_cast<int>(rng.below(14));
    Matrix A(static_cast<size_t>(n) * n);
    for (auto& x : A) x = rng.residue(p);
    Matrix work = A;
    if (c.det(work.data(), n, p) != ref_det_elimination(A, n, p)) return differs("det64s", p);
    std::vector<int64_t> t(n);
    for (auto& x : t) x = rng.residue(p);
    std::vector<int64_t> W(static_cast<size_t>(n) * n);
    return c.tdet(t.data(), n, p, W.data()) == ref_det_elimination(ref_toeplitz(t, n), n, p)
               ? ""
               : differs("tdet64s", p);
}

// A random POLY in up to five variables, evaluated by libgcd8's power tables and value list and by
// libevalgp1, against naive evaluation.
std::string evaluators(const Calls& c, Rng& rng, int64_t p) {
    const int n = 1 + static_cast<int>(rng.below(5));
    NamedVars f(n);
    const auto terms = random_terms(rng, n, 1 + static_cast<int>(rng.below(40)), 12, true);
    hoststub::Built poly = f.a.poly(f.vars, terms), sum = f.a.sum(f.vars, terms);
    if (!poly.ok() || !sum.ok()) return "the stand-in refused a POLY";
    const std::vector<int64_t> v = random_point(rng, n, p, true);
    const int64_t want = ref_eval(terms, v, p);
    std::vector<Word> values, bounds;
    for (int k = 0; k < n; ++k) {
        values.push_back(hoststub::imm(v[k]));
        bounds.push_back(hoststub::imm(12));
    }
    Word X = f.a.list(f.vars), A = f.a.list(values), D = f.a.list(bounds);
    if (c.gcd8_eval(poly.obj, X, A, D, p) != want) return differs("libgcd8 eval64s", p);
    Word L = f.a.list({poly.obj, sum.obj});
    int64_t out[2] = {-1, -1};
    c.gcd8_list(L, X, v.data(), out, p);
    if (out[0] != want || out[1] != want) return differs("libgcd8 evalLIST64s", p);
    if (c.gp1_eval(poly.obj, X, A, p) != want) return differs("libevalgp1 eval64s, POLY", p);
    return c.gp1_eval(sum.obj, X, A, p) == want ? "" : differs("libevalgp1 eval64s, SUM", p);
}

// F(x, y) for a factor block of rows of dx + 1 words, rows 0 .. rows - 1.
int64_t block_value(const int64_t* F, int dx, int rows, int64_t x, int64_t y, int64_t p) {
    int64_t r = 0;
    for (int row = rows - 1; row >= 0; --row) {
        const Poly coeffs(F + static_cast<size_t>(row) * (dx + 1),
                          F + static_cast<size_t>(row + 1) * (dx + 1));
        r = ref_addmod(static_cast<int64_t>(ref_mulmod(r, y, p)), ref_eval(coeffs, x, p), p);
    }
    return r;
}

// A factorisation with constant leading coefficients in x, lifted by both drivers: the product of
// the cubic driver's factors is scale * A at random points, that of the quartic driver's (whose
// rows are powers of y - alpha) A itself.
std::string lifting(const Calls& c, Rng& rng, int64_t p) {
    const int n = 2 + static_cast<int>(rng.below(3));
    std::vector<int> ax(n), ay(n);
    for (int j = 0; j < n; ++j)
        ax[j] = 1 + static_cast<int>(rng.below(6)), ay[j] = static_cast<int>(rng.below(5));
    const int64_t alpha = rng.residue(p);
    const LiftProblem pr = make_lift_problem(rng, p, alpha, ax, ay, Lead::Constant);
    const std::vector<int64_t> images = pr.packed_images();
    const size_t block = static_cast<size_t>(pr.dx + 1) * (pr.dy + 1);
    std::vector<int64_t> F(2 * n * block, 0), rowdeg(n * (pr.dy + 1), -1), ydeg(n, -1);
    std::vector<int64_t> work(c.cubic_words(n, pr.dx, pr.dy, pr.d), 0);
    if (c.cubic(pr.A.c.data(), pr.dx, pr.dy, rowdeg.data(), ydeg.data(), images.data(), n, pr.d, F.data(),
                alpha, work.data(), p) != 0)
        return differs("HenselLiftCubic result", p);
    // The quartic driver keeps the leading coefficients of the images, so it is given the images of
    // the factors themselves, G_j(x, alpha), whose product is A(x, alpha).
    std::vector<int64_t> exact(static_cast<size_t>(n) * (pr.d + 1), 0);
    for (int j = 0; j < n; ++j) {
        const Poly r = ref_at_y(pr.G[j], alpha, p);
        std::copy(r.begin(), r.end(), exact.begin() + static_cast<size_t>(j) * (pr.d + 1));
    }
    std::vector<int64_t> Q(n * block, 0), qwork(quartic_work_words(n, pr.dx, pr.dy, pr.d));
    if (c.quartic(pr.A.c.data(), pr.dx, pr.dy, exact.data(), n, pr.d, Q.data(), alpha, qwork.data(), p) != 0)
        return differs("HenselLiftQuartic result", p);
    for (int t = 0; t < 2; ++t) {
        const int64_t x = rng.residue(p), y = rng.residue(p);
        const int64_t at = ref_eval_xy(pr.A, x, y, p),
                      want = static_cast<int64_t>(ref_mulmod(at, pr.scale, p));
        int64_t cubic = 1, quartic = 1;
        for (int j = 0; j < n; ++j) {
            cubic = static_cast<int64_t>(ref_mulmod(
                cubic, block_value(F.data() + 2 * j * block, pr.dx, static_cast<int>(ydeg[j]) + 1, x, y, p),
                p));
            quartic = static_cast<int64_t>(ref_mulmod(
                quartic, block_value(Q.data() + j * block, pr.dx, pr.dy + 1, x, ref_submod(y, alpha, p), p),
                p));
        }
        if (cubic != want) return differs("HenselLiftCubic product", p);
        if (quartic != at) return differs("HenselLiftQuartic product", p);
    }
    return "";
}

TEST(Threads, ReentrantRoutinesOnDisjointArrays) {
    const Calls calls;
    ASSERT_FALSE(::testing::Test::HasFailure()) << "an export is missing";
    const std::vector<std::pair<const char*, Job>> jobs = {
        {"products", products},
        {"divisions", divisions},
        {"gcds", gcds},
        {"recurrences", recurrences_and_solver},
        {"determinants", determinants},
        {"large solves", large_solves},
        {"long shifts and orders", long_shifts_and_orders},
        {"evaluators", evaluators},
        {"lifting", lifting},
    };
    const int rounds = iterations(20);
    std::vector<std::vector<std::string>> failures(kThreads);
    std::vector<std::thread> pool;
    for (int id = 0; id < kThreads; ++id) {
        pool.emplace_back([&, id] {
            Rng rng(0x7e57 + static_cast<uint64_t>(id));
            // Every thread runs every job, starting at a different one, so that different routines
            // run side by side as well as the same routine.
            for (int r = 0; r < rounds; ++r)
                for (size_t j = 0; j < jobs.size(); ++j) {
                    const auto& [name, job] = jobs[(j + static_cast<size_t>(id)) % jobs.size()];
                    const int64_t p = kPrimes[(r + j) % 2];
                    std::string e = job(calls, rng, p);
                    if (!e.empty())
                        failures[id].push_back(std::string(name) + ": " + e + " (thread seed " +
                                               std::to_string(rng.seed()) + ", round " + std::to_string(r) +
                                               ")");
                }
        });
    }
    for (auto& t : pool) t.join();
    for (int id = 0; id < kThreads; ++id)
        for (const auto& e : failures[id]) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace modp::test
