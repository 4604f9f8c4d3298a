// libevalgp1's eval64s on host objects built from the fuzzer's bytes: a POLY, an expanded SUM or a
// NAME over up to six variables, with the variable and value LISTs now and then bent out of shape
// (a value that is not immediate, a variable missing or named twice, a coefficient or constant
// beyond the immediates, an exponent -1, a LIST where a LIST is not expected). Each case must give
// the value of naive evaluation, the code that its refusal has, or the message and status 1.
#include <algorithm>
#include <map>

#include "support/fuzz.h"

using namespace modp::fuzz;
using namespace modp::hoststub;

namespace {

using Eval = int64_t (*)(Word, Word, Word, int64_t);

struct Case {
    Arena a;
    std::vector<Word> vars;  // the polynomial's variables
    std::vector<Term> terms;
    int64_t p = 2;
};

BigInt coefficient(Bytes& in) {
    if (in.one_in(12)) return BigInt::from_limbs(in.one_in(2), {in.word() | (uint64_t{1} << 63)});
    const int64_t c = static_cast<int64_t>(in.word() >> 1) >> in.below(63);
    return BigInt(in.one_in(2) ? -c : c);
}

// The expected outcome of eval64s on a SUM built by Arena::sum from `terms` (whose NAMEs are
// `vars`), with X the elements xs and A the values as (is_immediate, value) pairs.
void check_sum(const Case& c, Word f, const std::vector<Word>& xs, const std::vector<Word>& as,
               const Outcome& got) {
    const int64_t p = c.p;
    for (Word w : as)
        if (!is_imm(w)) return expect_stop(got, "alpha[i] is not immediate\n");
    std::vector<Word> sorted = xs;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return expect_stop(got, "x names a variable twice\n");
    std::map<Word, int64_t> point;
    for (size_t k = 0; k < xs.size(); ++k) point[xs[k]] = residue(imm_value(as[k]), p);
    // The degree pass over the terms in storage order: a variable absent from X or a constant
    // beyond the immediates gives 0, an exponent below -1 (or not an int) -1.
    const Word* o = words(f);
    const uint32_t pairs = (length_of(f) - 1) / 2;
    for (uint32_t k = 0; k < pairs; ++k) {
        const Word term = o[2 * k + 1];
        if (is_imm(term)) continue;
        if (type_of(term) == kName || type_of(term) == kName2) {
            if (!point.count(term)) return expect_return(got, {0});
        } else if (type_of(term) == kProd) {
            const Word* q = words(term);
            for (uint32_t j = 0; 2 * j + 2 < length_of(term); ++j) {
                if (!point.count(q[2 * j + 1])) return expect_return(got, {0});
                if (q[2 * j + 2] + 1 > (Word{1} << 32)) return expect_return(got, {-1});
            }
        } else {
            return expect_return(got, {0});
        }
    }
    // The evaluation pass.
    int64_t r = 0;
    for (uint32_t k = 0; k < pairs; ++k) {
        const Word term = o[2 * k + 1], cw = o[2 * k + 2];
        if (is_imm(term)) {
            r = addmod(r, residue(imm_value(term), p), p);
            continue;
        }
        if (!is_imm(cw)) return expect_return(got, {-2});
        int64_t m = residue(imm_value(cw), p);
        if (type_of(term) == kProd) {
            const Word* q = words(term);
            for (uint32_t j = 0; 2 * j + 2 < length_of(term); ++j) {
                const int64_t e = imm_value(q[2 * j + 2]);
                if (e < 0) return expect_return(got, {-1});
                m = mulmod(m, powmod(point[q[2 * j + 1]], static_cast<uint64_t>(e), p), p);
            }
        } else {
            m = mulmod(m, point[term], p);
        }
        r = addmod(r, m, p);
    }
    expect_return(got, {r});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Eval eval = fn<Eval>("libevalgp1", "eval64s");
    Bytes in(data, size);
    Case c;
    c.p = in.prime();
    const int n = static_cast<int>(in.below(7));
    for (int k = 0; k < n; ++k) c.vars.push_back(c.a.name(std::string(1, static_cast<char>('a' + k))));
    const int t = static_cast<int>(in.below(12));
    for (int s = 0; s < t; ++s) {
        Term term;
        for (int k = 0; k < n; ++k)
            term.exps.push_back(in.one_in(3) ? 0 : static_cast<uint32_t>(in.below(9)));
        term.coef = coefficient(in);
        Word m;
        if (!pack_monomial(term.exps, m)) continue;
        c.terms.push_back(term);
    }
    // X: the variables in an order of the bytes' choosing, one now and then dropped, doubled or
    // replaced; A: their values, one now and then not an immediate.
    std::vector<Word> xs = c.vars;
    for (size_t k = xs.size(); k > 1; --k) std::swap(xs[k - 1], xs[in.below(k)]);
    const int bend = static_cast<int>(in.below(10));
    if (bend == 1 && !xs.empty()) xs.pop_back();
    const bool doubled = bend == 2 && xs.size() > 1;
    if (doubled) xs[0] = xs[1];
    if (bend == 3 && !xs.empty()) xs[0] = c.a.name("stranger");
    std::vector<Word> as;
    std::vector<int64_t> values;
    for (size_t k = 0; k < xs.size(); ++k) {
        const int64_t v = static_cast<int64_t>(in.word() >> 2) - (int64_t{1} << 61);
        as.push_back(imm(in.one_in(4) ? in.residue(std::min(c.p, kImmMax)) : v));
    }
    if (bend == 4 && !as.empty()) as[in.below(as.size())] = c.a.big(false, {1, 1});
    const Word X = bend == 5 ? c.a.seq(xs) : c.a.list(xs);
    const Word A = bend == 6 ? c.a.seq(as) : c.a.list(as);
    const int64_t p = c.p;

    const int kind = static_cast<int>(in.below(3));
    Word f;
    if (kind == 0) {
        f = c.a.poly(c.vars, c.terms).obj;
    } else if (kind == 1) {
        f = c.a.sum(c.vars, c.terms).obj;
        // An exponent -1, a PROD base that is no variable of X: the refusals of the SUM path.
        if (in.one_in(6) && length_of(f) > 2 && !is_imm(words(f)[1]) && type_of(words(f)[1]) == kProd)
            const_cast<Word*>(words(words(f)[1]))[2] = imm(in.one_in(2) ? -1 : -2);
    } else {
        f = n > 0 ? c.vars[in.below(n)] : c.a.name("lonely");
        if (in.one_in(8)) f = c.a.prod({{f, 2}});
    }
    const Outcome got = run([&](std::vector<int64_t>& w) { w.push_back(eval(f, X, A, p)); });

    // The expected outcome, check by check in the order of the routine.
    if (bend == 5) return expect_stop(got, "x must be a list\n"), 0;
    if (bend == 6) return expect_stop(got, "alpha must be a list\n"), 0;
    if (kind == 0) {
        if (xs.size() != c.vars.size()) return expect_return(got, {-1}), 0;
        for (size_t k = 0; k < xs.size(); ++k) {
            if (std::find(c.vars.begin(), c.vars.end(), xs[k]) == c.vars.end())
                return expect_stop(got, "variable mismatch\n"), 0;
            if (!is_imm(as[k])) return expect_stop(got, "alpha[i] is not immediate\n"), 0;
        }
        if (doubled) return expect_stop(got, "x names a variable twice\n"), 0;
        std::map<Word, int64_t> point;
        for (size_t k = 0; k < xs.size(); ++k) point[xs[k]] = residue(imm_value(as[k]), p);
        for (const Term& term : c.terms) {
            int64_t v;
            if (!term.coef.fits_immediate(v)) return expect_stop(got, "coefficients must be immediate\n"), 0;
        }
        int64_t want;
        if (!host_value(f, point, p, want)) fail("the reference cannot evaluate the POLY", got, "");
        return expect_return(got, {want}), 0;
    }
    if (kind == 1) return check_sum(c, f, xs, as, got), 0;
    if (!is_imm(f) && type_of(f) == kProd) return expect_stop(got, "invalid type for f\n"), 0;
    const auto at = std::find(xs.begin(), xs.end(), f);
    if (at == xs.end()) return expect_stop(got, "invalid type for f\n"), 0;
    const Word a = as[at - xs.begin()];
    if (!is_imm(a)) return expect_stop(got, "alpha is not immediate\n"), 0;
    if (doubled) return expect_stop(got, "x names a variable twice\n"), 0;
    expect_return(got, {residue(imm_value(a), p)});
    return 0;
}
