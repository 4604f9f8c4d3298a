// interp and random: sparse interpolation of a host polynomial treated as a black box.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "arith.h"
#include "blackbox.h"
#include "cli.h"
#include "commands.h"
#include "errors.h"
#include "host_bridge.h"
#include "interp.h"
#include "output.h"
#include "point.h"
#include "random_poly.h"
#include "terms.h"

namespace modp_host_tool {

namespace {

constexpr const char* kInterpHelp =
    "usage: modp-host interp EXPR --vars x,y,... [--prime P] [--as-sum]\n"
    "                          [--evaluator gcd8|evalgp1|sequence]\n"
    "\n"
    "Parses EXPR (integers, the variables, + - * ^ and parentheses) into a host POLY over the\n"
    "variables, or into an expanded SUM with --as-sum, and recovers it by sparse interpolation\n"
    "of its black box: values at the powers of a point of distinct small primes, the minimal\n"
    "polynomial by BerlekampMassey64s, the monomial values by polroots64s, the coefficients by\n"
    "VandermondeSolve64s, the number of terms found by doubling. Prints the recovered\n"
    "polynomial (coefficients as symmetric residues mod P) and whether it equals EXPR.\n"
    "\n"
    "  --vars x,y,...   the variables, in the order of printing (at most 32)\n"
    "  --prime P        a prime, 3 <= P < 2^63 (default 2^63 - 25); every monomial value at the\n"
    "                   point must stay below P\n"
    "  --as-sum         evaluate an expanded SUM instead of a POLY\n"
    "  --evaluator E    gcd8: libgcd8 eval64s with power tables (default)\n"
    "                   evalgp1: libevalgp1 eval64s\n"
    "                   sequence: libgcd8 support discovery, then evaladd64s/evalnext64s\n"
    "\n"
    "Exit status 0 when the result equals EXPR, 1 when it does not, 2 for bad input.\n";

constexpr const char* kRandomHelp =
    "usage: modp-host random --vars N --terms T --degree D [--seed S] [--prime P]\n"
    "                        [--as-sum] [--evaluator gcd8|evalgp1|sequence] [--print]\n"
    "\n"
    "Makes a random sparse polynomial in x1..xN with T distinct monomials of total degree at\n"
    "most D and coefficients in [-999, 999] with the host stand-in, interpolates it as interp\n"
    "does, and prints the stages with their times and whether the result is exact.\n"
    "\n"
    "  --vars N      number of variables, 1..15\n"
    "  --terms T     number of terms, 1..8192\n"
    "  --degree D    highest total degree\n"
    "  --seed S      seed of the polynomial (default 1)\n"
    "  --print       print the recovered polynomial too\n"
    "  (--prime, --as-sum, --evaluator as for interp)\n";

constexpr size_t kMaxVariables = 32;  // the support routines take at most 32 variables
constexpr size_t kMaxTerms = 8192;    // Berlekamp-Massey then runs on at most 32768 values

struct Settings {
    int64_t p = kDefaultPrime;
    bool as_sum = false;
    Evaluator evaluator = Evaluator::gcd8;
};

Settings read_settings(const Args& args) {
    Settings s;
    s.p = parse_prime(args.value("prime"));
    s.as_sum = args.flag("as-sum");
    if (auto e = args.value("evaluator")) s.evaluator = parse_evaluator(*e);
    return s;
}

std::string point_text(const Point& pt, const std::vector<std::string>& vars) {
    std::string s;
    for (size_t i = 0; i < vars.size(); ++i)
        s += (i ? ", " : "") + vars[i] + "=" + std::to_string(pt.alpha[i]);
    return s;
}

struct Outcome {
    Point point;
    Recovered recovered;
    std::vector<Term> reference;  // canonical
    bool exact = false;
};

// The highest exponents and total degree of terms as stored, vanishing coefficients included: the
// evaluators size their power tables from these.
void stored_degrees(const std::vector<Term>& raw, size_t nvars, std::vector<int>& degs, int& total) {
    std::vector<int> d = variable_degrees(raw, nvars);
    int t = total_degree(raw);
    for (size_t i = 0; i < nvars; ++i) degs[i] = std::max(degs[i], d[i]);
    total = std::max(total, t);
}

// Chooses the point for f (a POLY or SUM of the session), interpolates it and compares the result
// with `expected`. `stored` holds the terms of f as stored, for the degrees.
Outcome interpolate_expression(HostSession& session, HostRef f, const std::vector<Term>& stored,
                               const std::vector<Term>& expected, const std::vector<std::string>& vars,
                               const Settings& st, Libraries& libs) {
    if (st.evaluator != Evaluator::gcd8 && !session.immediate_coefficients(f))
        throw UsageError(std::string("the ") + evaluator_name(st.evaluator) +
                         " evaluator needs every coefficient below 2^62 in magnitude; use --evaluator gcd8");
    std::vector<int> degs(vars.size(), 0);
    int total = 0;
    stored_degrees(stored, vars.size(), degs, total);
    Outcome out;
    out.point = choose_point(degs, total, st.p, vars);
    out.reference = canonical(expected, st.p);
    if (out.reference.size() > kMaxTerms)
        throw UsageError("EXPR has " + std::to_string(out.reference.size()) +
                         " terms; the tool takes at most " + std::to_string(kMaxTerms));
    progress("%s %s, %zu terms, total degree %d, at the powers of (%s) mod %lld",
             evaluator_name(st.evaluator), st.as_sum ? "SUM" : "POLY", out.reference.size(), total,
             point_text(out.point, vars).c_str(), static_cast<long long>(st.p));
    // Setting the black box up (the support discovery of the sequence evaluator) counts as
    // evaluation.
    auto t0 = std::chrono::steady_clock::now();
    auto box = make_black_box(st.evaluator, session, f, st.as_sum, out.point, st.p, libs);
    double setup_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    out.recovered = interpolate(*box, out.point, st.p, libs);
    out.recovered.stages.evaluations_ms += setup_ms;
    const auto& got = out.recovered.terms;
    out.exact = got.size() == out.reference.size() &&
                std::equal(got.begin(), got.end(), out.reference.begin(),
                           [](const Term& a, const Term& b) { return a.exps == b.exps && a.coef == b.coef; });
    return out;
}

}  // namespace

int run_interp(const std::vector<std::string>& argv, Libraries& libs) {
    Args args(argv, {"vars", "prime", "evaluator"}, {"as-sum"});
    if (args.help()) {
        std::fputs(kInterpHelp, results());
        return 0;
    }
    if (args.positionals().size() != 1)
        throw UsageError("interp takes one expression (see modp-host interp --help)");
    const std::vector<std::string> vars = parse_variables(args.required("vars"));
    if (vars.size() > kMaxVariables) throw UsageError("--vars: more than 32 variables");
    const Settings st = read_settings(args);
    const std::string& expr = args.positionals()[0];

    HostSession session(vars);
    // The POLY is parsed in any case: it checks EXPR and gives the terms to compare with.
    HostRef poly = session.parse(expr, false);
    std::vector<Term> stored = session.terms(poly, st.p);
    const std::vector<Term> expected = stored;
    HostRef f = poly;
    if (st.as_sum) {
        f = session.parse(expr, true);
        std::vector<Term> sum_terms = session.terms(f, st.p);
        stored.insert(stored.end(), sum_terms.begin(), sum_terms.end());
    }
    Outcome out = interpolate_expression(session, f, stored, expected, vars, st, libs);
    std::fprintf(results(), "%s\n", format_polynomial(out.recovered.terms, vars, st.p).c_str());
    std::fprintf(results(), "check: %s\n", out.exact ? "equals EXPR" : "DIFFERS from EXPR");
    return out.exact ? 0 : kStatusFailure;
}

int run_random(const std::vector<std::string>& argv, Libraries& libs) {
    Args args(argv, {"vars", "terms", "degree", "seed", "prime", "evaluator"}, {"as-sum", "print"});
    if (args.help()) {
        std::fputs(kRandomHelp, results());
        return 0;
    }
    if (!args.positionals().empty())
        throw UsageError("random takes no argument " + quoted(args.positionals()[0]));
    const int nvars = static_cast<int>(parse_integer(args.required("vars"), 1, 15, "--vars"));
    const int nterms = static_cast<int>(parse_integer(args.required("terms"), 1, 8192, "--terms"));
    const int degree = static_cast<int>(parse_integer(args.required("degree"), 0, 1 << 20, "--degree"));
    const uint64_t seed = static_cast<uint64_t>(args.integer("seed", 0, INT64_MAX).value_or(1));
    const Settings st = read_settings(args);

    std::vector<std::string> vars;
    for (int i = 1; i <= nvars; ++i) {
        std::string v = std::to_string(i);
        v.insert(v.begin(), 'x');
        vars.push_back(v);
    }
    // The requested degrees must fit the prime before anything is drawn.
    choose_point(std::vector<int>(nvars, degree), degree, st.p, vars);
    std::vector<Term> terms = random_terms(nvars, nterms, degree, seed);
    HostSession session(vars);
    HostRef f = session.build(terms, st.as_sum);
    const std::vector<Term> stored = session.terms(f, st.p);
    // Compared with the terms as generated, not as read back from the host object.
    Outcome out = interpolate_expression(session, f, stored, terms, vars, st, libs);
    const Stages& sg = out.recovered.stages;

    FILE* o = results();
    std::fprintf(
        o, "polynomial: %d terms in %s..%s, total degree <= %d, coefficients in [-999, 999], seed %llu\n",
        nterms, vars.front().c_str(), vars.back().c_str(), degree, static_cast<unsigned long long>(seed));
    std::fprintf(o, "host object: %s, evaluator %s, prime %lld\n", st.as_sum ? "SUM" : "POLY",
                 evaluator_name(st.evaluator), static_cast<long long>(st.p));
    std::fprintf(o, "point: %s\n", point_text(out.point, vars).c_str());
    std::fprintf(o, "%-18s %-30s %12s\n", "stage", "work", "time");
    auto row = [&](const char* stage, const std::string& work, double ms) {
        std::fprintf(o, "%-18s %-30s %9.1f ms\n", stage, work.c_str(), ms);
    };
    row("evaluations", std::to_string(sg.values) + " values", sg.evaluations_ms);
    row("Berlekamp-Massey",
        std::to_string(sg.rounds) + " runs, last on " + std::to_string(sg.values) + " values",
        sg.berlekamp_massey_ms);
    row("roots", std::to_string(out.recovered.terms.size()) + " monomial values", sg.roots_ms);
    row("solve", std::to_string(out.recovered.terms.size()) + " coefficients", sg.solve_ms);
    if (args.flag("print"))
        std::fprintf(o, "%s\n", format_polynomial(out.recovered.terms, vars, st.p).c_str());
    std::fprintf(o, "result: %s, %zu of %zu terms\n", out.exact ? "exact" : "NOT exact",
                 out.recovered.terms.size(), out.reference.size());
    return out.exact ? 0 : kStatusFailure;
}

}  // namespace modp_host_tool
