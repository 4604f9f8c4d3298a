// interp and random: sparse interpolation of a host polynomial treated as a black box.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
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
#include "json.h"
#include "output.h"
#include "parallel.h"
#include "point.h"
#include "random_poly.h"
#include "terms.h"

namespace modp_host_tool {

namespace {

// The limits and defaults here are plain text. The 32 repeats kMaxVariables and the default primes
// repeat those select_point uses, so a change there must be made here too.
constexpr const char* kInterpHelp =
    "usage: modp-host interp EXPR --vars x,y,... [--prime P] [--as-sum]\n"
    "                          [--evaluator gcd8|evalgp1|sequence] [--decode auto|small|dlog]\n"
    "                          [--threads N] [--json]\n"
    "\n"
    "Parses EXPR (integers, the variables, + - * ^ and parentheses) into a host POLY over the\n"
    "variables, or into an expanded SUM with --as-sum, and recovers it by sparse interpolation\n"
    "of its black box: values at the powers of a point, the minimal polynomial by\n"
    "BerlekampMassey64s, the monomial values by polroots64s, the coefficients by\n"
    "VandermondeSolve64s, the number of terms found by the search, and the result checked\n"
    "against the black box at fresh random points. Prints the recovered polynomial\n"
    "(coefficients as symmetric residues mod P) and whether it equals EXPR.\n"
    "\n"
    "  --vars x,y,...   the variables, in the order of printing (at most 32)\n"
    "  --prime P        a prime, 3 <= P < 2^63 (default 2^63 - 25 for small, 2^62 - 55 for dlog)\n"
    "  --as-sum         evaluate an expanded SUM instead of a POLY\n"
    "  --evaluator E    gcd8: libgcd8 eval64s with power tables (default)\n"
    "                   evalgp1: libevalgp1 eval64s\n"
    "                   sequence: libgcd8 support discovery, then evaladd64s/evalnext64s\n"
    "  --decode D       small: a point of small primes, monomial values below P, decoded by\n"
    "                   trial division; dlog: the powers w^((D+1)^i) of a primitive root w,\n"
    "                   decoded by discrete logarithms (P - 1 must have only factors below\n"
    "                   2^20); auto (default): small where it fits, dlog otherwise\n"
    "  --threads N      threads for the values (default: the cores this process may use);\n"
    "                   the results are the same for every N\n"
    "  --json           one JSON object instead of the text\n"
    "\n"
    "Exit status 0 when the result equals EXPR, 1 when it does not, 2 for bad input.\n";

// The ranges for --vars and --terms repeat the bounds run_random passes to parse_integer; keep the
// two in step.
constexpr const char* kRandomHelp =
    "usage: modp-host random --vars N --terms T --degree D [--seed S] [--prime P]\n"
    "                        [--as-sum] [--evaluator gcd8|evalgp1|sequence] [--print]\n"
    "                        [--decode auto|small|dlog] [--threads N] [--json]\n"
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
    "  (--prime, --as-sum, --evaluator, --decode, --threads, --json as for interp)\n";

constexpr size_t kMaxVariables = 32;  // the support routines take at most 32 variables
constexpr size_t kMaxTerms = 8192;    // Berlekamp-Massey then runs on at most 18464 values

// The options interp and random have in common, filled once by read_settings and then only read.
// An option that is not given keeps the default written here, except threads, which falls back on
// the number of available cores.
struct Settings {
    std::optional<int64_t> prime;  // as given; the decoding picks the default otherwise
    bool as_sum = false;
    bool json = false;
    Evaluator evaluator = Evaluator::gcd8;
    DecodeChoice decode = DecodeChoice::automatic;
    int threads = 1;
};

Settings read_settings(const Args& args) {
    Settings s;
    if (auto v = args.value("prime")) s.prime = parse_prime(v);
    s.as_sum = args.flag("as-sum");
    s.json = args.flag("json");
    if (auto e = args.value("evaluator")) s.evaluator = parse_evaluator(*e);
    if (auto d = args.value("decode")) s.decode = parse_decode(*d);
    s.threads = static_cast<int>(args.integer("threads", 1, 1024).value_or(available_cores()));
    return s;
}

// Options that take a value, shared by both commands. run_random adds its own three to a copy, so
// a name added here is accepted by both, and read_settings has to read it for it to have an
// effect.
const std::vector<std::string> kInterpValueOptions = {"vars", "prime", "evaluator", "decode", "threads"};

// What one interpolation leaves for printing. The terms in recovered and in reference both belong
// to the prime in point, so they can be compared only with each other, not with those of a run at
// another prime.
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
    // The results are only ever raised, so the caller must pass degs with nvars entries and start
    // them at 0. Terms may repeat in raw without changing anything, since only maxima are taken.
    for (size_t i = 0; i < nvars; ++i) degs[i] = std::max(degs[i], d[i]);
    total = std::max(total, t);
}

// Chooses the point for f (a POLY or SUM of the session), interpolates it and compares the result
// with expected(p), the terms f should have mod the prime p of the point. `stored` holds the terms
// of f as stored, for the degrees.
Outcome interpolate_expression(HostSession& session, HostRef f, const std::vector<Term>& stored,
                               const std::function<std::vector<Term>(int64_t)>& expected,
                               const std::vector<std::string>& vars, const Settings& st, Libraries& libs) {
    // Refused before a point is chosen or a value computed. gcd8 is the one evaluator that skips
    // this test, which is why the message points to it.
    if (st.evaluator != Evaluator::gcd8 && !session.immediate_coefficients(f))
        throw UsageError(std::string("the ") + evaluator_name(st.evaluator) +
                         " evaluator needs every coefficient below 2^62 in magnitude; use --evaluator gcd8");
    std::vector<int> degs(vars.size(), 0);
    int total = 0;
    stored_degrees(stored, vars.size(), degs, total);
    Outcome out;
    // Without --prime the prime itself comes out of this call, as it depends on which decoding
    // fits the degrees. Everything below must therefore use p from the point and not st.prime,
    // which may be empty.
    out.point = select_point(st.decode, degs, total, st.prime, vars);
    const int64_t p = out.point.p;
    // Residues lie below p, so at p <= 2^62 none can reach the limit and the loop is not needed.
    // Small-prime points pass at any p, because their values are tiny; it is the powers of the
    // primitive root that can be too large. The first variable is not tested.
    if (st.evaluator == Evaluator::sequence && st.as_sum && p > (int64_t{1} << 62))
        for (size_t i = 1; i < vars.size(); ++i)
            if (out.point.alpha[i] >= (int64_t{1} << 62))
                throw UsageError(
                    "the sequence evaluator passes the point of a SUM as host immediates, "
                    "below 2^62, but " +
                    vars[i] + " takes " + std::to_string(out.point.alpha[i]) + "; use a --prime below 2^62");
    // The expected terms are asked for only now because they depend on p. The size limit below
    // then counts the terms of the canonical form, not those stored in the host object.
    out.reference = canonical(expected(p), p);
    if (out.reference.size() > kMaxTerms)
        throw UsageError("EXPR has " + std::to_string(out.reference.size()) +
                         " terms; the tool takes at most " + std::to_string(kMaxTerms));
    progress(
        "%s %s, %zu terms, total degree %d, at the powers of (%s) mod %lld, %s decoding, up to %d thread%s",
        evaluator_name(st.evaluator), st.as_sum ? "SUM" : "POLY", out.reference.size(), total,
        point_text(out.point, vars).c_str(), static_cast<long long>(p),
        out.point.decoding == Decoding::dlog ? "discrete-logarithm" : "small-prime", st.threads,
        st.threads == 1 ? "" : "s");
    // Setting the black box up (the support discovery of the sequence evaluator) counts as
    // evaluation.
    auto t0 = std::chrono::steady_clock::now();
    auto box = make_black_box(st.evaluator, session, f, st.as_sum, out.point, st.threads, libs);
    // The time is taken before interpolate starts and added to its evaluation stage afterwards, so
    // setup is counted once and does not fall into another stage.
    double setup_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    out.recovered = interpolate(*box, out.point, libs, RunOptions{st.threads, true});
    out.recovered.stages.evaluations_ms += setup_ms;
    const auto& got = out.recovered.terms;
    // The sizes are compared first because std::equal is given no end for the second range and
    // would read past a shorter reference. Terms are matched position by position, so both lists
    // must be in the same order; equal terms in another order would count as a difference.
    out.exact = got.size() == out.reference.size() &&
                std::equal(got.begin(), got.end(), out.reference.begin(),
                           [](const Term& a, const Term& b) { return a.exps == b.exps && a.coef == b.coef; });
    return out;
}

// One line of the stage table. stage points to a string literal and is not owned, while work is
// built for each run and so is held as a string.
struct StageRow {
    const char* stage;
    std::string work;
    double ms;
};

// Builds the rows for both the JSON array and the text table, so the two agree. Roots, decode and
// solve all show the number of recovered terms n: with 5 terms found under small primes, they read
// 5 monomial values, 5 factorings and 5 coefficients.
std::vector<StageRow> stage_rows(const Outcome& out) {
    const Stages& sg = out.recovered.stages;
    const size_t n = out.recovered.terms.size();
    return {
        {"evaluations", std::to_string(sg.values) + " values", sg.evaluations_ms},
        {"Berlekamp-Massey",
         std::to_string(sg.rounds) + " runs, last on " + std::to_string(sg.values) + " values",
         sg.berlekamp_massey_ms},
        {"roots", std::to_string(n) + " monomial values", sg.roots_ms},
        {"decode",
         std::to_string(n) + (out.point.decoding == Decoding::dlog ? " discrete logarithms" : " factorings"),
         sg.decode_ms},
        {"solve", std::to_string(n) + " coefficients", sg.solve_ms},
        {"check", std::to_string(sg.checks) + " fresh points", sg.check_ms},
    };
}

// The members every --json object of interp and random has.
void json_run(JsonWriter& j, const Outcome& out, const std::vector<std::string>& vars, const Settings& st) {
    // Writes into an object the caller has already begun: run_interp and run_random put their own
    // members first and call finish() themselves after this returns.
    const Point& pt = out.point;
    const Stages& sg = out.recovered.stages;
    j.strings("variables", vars);
    j.field("host_object", st.as_sum ? "SUM" : "POLY");
    j.field("evaluator", evaluator_name(st.evaluator));
    j.field("threads", st.threads);
    j.field("prime", pt.p);
    j.field("decode", pt.decoding == Decoding::dlog ? "dlog" : "small");
    j.begin_object("point");
    for (size_t i = 0; i < vars.size(); ++i) j.field(vars[i], pt.alpha[i]);
    j.end_object();
    // These members exist only for discrete logarithms. The loop over pt.weight has to stay inside
    // this test, since a small-prime point leaves that vector empty. A variable that does not
    // occur shows the exponent 0.
    if (pt.decoding == Decoding::dlog) {
        j.field("root", pt.omega);
        j.field("base", pt.base);
        j.begin_object("exponents");
        for (size_t i = 0; i < vars.size(); ++i) j.field(vars[i], pt.weight[i]);
        j.end_object();
    }
    j.begin_array("stages");
    for (const StageRow& r : stage_rows(out)) {
        j.begin_object();
        j.field("stage", r.stage);
        j.field("work", r.work);
        j.field("ms", r.ms);
        j.end_object();
    }
    j.end_array();
    j.field("values", sg.values);
    j.field("runs", sg.rounds);
    j.terms("terms", out.recovered.terms, pt.p);
    j.field("verdict", out.exact ? "exact" : "differs");
}

}  // namespace

// Parses EXPR, interpolates it and prints the outcome. The return value is the exit status, 0 for
// an equal result and kStatusFailure otherwise; bad input leaves as a UsageError and is not turned
// into a status here.
int run_interp(const std::vector<std::string>& argv, Libraries& libs) {
    Args args(argv, {kInterpValueOptions.begin(), kInterpValueOptions.end()}, {"as-sum", "json"});
    // Help is answered before the expression and --vars are asked for, so that --help works alone.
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
    // The POLY is parsed in any case: it checks EXPR and gives the terms to compare with. The
    // exponents do not depend on the prime, which the degrees then choose.
    HostRef poly = session.parse(expr, false);
    // The coefficients read here at the default prime are not compared with anything. These terms
    // only supply the degrees; the comparison reads the POLY again at the prime finally chosen.
    std::vector<Term> stored = session.terms(poly, kDefaultPrime);
    HostRef f = poly;
    if (st.as_sum) {
        f = session.parse(expr, true);
        std::vector<Term> sum_terms = session.terms(f, kDefaultPrime);
        // The SUM's terms are added to those of the POLY, not put in their place, so the degrees
        // cover both objects. The duplicates this makes do no harm, as stored_degrees takes
        // maxima.
        stored.insert(stored.end(), sum_terms.begin(), sum_terms.end());
    }
    // This reads poly even under --as-sum, so a SUM is checked against the terms of the separately
    // parsed POLY. It captures session and poly by reference and must not outlive this call.
    auto expected = [&](int64_t p) { return session.terms(poly, p); };
    Outcome out = interpolate_expression(session, f, stored, expected, vars, st, libs);
    const int64_t p = out.point.p;
    if (st.json) {
        JsonWriter j(results());
        j.field("command", "interp");
        j.field("expression", expr);
        json_run(j, out, vars, st);
        j.field("check", out.exact ? "equals EXPR" : "DIFFERS from EXPR");
        j.finish();
    } else {
        std::fprintf(results(), "%s\n", format_polynomial(out.recovered.terms, vars, p).c_str());
        std::fprintf(results(), "check: %s\n", out.exact ? "equals EXPR" : "DIFFERS from EXPR");
    }
    return out.exact ? 0 : kStatusFailure;
}

// Draws a polynomial from the seed, builds it as a host object and interpolates it like interp.
// The known terms serve as the reference, so the run tests the whole path from building to
// recovery.
int run_random(const std::vector<std::string>& argv, Libraries& libs) {
    std::set<std::string> options(kInterpValueOptions.begin(), kInterpValueOptions.end());
    options.insert({"terms", "degree", "seed"});
    Args args(argv, options, {"as-sum", "print", "json"});
    if (args.help()) {
        std::fputs(kRandomHelp, results());
        return 0;
    }
    if (!args.positionals().empty())
        throw UsageError("random takes no argument " + quoted(args.positionals()[0]));
    const int nvars = static_cast<int>(parse_integer(args.required("vars"), 1, 15, "--vars"));
    const int nterms = static_cast<int>(parse_integer(args.required("terms"), 1, 8192, "--terms"));
    // Degree 0 is allowed but leaves only the constant monomial, so it works with --terms 1 and
    // random_terms refuses a larger number.
    const int degree = static_cast<int>(parse_integer(args.required("degree"), 0, 1 << 20, "--degree"));
    // The upper limit INT64_MAX lets the seed be cast back to int64_t for the JSON output without
    // changing its value.
    const uint64_t seed = static_cast<uint64_t>(args.integer("seed", 0, INT64_MAX).value_or(1));
    const Settings st = read_settings(args);

    std::vector<std::string> vars;
    for (int i = 1; i <= nvars; ++i) {
        std::string v = std::to_string(i);
        v.insert(v.begin(), 'x');
        vars.push_back(v);
    }
    // The requested degrees must fit a decoding before anything is drawn.
    select_point(st.decode, std::vector<int>(nvars, degree), degree, st.prime, vars);
    // The point chosen just above is dropped; that call matters only for the error it may throw.
    // interpolate_expression chooses again from the degrees the drawn terms really have, which can
    // be lower and so lead to another point or decoding.
    std::vector<Term> terms = random_terms(nvars, nterms, degree, seed);
    HostSession session(vars);
    HostRef f = session.build(terms, st.as_sum);
    // Used for the degrees only, so the prime passed here need not be the one the interpolation
    // runs at.
    const std::vector<Term> stored = session.terms(f, kDefaultPrime);
    // Compared with the terms as generated, not as read back from the host object.
    Outcome out = interpolate_expression(
        session, f, stored, [&](int64_t) { return terms; }, vars, st, libs);
    const int64_t p = out.point.p;
    if (st.json) {
        JsonWriter j(results());
        j.field("command", "random");
        j.begin_object("polynomial");
        j.field("vars", nvars);
        j.field("terms", nterms);
        j.field("degree", degree);
        j.field("seed", static_cast<int64_t>(seed));
        j.end_object();
        json_run(j, out, vars, st);
        j.finish();
        // The JSON form ends here. It lists the recovered terms in any case, so --print affects
        // only the text below.
        return out.exact ? 0 : kStatusFailure;
    }

    FILE* o = results();
    std::fprintf(
        o, "polynomial: %d terms in %s..%s, total degree <= %d, coefficients in [-999, 999], seed %llu\n",
        nterms, vars.front().c_str(), vars.back().c_str(), degree, static_cast<unsigned long long>(seed));
    std::fprintf(o, "host object: %s, evaluator %s, prime %lld\n", st.as_sum ? "SUM" : "POLY",
                 evaluator_name(st.evaluator), static_cast<long long>(p));
    std::fprintf(o, "point: %s\n", point_text(out.point, vars).c_str());
    // The columns match the rows below: the time heading is 12 wide, as are 9 characters of number
    // followed by " ms".
    std::fprintf(o, "%-18s %-30s %12s\n", "stage", "work", "time");
    for (const StageRow& r : stage_rows(out))
        std::fprintf(o, "%-18s %-30s %9.1f ms\n", r.stage, r.work.c_str(), r.ms);
    if (args.flag("print")) std::fprintf(o, "%s\n", format_polynomial(out.recovered.terms, vars, p).c_str());
    // Equal counts do not imply an exact result, since a coefficient or an exponent may still
    // differ; the verdict comes from out.exact alone.
    std::fprintf(o, "result: %s, %zu of %zu terms\n", out.exact ? "exact" : "NOT exact",
                 out.recovered.terms.size(), out.reference.size());
    return out.exact ? 0 : kStatusFailure;
}

}  // namespace modp_host_tool
