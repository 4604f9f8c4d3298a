// toeplitz-det: the determinant of a symmetric Toeplitz matrix whose generating sequence holds two
// variables, evaluated over a grid by libdetinterp4's black box and interpolated there.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "arith.h"
#include "cli.h"
#include "commands.h"
#include "errors.h"
#include "interp.h"
#include "json.h"
#include "modp/libdetinterp4.h"
#include "output.h"
#include "terms.h"

namespace modp_host_tool {

namespace {

constexpr const char* kHelp =
    "usage: modp-host toeplitz-det T0,T1,...,Tn-1 --ia I --ib J [--prime P] [--json]\n"
    "\n"
    "The determinant of the n x n symmetric Toeplitz matrix with entries T|r-c|, in which T(I-1)\n"
    "is replaced by x and then T(J-1) by y (positions count from 1; y wins when I = J), as a\n"
    "polynomial in x and y with coefficients mod P. The entries are integers; the ones at the\n"
    "positions I and J may be written x and y. libdetinterp4's callBB evaluates the determinant\n"
    "on a grid of points 0, 1, 2, ... and interp2var2 interpolates the grid.\n"
    "\n"
    "  --ia I      position of x, 1..n\n"
    "  --ib J      position of y, 1..n\n"
    "  --prime P   a prime, 3 <= P < 2^63 (default 2^63 - 25)\n"
    "  --json      one JSON object instead of the text\n";

constexpr int kMaxOrder = 128;  // (n + 1)^2 determinants of order n: seconds at this size

// The highest power in which the entry T_k can appear in the determinant of order n: a term of
// the determinant takes one entry per row and per column, and T_k fills n cells for k = 0 and
// 2(n - k) cells otherwise.
int64_t degree_bound(int n, int k) { return k == 0 ? n : std::min(n, 2 * (n - k)); }

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

// Checks all input first, then evaluates the determinant on the grid, interpolates, and prints
// canonical terms as text or JSON. Bad input throws UsageError before any library function is
// looked up here.
int run_toeplitz(const std::vector<std::string>& argv, Libraries& libs) {
    Args args(argv, {"ia", "ib", "prime"}, {"json"});
    if (args.help()) {
        std::fputs(kHelp, results());
        return 0;
    }
    if (args.positionals().size() != 1)
        throw UsageError(
            "toeplitz-det takes one comma-separated sequence (see modp-host toeplitz-det --help)");
    const int64_t p = parse_prime(args.value("prime"));
    const std::string& seq = args.positionals()[0];
    std::vector<std::string> items;
    // The item is stored before the test for a comma, so the last one is kept and an empty
    // sequence yields one empty item. The size check runs only after a further comma: 128 entries
    // pass, and the comma that announces a 129th throws.
    for (size_t start = 0;;) {
        size_t comma = seq.find(',', start);
        items.push_back(seq.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
        if (items.size() >= static_cast<size_t>(kMaxOrder))
            throw UsageError("the sequence has more than " + std::to_string(kMaxOrder) + " entries");
    }
    const int n = static_cast<int>(items.size());
    if (n < 2) throw UsageError("the sequence needs at least two entries");
    // Both positions count from 1, so the matching index into t is one less, as in the
    // degree_bound calls below.
    const int ia = static_cast<int>(parse_integer(args.required("ia"), 1, n, "--ia"));
    const int ib = static_cast<int>(parse_integer(args.required("ib"), 1, n, "--ib"));
    std::vector<int64_t> t(n);
    for (int i = 0; i < n; ++i) {
        const std::string what = "entry " + std::to_string(i + 1) + " of the sequence";
        // A written x or y must stand exactly where --ia or --ib puts it. When both name the same
        // position y replaces x, so a written x is rejected there even though its position
        // matches.
        if (items[i] == "x" || items[i] == "y") {
            int at = items[i] == "x" ? ia : ib;
            if (i + 1 != at || (items[i] == "x" && ia == ib))
                throw UsageError(what + " is " + items[i] + ", but " + items[i] + " sits at position " +
                                 std::to_string(at) + (items[i] == "x" && ia == ib ? " under y" : ""));
            // This position is replaced by a variable in the determinant, so the 0 only fills the
            // slot.
            t[i] = 0;
        } else {
            t[i] = reduce(parse_integer(items[i], INT64_MIN, INT64_MAX, what), p);
        }
    }

    // With equal positions x does not occur, and degree 0 leaves a single grid column for it. For
    // n = 3, --ia 1 and --ib 3, N is 3 and M is min(3, 2*(3-2)) = 2, giving a 4 x 3 grid.
    const int64_t N = ia == ib ? 0 : degree_bound(n, ia - 1);
    const int64_t M = degree_bound(n, ib - 1);
    const int64_t K = std::max(N, M);
    // The points 0..K must be distinct mod p, or the interpolation would divide by a zero
    // difference. A bound of 3 needs four points, so p = 3 is refused.
    if (K + 1 > p)
        throw UsageError("--prime " + std::to_string(p) + " has fewer than " + std::to_string(K + 1) +
                         " residues for the interpolation points");

    auto newton_inverses = libs.fn<modp_detinterp4_NewtonInverses_fn>("libdetinterp4", "NewtonInverses");
    auto call_bb = libs.fn<modp_detinterp4_callBB_fn>("libdetinterp4", "callBB");
    auto interp2var2 = libs.fn<modp_detinterp4_interp2var2_fn>("libdetinterp4", "interp2var2");

    // Both variables draw their points from the same array, so it is sized for the larger degree
    // K, while v has one cell per pair of exponents.
    std::vector<int64_t> x(K + 1), inv(K + 1, 0), v((N + 1) * (M + 1));
    for (int64_t i = 0; i <= K; ++i) x[i] = i;
    // The inverses depend only on the points and p, and must be ready before interp2var2 receives
    // them.
    newton_inverses(x.data(), K + 1, inv.data(), p);
    progress("toeplitz-det: order %d, degrees <= %lld in x and %lld in y, %lld grid points", n,
             static_cast<long long>(N), static_cast<long long>(M), static_cast<long long>((N + 1) * (M + 1)));
    auto t0 = std::chrono::steady_clock::now();
    // Fills v with the determinant's values at the grid points; the returned count is used only
    // for reporting.
    int64_t count = call_bb(t.data(), n, ia, ib, N, M, x.data(), v.data(), p, 0);
    const double eval_ms = ms_since(t0);
    progress("toeplitz-det: %lld black-box evaluations", static_cast<long long>(count));
    // The clock restarts here so that the evaluation time stays out of the interpolation figure.
    t0 = std::chrono::steady_clock::now();
    // Works in place: v goes in holding values and comes out holding coefficients, so the values
    // are gone afterwards.
    interp2var2(nullptr, nullptr, N, M, K, x.data(), inv.data(), v.data(), p);
    const double interp_ms = ms_since(t0);
    progress("toeplitz-det: grid interpolated");

    std::vector<Term> terms;
    // The exponent of x runs fastest in v. With N = 3, the coefficient of x^2*y is at 2 + 1*4 = 6.
    for (int64_t j = 0; j <= M; ++j)
        for (int64_t i = 0; i <= N; ++i)
            terms.push_back({{static_cast<int>(i), static_cast<int>(j)}, v[i + j * (N + 1)]});
    // N and M are only upper bounds, so many cells can be zero; this drops them and sets the
    // printing order. A determinant that vanishes mod p leaves an empty list, printed as "0".
    terms = canonical(terms, p);
    if (!args.flag("json")) {
        std::fprintf(results(), "%s\n", format_polynomial(terms, {"x", "y"}, p).c_str());
        return 0;
    }
    JsonWriter j(results());
    j.field("command", "toeplitz-det");
    // The sequence is echoed as typed, with any x or y and with entries not reduced mod p.
    j.field("sequence", seq);
    j.field("order", n);
    j.field("ia", ia);
    j.field("ib", ib);
    j.strings("variables", {"x", "y"});
    j.field("prime", p);
    // These are numbers of points per variable, one more than the degree bounds.
    j.begin_object("grid");
    j.field("x", static_cast<int64_t>(N + 1));
    j.field("y", static_cast<int64_t>(M + 1));
    j.end_object();
    j.begin_array("stages");
    j.begin_object();
    j.field("stage", "evaluations");
    j.field("work", std::to_string(count) + " determinants");
    j.field("ms", eval_ms);
    j.end_object();
    j.begin_object();
    j.field("stage", "interpolation");
    j.field("work", std::to_string((N + 1) * (M + 1)) + " grid points");
    j.field("ms", interp_ms);
    j.end_object();
    j.end_array();
    j.terms("terms", terms, p);
    j.field("verdict", "interpolated");
    j.finish();
    return 0;
}

}  // namespace modp_host_tool
