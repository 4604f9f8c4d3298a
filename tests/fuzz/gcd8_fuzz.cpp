// libgcd8's readers on host objects built from the fuzzer's bytes.
//
// eval64s: unexpanded expressions (integers of any size, NAMEs, SUMs and PRODs nested to any
// depth, POLYs) with random degree bounds and LISTs bent out of shape now and then; the value or
// the error code, and what is printed on the way, must be those of a reference that reads the
// objects in the same order.
//
// evalLIST64s: LISTs of POLYs, expanded SUMs, PRODs, NAMEs and integers at a point of residues,
// with an unreduced value, a variable missing, a negative or non-immediate power, a base that is
// no NAME and elements of other kinds now and then; the values, or the first stop's message.
//
// getsupport64s and evaldeg64s: POLYs in up to five variables, with a main variable or a bound
// out of range and coefficients beyond the immediates now and then.
//
// evalSUM64s and getSUMsupport64s: expanded SUMs in a main variable x with negative powers of the
// other variables, zero values, terms of other kinds and degree bounds too small; the image and
// the support must be those of naive evaluation, or the stop its message and status 1.
#include <algorithm>
#include <cstdio>
#include <map>

#include "support/fuzz.h"

using namespace modp::fuzz;
using namespace modp::hoststub;

namespace {

// The code for a power above its variable's degree bound; fuzz_eval also expects it when a bound
// itself is negative.
constexpr int64_t kBeyondBound = -11;

using Eval = int64_t (*)(Word, Word, Word, Word, int64_t);
using Image = int (*)(Word, Word, Word, Word, int, int64_t*, int64_t);
using Support = int (*)(Word, Word, Word, Word, int, int*, int64_t*, int64_t*, int64_t);

// Mixes three size classes so that each way of storing an integer comes up: two limbs, a wide
// range around zero, and in half the draws a small value from -10 to 10, where zeros and ones are
// frequent.
BigInt any_integer(Bytes& in) {
    switch (in.below(4)) {
        case 0:
            // The | 1 keeps the second limb nonzero, so the number cannot shrink to a single limb.
            return BigInt::from_limbs(in.one_in(2), {in.word(), in.word() | 1});
        case 1:
            // The shift leaves 62 bits, so the result runs from -2^61 to 2^61 - 1.
            return BigInt(static_cast<int64_t>(in.word() >> 2) - (int64_t{1} << 61));
        default:
            return BigInt(static_cast<int64_t>(in.below(21)) - 10);
    }
}

// ---- eval64s --------------------------------------------------------------------------------

struct Expressions {
    // The arena, the byte source and the variable list are held by reference and must outlive the
    // generator.
    Arena& a;
    Bytes& in;
    const std::vector<Word>& vars;  // the variables of X
    int budget = 60;                // objects left to build

    // A name outside X comes up one time in ten, and whenever X is empty, since x0 is then unknown
    // too; the empty case must be caught before below() is asked for an index.
    Word name() {
        return in.one_in(10) ? a.name("stranger") : vars.empty() ? a.name("x0") : vars[in.below(vars.size())];
    }

    // Recursion ends in two ways: once the budget is spent or the depth passes 5, only kinds 0 to
    // 2 are drawn, which are leaves. The budget falls on every call, leaves included, and may go
    // below zero while pending parents still fetch their operands.
    Word build(int depth) {
        const int kind =
            budget-- <= 0 || depth > 5 ? static_cast<int>(in.below(3)) : static_cast<int>(in.below(8));
        switch (kind) {
            case 0:
                return a.integer(any_integer(in));
            case 1:
            case 2:
                return name();
            case 3:
            case 4: {
                std::vector<std::pair<Word, Word>> pairs;
                // Between zero and three pairs; an empty SUM is a legal draw and the reference
                // gives it the value 0. The braces fix the order of the two build calls, term
                // first, so the same bytes give the same tree.
                for (int k = static_cast<int>(in.below(4)); k > 0; --k)
                    pairs.push_back({build(depth + 1), build(depth + 1)});
                return a.sum_of(pairs);
            }
            case 5: {
                std::vector<Word> body;
                for (int k = static_cast<int>(in.below(4)); k > 0; --k) {
                    body.push_back(in.one_in(3) ? build(depth + 1) : name());
                    // Exponents run from -3 to 6; a NAME in their place makes the reference answer
                    // -1.
                    body.push_back(in.one_in(16) ? name() : imm(static_cast<int64_t>(in.below(10)) - 3));
                }
                // Laid down as raw words, because a base may be a whole expression and an exponent
                // may be no integer.
                return a.object(kProd, body);
            }
            case 6: {
                std::vector<Word> pv;
                for (Word v : vars)
                    if (in.one_in(2)) pv.push_back(v);
                // A variable missing from X makes the whole POLY fail with -7, whatever its terms
                // are.
                if (in.one_in(8)) pv.push_back(a.name("stranger"));
                std::vector<Term> terms(in.below(5));
                for (auto& t : terms) {
                    for (size_t k = 0; k < pv.size(); ++k)
                        t.exps.push_back(static_cast<uint32_t>(in.below(5)));
                    t.coef = any_integer(in);
                }
                Built b = a.poly(pv, terms);
                // If the drawn terms do not make a POLY, one without terms over the same variables
                // takes its place, so a stranger among them still has its effect.
                return b.ok() ? b.obj : a.poly(pv, {}).obj;
            }
            default:
                // The empty LIST is the kind that evaluation has no case for; it leads to the
                // idfail line.
                return in.one_in(2) ? a.list({}) : a.integer(any_integer(in));
        }
    }
};

// The reference of evalrec: the same order of reading, the same codes, the same printed lines.
struct Reference {
    // X, V and deg run in parallel: variable X[i] has the value V[i], already reduced mod p, and
    // the bound deg[i].
    const std::vector<Word>& X;
    const std::vector<int64_t>& V;
    const std::vector<int64_t>& deg;
    int64_t p;
    // Collects every line in the order it would appear; lines stay here even when the evaluation
    // ends in an error code.
    std::string printed;

    int first(Word w) const {
        for (size_t i = 0; i < X.size(); ++i)
            if (X[i] == w) return static_cast<int>(i);
        return -1;
    }
    // POLY variables are looked up from the end of X, while NAMEs and PROD bases use the first
    // match. The two differ only if X holds a name twice.
    int last(Word w) const {
        for (size_t i = X.size(); i-- > 0;)
            if (X[i] == w) return static_cast<int>(i);
        return -1;
    }
    int64_t integer(Word w) const {
        if (is_imm(w)) return residue(imm_value(w), p);
        const Word* o = words(w);
        // The limbs start at word 3 and their count is the low half of word 1; the sign is not in
        // the limbs but in the type of the object.
        std::vector<uint64_t> limbs(o + 3, o + 3 + static_cast<uint32_t>(o[1]));
        return big_residue(BigInt::from_limbs(type_of(w) == kBigNeg, limbs), p);
    }
    // Returns a residue on [0,p) or a negative code. Since no residue is negative, callers can
    // tell the two apart by sign alone and pass a code up unchanged.
    int64_t eval(Word f) {
        if (is_imm(f)) return integer(f);
        const Word* o = words(f);
        const uint32_t len = length_of(f);
        switch (type_of(f)) {
            case kBigPos:
            case kBigNeg:
                return integer(f);
            case kSum: {
                int64_t r = 0;
                // Word 0 is the header and pairs follow it, so a length of 5 gives k = 0 and 1,
                // reading words 1 to 4.
                for (uint32_t k = 0; 2 * k + 2 < len; ++k) {
                    // Both halves are evaluated before either is tested. If the term is an unknown
                    // NAME and the coefficient a LIST, the result is the term's -4, yet the
                    // coefficient's idfail line is still printed.
                    const int64_t t = eval(o[2 * k + 1]), c = eval(o[2 * k + 2]);
                    if (t < 0) return t;
                    if (c < 0) return c;
                    r = addmod(r, mulmod(t, c, p), p);
                }
                return r;
            }
            case kProd: {
                int64_t r = 1 % p;
                for (uint32_t k = 0; 2 * k + 2 < len; ++k) {
                    const Word base = o[2 * k + 1], ew = o[2 * k + 2];
                    // The exponent is tested before the base is touched, so a bad exponent hides
                    // any line or code the base would have caused.
                    if (!is_imm(ew)) return -1;
                    const int64_t e = imm_value(ew), ae = e < 0 ? -e : e;
                    int64_t t;
                    // Only a base that is itself a variable of X has its power held against the
                    // bound. For (x0^2)^3 the inner PROD checks 2 against deg[0], and the outer
                    // power 3 is not checked.
                    if (const int i = first(base); i >= 0) {
                        // The bound applies to the size of the power: with a bound of 2, both x^3
                        // and x^-3 are refused.
                        if (ae > deg[i]) return kBeyondBound;
                        t = powmod(V[i], static_cast<uint64_t>(ae), p);
                    } else {
                        t = eval(base);
                        if (t < 0) return t;
                        t = powmod(t, static_cast<uint64_t>(ae), p);
                    }
                    // The power is taken first and then inverted. With p = 7, base 3 and e = -2:
                    // 3^2 = 2 and the inverse of 2 is 4. A zero has no inverse, hence the separate
                    // exit with its own line and code.
                    if (e < 0) {
                        if (t == 0) {
                            printed += "division by zero\n";
                            return -2;
                        }
                        t = invmod(t, p);
                    }
                    r = mulmod(r, t, p);
                }
                return r;
            }
            case kName:
            case kName2: {
                const int i = first(f);
                if (i < 0) return -4;
                // A bare NAME counts as a first power, so a bound of 0 refuses it; an unknown name
                // is reported before any bound is read.
                if (deg[i] < 1) return kBeyondBound;
                return V[i];
            }
            case kPoly: {
                const auto pv = seq_elements(o[1]);
                std::vector<int> pos;
                // All variables are located before the first term is read, so a missing one fails
                // the POLY even if no term uses it or there are no terms.
                for (Word v : pv) {
                    pos.push_back(last(v));
                    if (pos.back() < 0) {
                        printed += "poly is not fully evaluated\n";
                        return -7;
                    }
                }
                int64_t r = 0;
                // Term t has its packed monomial at word 2 + 2t and its coefficient at 3 + 2t;
                // word 1 holds the variable sequence.
                for (uint32_t t = 0; 3 + 2 * t < len; ++t) {
                    const Word cw = o[3 + 2 * t];
                    // The coefficient's type is checked before the monomial's exponents, so -8
                    // wins over a broken bound in the same term.
                    if (!is_imm(cw) && type_of(cw) != kBigPos && type_of(cw) != kBigNeg) return -8;
                    int64_t c = integer(cw);
                    const auto e = unpack_monomial(o[2 + 2 * t], static_cast<int>(pv.size()));
                    for (size_t k = 0; k < e.size(); ++k) {
                        if (e[k] == 0) continue;
                        if (e[k] > deg[pos[k]]) return kBeyondBound;
                        c = mulmod(c, powmod(V[pos[k]], e[k], p), p);
                    }
                    r = addmod(r, c, p);
                }
                return r;
            }
            default: {
                char line[32];
                std::snprintf(line, sizeof line, "idfail=%d\n", type_of(f));
                printed += line;
                return -1;
            }
        }
    }
};

// Builds an expression and matching argument lists, spoils at most one argument, and compares the
// routine with either the code for that argument or the answer of Reference.
void fuzz_eval(Bytes& in) {
    static const Eval eval = fn<Eval>("libgcd8", "eval64s");
    Arena a;
    const int64_t p = in.prime();
    const int n = static_cast<int>(in.below(5));
    std::vector<Word> xs;
    for (int k = 0; k < n; ++k) xs.push_back(a.name(std::string("x") + static_cast<char>('0' + k)));
    std::vector<int64_t> V, deg;
    std::vector<Word> as, ds;
    for (int k = 0; k < n; ++k) {
        // A third of the values are 0, 1 or 2, so that division by zero is reached often. The
        // routine gets the value as drawn, usually unreduced, while the reference gets its
        // residue.
        const int64_t v =
            in.one_in(3) ? static_cast<int64_t>(in.below(3)) : static_cast<int64_t>(in.word() >> 2);
        as.push_back(imm(v));
        V.push_back(residue(v, p));
        // Bounds from 0 to 6 overlap the exponents that build() draws, so both sides of each bound
        // are met.
        deg.push_back(static_cast<int64_t>(in.below(7)));
        ds.push_back(imm(deg.back()));
    }
    Expressions gen{a, in, xs};
    const Word f = gen.build(0);
    // One number picks the defect, so two defects never occur together and each expected code
    // stands alone. Values outside 1 to 7 leave the arguments intact, as do 1, 2 and 4 when there
    // are no variables.
    const int bend = static_cast<int>(in.below(16));
    // The value 5 would be fine as an immediate; it is its form as a big integer object that must
    // be refused.
    if (bend == 1 && n > 0) as[0] = a.big(false, {5});
    if (bend == 2 && n > 0) ds[0] = a.name("x0");
    // One value more than there are variables, a mismatch of lengths that can be made even when X
    // is empty.
    if (bend == 3) as.push_back(imm(1));
    if (bend == 4 && n > 0) ds[0] = imm(-1);
    const Word X = bend == 5 ? a.seq(xs) : a.list(xs);
    const Word A = bend == 6 ? a.seq(as) : a.list(as);
    const Word D = bend == 7 ? a.seq(ds) : a.list(ds);
    const Outcome got = run([&](std::vector<int64_t>& w) { w.push_back(eval(f, X, A, D, p)); });
    // The argument checks, in the routine's order, then the bounds, then the expression.
    const int64_t code = bend == 5 ? -2 : bend == 6 ? -4 : bend == 7 ? -7 : bend == 3 ? -8 : 0;
    if (code) return expect_return(got, {code});
    if (bend == 1 && n > 0) return expect_return(got, {-6});
    if (bend == 2 && n > 0) return expect_return(got, {-10});
    if (bend == 4 && n > 0) return expect_return(got, {kBeyondBound});
    Reference ref{xs, V, deg, p, ""};
    const int64_t want = ref.eval(f);
    expect_return(got, {want}, ref.printed);
}

// ---- evalSUM64s and getSUMsupport64s --------------------------------------------------------

void fuzz_sum(Bytes& in) {
    static const Image image = fn<Image>("libgcd8", "evalSUM64s");
    static const Support support = fn<Support>("libgcd8", "getSUMsupport64s");
    Arena a;
    const int64_t p = in.prime();
    const Word x = a.name("x");
    const int n = static_cast<int>(in.below(5));
    std::vector<Word> ys;
    std::vector<int64_t> vals;
    for (int k = 0; k < n; ++k) {
        ys.push_back(a.name(std::string("y") + static_cast<char>('0' + k)));
        // Values must be reduced and must also fit an immediate, because they travel in a LIST;
        // the smaller of the two limits covers both. Zeros are frequent because negative powers of
        // them must stop the routine.
        vals.push_back(in.one_in(4) ? 0 : in.residue(std::min(p, kImmMax)));
    }
    // The pairs, and for each its kind: 0 constant, 1 x, 2 another NAME, 3 PROD, 4 other.
    struct Pair {
        int kind = 0;
        int64_t c = 0;                                 // the coefficient (a constant's value for kind 0)
        // For a PROD this is the sum over all its x factors, as x may occur more than once: x^2 *
        // x^3 gives 5.
        int g = 0;                                     // degree in x
        std::vector<std::pair<int, int64_t>> factors;  // (variable, exponent), -1 for x
        // Kept so that the expected message can name the type of a refused term.
        Word term = 0;
    };
    std::vector<Pair> pairs;
    std::vector<std::pair<Word, Word>> body;
    int dx = 0;
    for (int k = static_cast<int>(in.below(9)); k > 0; --k) {
        Pair q;
        // Without other variables only constants and x itself can be drawn.
        q.kind = static_cast<int>(in.below(n > 0 ? 4 : 2));
        q.c = static_cast<int64_t>(in.word() >> 3) - (int64_t{1} << 60);
        if (in.one_in(24)) q.kind = 4;
        Word term;
        if (q.kind == 0) {
            term = imm(q.c);
        } else if (q.kind == 1) {
            term = x, q.g = 1;
        } else if (q.kind == 2) {
            // The range is widened by one now and then; the extra index j = n stands for a name
            // that is not in X, and later tests for j >= n rely on this.
            const int j = static_cast<int>(in.below(n + (in.one_in(8) ? 1 : 0)));
            term = j < n ? ys[j] : a.name("stranger");
            q.factors.push_back({j, 1});
        } else if (q.kind == 3) {
            std::vector<std::pair<Word, int64_t>> fs;
            for (int m = 1 + static_cast<int>(in.below(3)); m > 0; --m) {
                // Powers of x run from 0 to 3 and are never negative, so the degree can index an
                // array; powers of the others run from -3 to 4.
                if (in.one_in(3)) {
                    const int e = static_cast<int>(in.below(4));
                    fs.push_back({x, e});
                    q.factors.push_back({-1, e});
                    q.g += e;
                } else {
                    const int j = static_cast<int>(in.below(n + (in.one_in(8) ? 1 : 0)));
                    const int64_t e = static_cast<int64_t>(in.below(8)) - 3;
                    fs.push_back({j < n ? ys[j] : a.name("stranger"), e});
                    q.factors.push_back({j, e});
                }
            }
            term = a.prod(fs);
        } else {
            // A big integer as a term is refused here, although an immediate one is taken as a
            // constant.
            term = in.one_in(2) ? a.big(false, {0, 1}) : a.list({});
        }
        dx = std::max(dx, q.g);
        q.term = term;
        pairs.push_back(q);
        // A constant is stored as the term itself with coefficient 1; for the other kinds the
        // number is the coefficient.
        body.push_back({term, q.kind == 0 ? imm(1) : imm(q.c)});
    }
    const Word f = a.sum_of(body);
    // The bound must not drop below 0, since the output arrays have dx + 1 entries.
    if (in.one_in(6) && dx > 0) --dx;  // a bound too small
    std::vector<Word> as;
    for (int64_t v : vals) as.push_back(imm(v));
    const bool bad_alpha = n > 0 && in.one_in(16);
    // The modulus itself is the smallest value above the allowed range.
    if (bad_alpha) as[0] = imm(p);
    const Word X = a.list(ys), A = a.list(as);
    const bool want_support = in.one_in(2);
    const Outcome got = run([&](std::vector<int64_t>& w) {
        if (want_support) {
            // The arrays start out as -7, which is neither a count nor a residue, so an entry the
            // routine fails to write shows up in the comparison.
            std::vector<int> cnt(dx + 1, -7);
            std::vector<int64_t> C(pairs.size(), -7), M(pairs.size(), -7);
            w.push_back(support(f, X, A, x, dx, cnt.data(), C.data(), M.data(), p));
            w.insert(w.end(), cnt.begin(), cnt.end());
            w.insert(w.end(), C.begin(), C.end());
            w.insert(w.end(), M.begin(), M.end());
        } else {
            std::vector<int64_t> out(dx + 1, -7);
            w.push_back(image(f, X, A, x, dx, out.data(), p));
            w.insert(w.end(), out.begin(), out.end());
        }
    });
    // This check comes before any term is read, so it hides whatever else is wrong with the SUM.
    if (bad_alpha) return expect_stop(got, "alpha[i] must be on [0,p)\n");
    std::string printed;
    if (want_support) {
        // The counting pass: its refusals print their line and then stop the support.
        for (const Pair& q : pairs) {
            bool refused = false;
            if (q.kind == 4) {
                char line[40];
                std::snprintf(line, sizeof line, "bad term in SUM: id=%d \n", type_of(q.term));
                printed += line;
                refused = true;
            } else if (q.kind == 1 && dx == 0) {
                // A bare x under a bound of 0 is refused without a line of its own; only the
                // closing message appears. A PROD of too high a degree does print one.
                refused = true;
            } else if (q.g > dx) {
                printed += "degree too big\n";
                refused = true;
            }
            if (refused) return expect_stop(got, printed + "gettermsSUM64s: not handled\n");
        }
    }
    // Term by term: the value of the term without x, or the stop it meets.
    std::vector<int64_t> img(dx + 1, 0);
    // Entry d gathers the (coefficient, monomial value) pairs of degree d in x, in the order of
    // the SUM, which the support must keep.
    std::vector<std::vector<std::pair<int64_t, int64_t>>> groups(dx + 1);
    for (const Pair& q : pairs) {
        const int64_t c = residue(q.c, p);
        if (q.kind == 0) {
            img[0] = addmod(img[0], c, p);
            groups[0].push_back({c, 1});
            continue;
        }
        // Reached only for the image, as the counting pass above has already ended the support on
        // such a term.
        if (q.kind == 4) return expect_stop(got, "case not handled\n");
        int64_t m = 1 % p;
        for (size_t k = 0; k < q.factors.size(); ++k) {
            const auto [j, e] = q.factors[k];
            if (j < 0) continue;
            if (j >= n) {
                // A bare NAME gives the plain message, while in a PROD the message carries the
                // word position of the factor: the second factor, k = 1, is reported as 3.
                if (q.kind == 2) return expect_stop(got, "variable not evaluated\n");
                char line[40];
                std::snprintf(line, sizeof line, "variable not evaluated %d\n", static_cast<int>(2 * k + 1));
                return expect_stop(got, line);
            }
            // Factors are taken from left to right and the first trouble decides the message, so
            // an unknown name after this factor goes unnoticed.
            if (e < 0 && vals[j] == 0) return expect_stop(got, "division by zero\n");
            const int64_t b = e < 0 ? invmod(vals[j], p) : vals[j];
            m = mulmod(m, powmod(b, static_cast<uint64_t>(e < 0 ? -e : e), p), p);
        }
        // The image looks at the degree only after the whole term is evaluated, so a missing
        // variable or a division by zero in the same term is reported instead.
        if (q.g > dx) return expect_stop(got, "degree too big\n");
        img[q.g] = addmod(img[q.g], mulmod(c, m, p), p);
        groups[q.g].push_back({c, m});
    }
    std::vector<int64_t> want;
    if (want_support) {
        // Status 1 comes first, then the counts by degree, all coefficients, and all monomial
        // values. For 5x + 7 + 2x with a large p: counts 1, 2 and coefficients 7, 5, 2.
        want.push_back(1);
        for (const auto& g : groups) want.push_back(static_cast<int64_t>(g.size()));
        for (const auto& g : groups)
            for (const auto& e : g) want.push_back(e.first);
        for (const auto& g : groups)
            for (const auto& e : g) want.push_back(e.second);
    } else {
        // The routine returns the true degree, not the bound: an image 4, 0, 5, 0 gives 2 and an
        // all-zero one gives -1. The zeros above the degree are compared as well.
        int d = dx;
        while (d >= 0 && img[d] == 0) --d;
        want.push_back(d);
        want.insert(want.end(), img.begin(), img.end());
    }
    expect_return(got, want);
}

// ---- evalLIST64s ------------------------------------------------------------------------------

// The value of one element of L as the value-list evaluators read it, or the message of the stop
// it meets (in `stop`).
struct ValueList {
    const std::vector<Word>& X;
    const std::vector<int64_t>& a;
    int64_t p;
    std::string stop;

    // Returns true with v set, or false with the message in stop; the comma expression does both
    // in one return. The other readers below keep to the same convention.
    bool name(Word w, int64_t& v) {
        if (is_imm(w) || (type_of(w) != kName && type_of(w) != kName2))
            return stop = "evalNAME: name expected\n", false;
        for (size_t i = 0; i < X.size(); ++i)
            if (X[i] == w) return v = a[i], true;
        return stop = "variable not evaluated\n", false;
    }
    bool integer(Word w, int64_t& v) {
        if (!is_imm(w) && type_of(w) != kBigPos && type_of(w) != kBigNeg)
            return stop = "integer expected\n", false;
        // Borrows the integer reader of Reference; the values are passed a second time only to
        // fill the place of the bounds, which that reader does not use.
        v = Reference{X, a, a, p, ""}.integer(w);
        return true;
    }
    bool prod(Word w, int64_t& v) {
        const Word* o = words(w);
        v = 1 % p;
        for (uint32_t k = 0; 2 * k + 2 < length_of(w); ++k) {
            int64_t b;
            // The base is read before the power, so an unknown name is reported even if its power
            // is bad too; eval64s goes the other way round.
            if (!name(o[2 * k + 1], b)) return false;
            const Word ew = o[2 * k + 2];
            if (!is_imm(ew)) return stop = "power too big\n", false;
            if (imm_value(ew) < 0) return stop = "negative powers not implemented\n", false;
            v = mulmod(v, powmod(b, static_cast<uint64_t>(imm_value(ew)), p), p);
        }
        return true;
    }
    bool element(Word w, int64_t& v) {
        if (is_imm(w)) return integer(w, v);
        const Word* o = words(w);
        switch (type_of(w)) {
            case kBigPos:
            case kBigNeg:
                return integer(w, v);
            case kName:
            case kName2:
                return name(w, v);
            case kProd:
                return prod(w, v);
            case kSum: {
                v = 0;
                for (uint32_t k = 0; 2 * k + 2 < length_of(w); ++k) {
                    const Word term = o[2 * k + 1];
                    int64_t t, c;
                    // An integer term of any size is added by itself and its coefficient is not
                    // read; the pair (9, 1) adds 9.
                    if (is_imm(term) || type_of(term) == kBigPos || type_of(term) == kBigNeg) {
                        integer(term, t);
                        v = addmod(v, t, p);
                        continue;
                    }
                    // The coefficient is read before the term, so a coefficient that is no integer
                    // stops the SUM before an unknown variable can.
                    if (!integer(o[2 * k + 2], c)) return false;
                    if (type_of(term) == kName || type_of(term) == kName2) {
                        if (!name(term, t)) return false;
                    } else if (type_of(term) == kProd) {
                        if (!prod(term, t)) return false;
                    } else {
                        return stop = "evalSUM: case not handled\n", false;
                    }
                    v = addmod(v, mulmod(c, t, p), p);
                }
                return true;
            }
            case kPoly: {
                const auto pv = seq_elements(o[1]);
                std::vector<int64_t> val;
                // Every variable must be found before the terms are read, even one whose exponent
                // is zero throughout.
                for (Word x : pv) {
                    const auto at = std::find(X.begin(), X.end(), x);
                    if (at == X.end()) return stop = "variable not in X\n", false;
                    val.push_back(a[at - X.begin()]);
                }
                v = 0;
                for (uint32_t t = 0; 3 + 2 * t < length_of(w); ++t) {
                    int64_t c;
                    if (!integer(o[3 + 2 * t], c)) return false;
                    const auto e = unpack_monomial(o[2 + 2 * t], static_cast<int>(pv.size()));
                    for (size_t k = 0; k < e.size(); ++k) c = mulmod(c, powmod(val[k], e[k], p), p);
                    v = addmod(v, c, p);
                }
                return true;
            }
            default:
                return stop = "type not handled\n", false;
        }
    }
};

// Checks the values first and then the elements in LIST order; the first failing element gives the
// message for the whole call.
void fuzz_list(Bytes& in) {
    using List = void (*)(Word, Word, const int64_t*, int64_t*, int64_t);
    static const List list = fn<List>("libgcd8", "evalLIST64s");
    Arena a;
    const int64_t p = in.prime();
    const int n = static_cast<int>(in.below(5));
    std::vector<Word> xs;
    std::vector<int64_t> vals;
    for (int k = 0; k < n; ++k) {
        // Alternates the two NAME types, so both are met as variables.
        xs.push_back(a.name(std::string("v") + static_cast<char>('0' + k), k % 2 ? kName2 : kName));
        vals.push_back(in.residue(p));
    }
    if (n > 0 && in.one_in(24)) vals[in.below(n)] = in.one_in(2) ? p : -1;  // not reduced
    // Elements: POLYs and SUMs over the variables (a stranger now and then), PRODs, NAMEs,
    // integers of any size, and the odd LIST.
    std::vector<Word> pool = xs;
    // The stranger stands last in the pool, so an index below the number of variables can never
    // hit it unless there are no variables.
    pool.push_back(a.name("stranger"));
    std::vector<Word> elems;
    for (int j = static_cast<int>(in.below(6)); j > 0; --j) {
        switch (in.below(7)) {
            case 0:
                elems.push_back(a.integer(any_integer(in)));
                break;
            case 1:
                // Most draws stay within the known variables. The lower limit of 1 keeps the range
                // nonempty when there are none, and index 0 is then the stranger.
                elems.push_back(pool[in.below(in.one_in(8) ? pool.size() : std::max<size_t>(xs.size(), 1))]);
                break;
            case 2: {
                std::vector<Word> body;
                for (int k = static_cast<int>(in.below(4)); k > 0; --k) {
                    body.push_back(
                        in.one_in(12)
                            ? imm(3)
                            : pool[in.below(in.one_in(8) ? pool.size() : std::max<size_t>(xs.size(), 1))]);
                    // Powers run from 0 to 8, and from -2 to 6 in one draw of eight.
                    body.push_back(in.one_in(16)
                                       ? a.name("e")
                                       : imm(static_cast<int64_t>(in.below(9)) - (in.one_in(8) ? 2 : 0)));
                }
                elems.push_back(a.object(kProd, body));
                break;
            }
            case 6:
                elems.push_back(in.one_in(3) ? a.list({}) : imm(1));
                break;
            default: {
                std::vector<Word> vars;
                for (Word v : xs)
                    if (in.one_in(2)) vars.push_back(v);
                if (in.one_in(10)) vars.push_back(a.name("stranger"));
                std::vector<Term> terms(in.below(6));
                for (auto& t : terms) {
                    for (size_t k = 0; k < vars.size(); ++k)
                        t.exps.push_back(static_cast<uint32_t>(in.below(6)));
                    t.coef = any_integer(in);
                }
                // The same terms are given either as a POLY or as an expanded SUM, so both readers
                // meet like input; terms that cannot be built become the integer 0.
                Built b = in.one_in(2) ? a.poly(vars, terms) : a.sum(vars, terms);
                elems.push_back(b.ok() ? b.obj : imm(0));
            }
        }
    }
    const Word L = a.list(elems), X = a.list(xs);
    const Outcome got = run([&](std::vector<int64_t>& w) {
        std::vector<int64_t> out(elems.size(), -7);
        list(L, X, vals.data(), out.data(), p);
        w = out;
    });
    // The first bad value is reported with an index counted from 1, and this happens before the
    // LIST is read, even if it is empty.
    for (int i = 0; i < n; ++i)
        if (vals[i] < 0 || vals[i] >= p) {
            char line[80];
            std::snprintf(line, sizeof line, "a[%d]=%lld must be reduced mod p\n", i + 1,
                          static_cast<long long>(vals[i]));
            return expect_stop(got, line);
        }
    ValueList ref{xs, vals, p, ""};
    std::vector<int64_t> want;
    for (Word e : elems) {
        int64_t v;
        if (!ref.element(e, v)) return expect_stop(got, ref.stop);
        want.push_back(v);
    }
    expect_return(got, want);
}

// ---- getsupport64s and evaldeg64s -------------------------------------------------------------

void fuzz_poly_support(Bytes& in) {
    using GetSupport = void (*)(Word, int, const int64_t*, int, int, int, int*, int64_t*, int64_t*, int64_t);
    using EvalDeg = int (*)(Word, int, int64_t*, int, const int64_t*, int, int, int64_t);
    static const GetSupport getsupport = fn<GetSupport>("libgcd8", "getsupport64s");
    static const EvalDeg evaldeg = fn<EvalDeg>("libgcd8", "evaldeg64s");
    Arena a;
    const int64_t p = in.prime();
    const int n = 1 + static_cast<int>(in.below(5));
    std::vector<Word> vars;
    std::vector<int64_t> alpha;
    for (int k = 0; k < n; ++k) {
        vars.push_back(a.name(std::string("w") + static_cast<char>('0' + k)));
        alpha.push_back(in.residue(p));
    }
    std::vector<Term> terms(in.below(10));
    for (auto& t : terms) {
        for (int k = 0; k < n; ++k) t.exps.push_back(static_cast<uint32_t>(in.below(7)));
        t.coef = in.one_in(16) ? any_integer(in) : BigInt(static_cast<int64_t>(in.below(2001)) - 1000);
    }
    const Built A = a.poly(vars, terms);
    // Without a valid POLY there is nothing to compare, so the input is dropped.
    if (!A.ok()) return;
    // x is a position counted from 1, so 0 and n + 1 are the nearest values out of range.
    int x = 1 + static_cast<int>(in.below(n));
    if (in.one_in(16)) x = in.one_in(2) ? 0 : n + 1;
    int dx = 0;
    // For an x out of range the first variable lends its degree, merely so that the arrays have a
    // size.
    for (const Term& t : terms) dx = std::max(dx, static_cast<int>(t.exps[x >= 1 && x <= n ? x - 1 : 0]));
    // This may give -1, which is why the array sizes below are clamped at 0. Any term then exceeds
    // the bound, and a POLY without terms expects empty arrays.
    if (in.one_in(8)) --dx;
    const int passed_n = in.one_in(24) ? 33 : n;
    const int t = static_cast<int>(terms.size());
    const bool image = in.one_in(2);
    const Outcome got = run([&](std::vector<int64_t>& w) {
        if (image) {
            std::vector<int64_t> out(std::max(dx + 1, 0), -7);
            w.push_back(evaldeg(A.obj, t, out.data(), dx, alpha.data(), passed_n, x, p));
            w.insert(w.end(), out.begin(), out.end());
        } else {
            std::vector<int> cnt(std::max(dx + 1, 0), -7);
            std::vector<int64_t> C(t, -7), M(t, -7);
            getsupport(A.obj, t, alpha.data(), passed_n, x, dx, cnt.data(), C.data(), M.data(), p);
            w.insert(w.end(), cnt.begin(), cnt.end());
            w.insert(w.end(), C.begin(), C.end());
            w.insert(w.end(), M.begin(), M.end());
        }
    });
    char line[80];
    // The image compares the count with that of the POLY first, so the limit of 32 below is met by
    // the support alone.
    if (image && passed_n != n) {
        std::snprintf(line, sizeof line, "evaldeg64s: input has %d variables not %d\n", n, passed_n);
        return expect_stop(got, line);
    }
    if (passed_n > 32) return expect_stop(got, "too many variables\n");
    if (x < 1 || x > n) {
        if (image) return expect_stop(got, "x out of range\n");
        std::snprintf(line, sizeof line, "x=%d out of range\n", x);
        return expect_stop(got, line);
    }
    // The support counts every term before it reads a coefficient; the image reads each term's
    // coefficient before its degree.
    for (const Term& term : terms) {
        int64_t c;
        if (image && !term.coef.fits_immediate(c)) return expect_stop(got, "coefficient is not immediate\n");
        if (static_cast<int>(term.exps[x - 1]) > dx) {
            std::snprintf(line, sizeof line, "dx too small: d=%d  dx=%d\n",
                          static_cast<int>(term.exps[x - 1]), dx);
            return expect_stop(got, line);
        }
    }
    // Only the support can stop here; the image has passed every coefficient in the loop above.
    for (const Term& term : terms) {
        int64_t c;
        if (!term.coef.fits_immediate(c)) return expect_stop(got, "coefficient is not immediate\n");
    }
    // Support entries: the coefficient as it stands and the monomial without x, grouped by the
    // degree in x; the image: the coefficients reduced, times those monomials.
    std::vector<int64_t> img(dx + 1, 0), want;
    std::vector<std::vector<std::pair<int64_t, int64_t>>> groups(dx + 1);
    for (const Term& term : terms) {
        int64_t c, m = 1;
        term.coef.fits_immediate(c);
        // The main variable's own value is left out, and variables with exponent 0 contribute
        // nothing.
        for (int k = 0; k < n; ++k)
            if (k != x - 1 && term.exps[k] != 0) m = mulmod(m, powmod(alpha[k], term.exps[k], p), p);
        const int e = static_cast<int>(term.exps[x - 1]);
        // Unlike the support of a SUM, this one keeps the coefficient unreduced: -5 stays -5,
        // while the image below adds its residue.
        groups[e].push_back({c, m});
        img[e] = addmod(img[e], mulmod(residue(c, p), m, p), p);
    }
    if (image) {
        int d = dx;
        while (d >= 0 && img[d] == 0) --d;
        want.push_back(d);
        want.insert(want.end(), img.begin(), img.end());
    } else {
        // The same layout as for a SUM, but without a leading status, as this routine returns
        // nothing.
        for (const auto& g : groups) want.push_back(static_cast<int64_t>(g.size()));
        for (const auto& g : groups)
            for (const auto& e : g) want.push_back(e.first);
        for (const auto& g : groups)
            for (const auto& e : g) want.push_back(e.second);
    }
    expect_return(got, want);
}

}  // namespace

// The first draw picks the routine and the rest of the bytes shape its input, so a saved input
// always replays the same call. Dropped inputs also return 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    switch (in.below(4)) {
        case 0:
            fuzz_eval(in);
            break;
        case 1:
            fuzz_sum(in);
            break;
        case 2:
            fuzz_list(in);
            break;
        default:
            fuzz_poly_support(in);
            break;
    }
    return 0;
}
