// lift: a bivariate lifting problem with a known answer, lifted by libhensel2's two drivers, each
// result checked by multiplying the factors back together.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "arith.h"
#include "cli.h"
#include "commands.h"
#include "errors.h"
#include "interp.h"
#include "modp/libhensel2.h"
#include "output.h"

namespace modp_host_tool {

namespace {

constexpr const char* kHelp =
    "usage: modp-host lift --factors N --degree A [--lc K] [--prime P] [--seed S]\n"
    "\n"
    "Makes N random factors of bidegree (A, A) in x and y, their product A(x, y) and their\n"
    "images at a random y = alpha, and lifts the images back to bivariate factors with\n"
    "libhensel2: HenselLiftCubic (workspace sized by allocateSpaceCubic) and, where A's leading\n"
    "coefficient in x is a constant, HenselLiftQuartic. Each lift is checked: the product of its\n"
    "factors must be A. Prints the stages with their times.\n"
    "\n"
    "  --factors N   number of factors, 2..16\n"
    "  --degree A    degree of each factor in x and in y, 1..128, with N*A <= 256\n"
    "  --lc K        draw the factors here, with a leading coefficient in x of y-degree K\n"
    "                (0..A; 0 makes it a constant, so both drivers apply); without --lc the\n"
    "                problem comes from createProblem2, every coefficient random\n"
    "  --prime P     a prime, N*A + 2 < P < 2^63 (default 2^63 - 25)\n"
    "  --seed S      seed of the problem and of alpha (default 1)\n"
    "\n"
    "Exit status 0 when every lift gives A back, 1 when one fails or differs, 2 for bad input.\n";

// At the largest sizes the quartic driver takes about half a second and the cubic driver's
// workspace, which grows as n*log(n)*dx*dy, some 200 MB.
constexpr int kMaxFactors = 16;
// The product bound is usually the tighter one: 16 factors allow degree 16 at most, while 2
// factors may reach degree 128.
constexpr int kMaxDegree = 128;
constexpr int kMaxProductDegree = 256;

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// splitmix64: the tool's own draws (alpha, the factors of --lc).
struct Draws {
    // The whole state is this one word, so the same seed and the same order of calls give the same
    // draws. Adding or moving a draw changes the problem that a seed stands for.
    uint64_t s;
    uint64_t next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int64_t residue(int64_t p) { return static_cast<int64_t>(next() % static_cast<uint64_t>(p)); }
    // For p = 7 the remainder is 0..5 and the result 1..6. p must be at least 2, or the division
    // would be by zero.
    int64_t nonzero(int64_t p) { return 1 + static_cast<int64_t>(next() % static_cast<uint64_t>(p - 1)); }
};

// A dense bivariate polynomial: the coefficient of x^i y^j at j*(dx + 1) + i.
struct Bivar {
    // dx and dy are bounds that fix the layout, not exact degrees: the top coefficients may be
    // zero. With dx = 2, the coefficient of x y^3 is at 3*3 + 1 = 10.
    int dx = 0, dy = 0;
    std::vector<int64_t> c;
    Bivar(int dx_, int dy_) : dx(dx_), dy(dy_), c(static_cast<size_t>(dx_ + 1) * (dy_ + 1), 0) {}
    // Reads as zero above the bounds, which lets polynomials of different shapes be compared.
    // Negative indices are not checked.
    int64_t at(int i, int j) const {
        return i <= dx && j <= dy ? c[static_cast<size_t>(j) * (dx + 1) + i] : 0;
    }
};

// One lifting problem, which both drivers read and neither changes through this struct. dx and dy
// are the bounds of the product A, n*a each, while a bounds each single factor.
struct Problem {
    int n, a, dx, dy;
    int64_t p, alpha;
    Bivar A{0, 0};
    std::vector<int64_t> images;  // f_j(x, alpha) at j*(a + 1)
    std::string source;
};

// The product of factors given as bivariate arrays with their own bounds, by libhensel2's
// polmulbivarN64s.
Bivar product(const std::vector<Bivar>& f, int64_t p, Libraries& libs) {
    auto mul = libs.fn<modp_hensel2_polmulbivarN64s_fn>("libhensel2", "polmulbivarN64s");
    // The bounds of a product are the sums of the factors' bounds, so C has room for every term
    // even when top coefficients are zero.
    int cx = 0, cy = 0;
    std::vector<int64_t*> ptr;
    std::vector<int> dX, dY;
    for (const Bivar& g : f) {
        cx += g.dx, cy += g.dy;
        // Only the address is kept, so f must stay alive and unresized until mul() returns. The
        // cast is there because the pointer array holds non-const pointers.
        ptr.push_back(const_cast<int64_t*>(g.c.data()));
        dX.push_back(g.dx), dY.push_back(g.dy);
    }
    // m is cx rounded up to an even number. For cx = 5, m is 6 and s is the larger of 2*6 + 6 = 18
    // and 7*8/2 + 1 = 29, so 29.
    const size_t m = cx % 2 ? cx + 1 : cx, rows = cy + 1;
    const size_t s = std::max<size_t>(2 * m + 6, (m + 1) * (m + 2) / 2 + 1);
    // Scratch space for mul(), in words. Two factors with cx = cy = 4 give m = 4, rows = 5 and s =
    // 16, hence 5 + 5 + 25 + 25 + 10 + 5 + 16 = 91.
    std::vector<int64_t> W(rows + (m + 1) + (m + 1) * (m + 1) + (m + 1) * rows + f.size() * rows + (m + 1) +
                           s);
    Bivar C(cx, cy);
    mul(ptr.data(), C.c.data(), dX.data(), dY.data(), cx, cy, static_cast<int>(f.size()), p, W.data());
    return C;
}

// Compares up to the larger of the two bounds in each variable, so an array padded with zero rows
// or columns equals its trimmed form.
bool equal(const Bivar& X, const Bivar& Y) {
    const int mx = std::max(X.dx, Y.dx), my = std::max(X.dy, Y.dy);
    for (int j = 0; j <= my; ++j)
        for (int i = 0; i <= mx; ++i)
            if (X.at(i, j) != Y.at(i, j)) return false;
    return true;
}

// The factors of --lc K: every coefficient of x^0 .. x^(a-1) in the rows 0 .. a random, the
// coefficient of x^a random in the rows 0 .. K (non-zero in rows 0 and K) and zero above.
std::vector<Bivar> draw_factors(Draws& g, int n, int a, int K, int64_t p) {
    std::vector<Bivar> f;
    for (int j = 0; j < n; ++j) {
        Bivar F(a, a);
        for (int r = 0; r <= a; ++r)
            for (int i = 0; i <= a; ++i) {
                // Cells of the x^a column above row K are left at the zero they were built with.
                // With K = 0 that column holds one non-zero constant, and so the leading
                // coefficient of the product does not involve y.
                int64_t& v = F.c[static_cast<size_t>(r) * (a + 1) + i];
                if (i < a)
                    v = g.residue(p);
                else if (r == 0 || r == K)
                    v = g.nonzero(p);
                else if (r < K)
                    v = g.residue(p);
            }
        f.push_back(std::move(F));
    }
    return f;
}

// Builds A and the images of its factors at y = alpha. A negative K means that --lc was not given
// and the library makes the problem; otherwise the factors are drawn here, multiplied and
// evaluated. ms receives the time of that work, symbol lookups included.
Problem make_problem(int n, int a, int K, int64_t p, uint64_t seed, Libraries& libs, double& ms) {
    Problem pr{n, a, n * a, n * a, p, 0, Bivar(n * a, n * a), {}, {}};
    Draws g{seed};
    // Drawn before the two ways part, so a seed gives the same alpha with and without --lc for the
    // same prime. It is never zero.
    pr.alpha = g.nonzero(p);
    pr.images.assign(static_cast<size_t>(n) * (a + 1), 0);
    const auto t0 = Clock::now();
    if (K < 0) {
        auto create = libs.fn<modp_hensel2_createProblem2_fn>("libhensel2", "createProblem2");
        // These two exports are variables, not functions: symbol() gives their addresses. Both are
        // written before create() is called, and on each call, so nothing left over from earlier
        // use of them remains.
        auto* gs = static_cast<uint64_t*>(libs.symbol("libhensel2", "seed"));
        auto* gm = static_cast<uint64_t*>(libs.symbol("libhensel2", "mult"));
        const size_t np = pr.dx + 1, mp = pr.dy + 1;
        // The division by 2 is exact, since np and dx + 2 are consecutive numbers: for dx = 4 it
        // is 5*6/2 = 15.
        std::vector<int64_t> W(3 * np * mp + np * np + 2 * np + static_cast<size_t>(n) * (a + 1) +
                               std::max<size_t>(2 * pr.dx + 6, np * (pr.dx + 2) / 2 + 1));
        *gs = seed;
        *gm = 6364136223846793005ULL;
        create(pr.A.c.data(), pr.images.data(), n, a, a, pr.dx, pr.dy, pr.alpha, p, W.data());
        pr.source = "createProblem2";
    } else {
        const std::vector<Bivar> f = draw_factors(g, n, a, K, p);
        pr.A = product(f, p, libs);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i <= a; ++i) {
                int64_t v = 0;
                // Horner's rule in y, from row a down to row 0, reduced at each step. With a = 1,
                // rows 3 and 2, and alpha = 5, v goes 0, 2, then 2*5 + 3 = 13 (mod p).
                for (int r = a; r >= 0; --r) v = addmod(mulmod(v, pr.alpha, p), f[j].at(i, r), p);
                pr.images[static_cast<size_t>(j) * (a + 1) + i] = v;
            }
        pr.source = "factors with a leading coefficient of y-degree " + std::to_string(K);
    }
    ms = ms_since(t0);
    return pr;
}

// Rows 0 .. rows - 1 of a block with rows of dx + 1 words, cut to the bidegree of its non-zero
// coefficients.
Bivar factor_of(const int64_t* block, int dx, int rows) {
    // The two degrees are found separately, so they may come from different coefficients. A block
    // of zeros gives bidegree (0, 0) with the single coefficient 0.
    int fx = 0, fy = 0;
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i <= dx; ++i)
            if (block[static_cast<size_t>(r) * (dx + 1) + i] != 0) fx = std::max(fx, i), fy = std::max(fy, r);
    // The copy changes the row length from dx + 1 to fx + 1. Trimming matters because product()
    // adds up the bounds: four factors left at dx = 64 would be multiplied as a product of degree
    // 256 in x instead of 64.
    Bivar F(fx, fy);
    for (int r = 0; r <= fy; ++r)
        for (int i = 0; i <= fx; ++i)
            F.c[static_cast<size_t>(r) * (fx + 1) + i] = block[static_cast<size_t>(r) * (dx + 1) + i];
    return F;
}

// The drivers' failure messages are printed without a line feed; ending the line keeps the
// tool's next line of progress a line of its own.
void end_library_line() {
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Three cases are told apart by ran and note. Not run: note says why. Run with a note: the driver
// returned an error and nothing was checked. Run without a note: ok tells whether the product
// matched A.
struct Outcome {
    bool ran = false, ok = false;
    std::string work, note;
    double lift_ms = 0, check_ms = 0;
};

// Runs lift() (the driver's call, returning its result) with `words` words of workspace, and on
// success factors() (the lifted factors in powers of y), whose product must be A.
template <class Lift, class Factors>
Outcome run_driver(const char* name, int64_t words, const Problem& pr, Libraries& libs, Lift&& lift,
                   Factors&& factors) {
    Outcome o;
    o.ran = true;
    o.work = std::to_string(words) + " words of workspace";
    auto t0 = Clock::now();
    const int rc = lift();
    o.lift_ms = ms_since(t0);
    // A driver that fails leaves ok false and check_ms at 0, and factors() is not called on its
    // output.
    if (rc != 0) {
        end_library_line();
        o.note = std::string(name) + " returned " + std::to_string(rc) + ", " + o.work;
        return o;
    }
    t0 = Clock::now();
    // factors() runs inside the timed part, so unpacking the lifted factors counts as checking
    // time, not lifting time.
    o.ok = equal(product(factors(), pr.p, libs), pr.A);
    o.check_ms = ms_since(t0);
    return o;
}

Outcome lift_cubic(const Problem& pr, Libraries& libs) {
    auto lift = libs.fn<modp_hensel2_HenselLiftCubic_fn>("libhensel2", "HenselLiftCubic");
    auto space = libs.fn<modp_hensel2_allocateSpaceCubic_fn>("libhensel2", "allocateSpaceCubic");
    const int64_t words = space(pr.n, pr.dx, pr.dy, pr.a);
    // Each factor gets a block of its own, twice the size of A's array: for dx = dy = 4 that is 50
    // words, and factor 1 starts at word 50.
    const size_t block = 2 * static_cast<size_t>(pr.dx + 1) * (pr.dy + 1);
    std::vector<int64_t> F(pr.n * block, 0), rowdeg(static_cast<size_t>(pr.n) * (pr.dy + 1), 0),
        ydeg(pr.n, 0), W(static_cast<size_t>(words), 0);
    // Both lambdas work on the buffers above by reference, and the second reads what the first
    // left in F and ydeg. run_driver() must therefore call lift before factors, and before this
    // function returns.
    return run_driver(
        "HenselLiftCubic", words, pr, libs,
        [&] {
            return lift(pr.A.c.data(), pr.dx, pr.dy, rowdeg.data(), ydeg.data(), pr.images.data(), pr.n, pr.a,
                        F.data(), pr.alpha, W.data(), pr.p);
        },
        [&] {
            std::vector<Bivar> f;
            // The y-degree reported for a factor is capped at dy, so no more than dy + 1 rows of
            // its block are read.
            for (int j = 0; j < pr.n; ++j)
                f.push_back(factor_of(F.data() + j * block, pr.dx,
                                      static_cast<int>(std::min<int64_t>(ydeg[j], pr.dy)) + 1));
            return f;
        });
}

Outcome lift_quartic(const Problem& pr, Libraries& libs) {
    // Column dx holds the leading coefficient in x. A non-zero entry in any row above 0 means that
    // it depends on y, and the driver is skipped with ran left false, which does not count as a
    // failure.
    for (int j = 1; j <= pr.dy; ++j)
        if (pr.A.at(pr.dx, j) != 0) {
            Outcome o;
            o.note = "not applicable: A's leading coefficient in x involves y";
            return o;
        }
    auto lift = libs.fn<modp_hensel2_HenselLiftQuartic_fn>("libhensel2", "HenselLiftQuartic");
    auto expand = libs.fn<modp_hensel2_ExpandOutBivar_fn>("libhensel2", "ExpandOutBivar");
    const int64_t n = pr.n, d = pr.a, nd = n * d;
    // The largest of four needs, in words. For n = 2, d = 4 and dx = dy = 8 they are 32*9 = 288,
    // 41, 40 and 64, so 288.
    const int64_t words =
        std::max({32 * (int64_t{pr.dy} + 1), d + 5 + 4 * nd, 4 * n * (d + 1), 2 * (d + pr.dx + 2 * nd + 4)});
    const size_t block = static_cast<size_t>(pr.dx + 1) * (pr.dy + 1);
    std::vector<int64_t> F(pr.n * block, 0), W(static_cast<size_t>(words), 0);
    return run_driver(
        "HenselLiftQuartic", words, pr, libs,
        [&] {
            return lift(pr.A.c.data(), pr.dx, pr.dy, pr.images.data(), pr.n, pr.a, F.data(), pr.alpha,
                        W.data(), pr.p);
        },
        [&] {
            std::vector<Bivar> f;
            for (int j = 0; j < pr.n; ++j) {
                // expand() converts the block in place, so this lambda may run only once per lift:
                // a second pass would shift factors that are already in powers of y.
                int64_t* G = F.data() + j * block;
                expand(G, pr.dx, pr.dy, pr.alpha, pr.p);  // powers of y - alpha to powers of y
                f.push_back(factor_of(G, pr.dx, pr.dy + 1));
            }
            return f;
        });
}

}  // namespace

// Checks the options, makes one problem, runs both drivers on it and prints a table. Bad input is
// thrown as UsageError before any library function is called.
int run_lift(const std::vector<std::string>& argv, Libraries& libs) {
    Args args(argv, {"factors", "degree", "lc", "prime", "seed"}, {});
    if (args.help()) {
        std::fputs(kHelp, results());
        return 0;
    }
    if (!args.positionals().empty())
        throw UsageError("lift takes no argument " + quoted(args.positionals()[0]));
    const int n = static_cast<int>(parse_integer(args.required("factors"), 2, kMaxFactors, "--factors"));
    const int a = static_cast<int>(parse_integer(args.required("degree"), 1, kMaxDegree, "--degree"));
    // Both numbers are already range-checked, so n * a is at most 2048 and cannot overflow.
    if (n * a > kMaxProductDegree)
        throw UsageError("--factors " + std::to_string(n) + " and --degree " + std::to_string(a) +
                         " make a product of degree " + std::to_string(n * a) + "; the tool takes at most " +
                         std::to_string(kMaxProductDegree));
    // -1 stands for an absent --lc, since 0 is a value of its own: it asks for a constant leading
    // coefficient.
    const int K = static_cast<int>(args.integer("lc", 0, a).value_or(-1));
    const int64_t p = parse_prime(args.value("prime"));
    // For two factors of degree 3 the limit is 8, so 11 is the smallest prime accepted.
    if (p <= n * a + 2)
        throw UsageError("--prime " + std::to_string(p) + " has too few residues for a product of degree " +
                         std::to_string(n * a) + " (it must exceed " + std::to_string(n * a + 2) + ")");
    const uint64_t seed = static_cast<uint64_t>(args.integer("seed", 0, INT64_MAX).value_or(1));

    double make_ms = 0;
    const Problem pr = make_problem(n, a, K, p, seed, libs, make_ms);
    progress("lift: %d factors of bidegree (%d, %d), A of bidegree (%d, %d) mod %lld, alpha = %lld", n, a, a,
             pr.dx, pr.dy, static_cast<long long>(p), static_cast<long long>(pr.alpha));
    const Outcome cubic = lift_cubic(pr, libs);
    progress("lift: cubic driver %s", cubic.ran ? (cubic.ok ? "checked" : "failed") : cubic.note.c_str());
    const Outcome quartic = lift_quartic(pr, libs);
    progress("lift: quartic driver %s",
             quartic.ran ? (quartic.ok ? "checked" : "failed") : quartic.note.c_str());

    // Results are written only after both lifts are over, so an exception thrown by either one
    // leaves no partial table behind.
    FILE* o = results();
    std::fprintf(o, "problem: %d factors of bidegree (%d, %d), %s, seed %llu\n", n, a, a, pr.source.c_str(),
                 static_cast<unsigned long long>(seed));
    std::fprintf(o, "A: bidegree (%d, %d), prime %lld, alpha %lld\n", pr.dx, pr.dy, static_cast<long long>(p),
                 static_cast<long long>(pr.alpha));
    std::fprintf(o, "%-14s %-50s %12s\n", "stage", "work", "time");
    auto row = [&](const char* stage, const std::string& work, double ms) {
        std::fprintf(o, "%-14s %-50s %9.1f ms\n", stage, work.c_str(), ms);
    };
    row("problem", K < 0 ? "createProblem2" : "factors drawn, polmulbivarN64s", make_ms);
    const std::string product_text = "product of " + std::to_string(n) + " factors";
    // Prints one line for a driver that was skipped or returned an error, and two for one that was
    // checked, the second saying whether the product equals A.
    auto report = [&](const char* lift, const char* check, const char* name, const Outcome& r) {
        if (!r.ran) {
            std::fprintf(o, "%-14s %s\n", lift, r.note.c_str());
            return;
        }
        if (!r.note.empty()) {
            row(lift, r.note, r.lift_ms);
            return;
        }
        row(lift, std::string(name) + ", " + r.work, r.lift_ms);
        row(check, product_text + (r.ok ? " = A" : " != A"), r.check_ms);
    };
    report("cubic lift", "cubic check", "HenselLiftCubic", cubic);
    report("quartic lift", "quartic check", "HenselLiftQuartic", quartic);

    // The cubic driver must succeed. The quartic one counts only if it ran, so a problem it does
    // not apply to can still exit with 0.
    const bool ok = cubic.ok && (!quartic.ran || quartic.ok);
    std::fprintf(o, "result: %s, cubic%s\n", ok ? "factors multiply to A" : "a lift FAILED",
                 quartic.ran ? " and quartic" : "");
    return ok ? 0 : kStatusFailure;
}

}  // namespace modp_host_tool
