// Random polynomials for the evaluator tests, held as data (exponent vectors and big
// coefficients) so that the stand-in can build them as a POLY and as a SUM, and evaluated by
// independent naive code in unsigned __int128.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

#include "hoststub.h"
#include "support/ref.h"
#include "support/rng.h"

namespace modp::test {

using hoststub::BigInt;
using hoststub::Term;
using hoststub::Word;

// An arena with n variables v0, v1, ...; with both_kinds, v1, v3, ... are NAMEs of the second
// type id, which every routine must treat like the first.
struct NamedVars {
    hoststub::Arena a;
    std::vector<Word> vars;
    explicit NamedVars(int n, bool both_kinds = false) {
        for (int k = 0; k < n; ++k) {
            char text[16];
            std::snprintf(text, sizeof text, "v%d", k);
            vars.push_back(a.name(text, both_kinds && k % 2 ? hoststub::kName2 : hoststub::kName));
        }
    }
};

// Coefficients: small immediates of either sign, immediates near 2^62 and big integers of one to
// three limbs, positive and negative.
inline BigInt random_coefficient(Rng& rng, bool immediate_only = false) {
    switch (rng.below(immediate_only ? 3 : 5)) {
        case 0:
            return BigInt(static_cast<int64_t>(rng.below(2001)) - 1000);
        case 1:
            return BigInt(static_cast<int64_t>(rng.next() >> 2) - (int64_t{1} << 61));
        case 2:
            return BigInt(rng.below(2) ? hoststub::kImmMax - int64_t(rng.below(3)) : hoststub::kImmMin);
        default: {
            std::vector<uint64_t> limbs(1 + rng.below(3));
            for (auto& l : limbs) l = rng.edgy_word();
            limbs.back() |= uint64_t{1} << 63;  // beyond the immediate range
            return BigInt::from_limbs(rng.below(2) != 0, limbs);
        }
    }
}

// t terms in n variables, exponents below max_exp + 1 (max_exp < 2^b), distinct monomials not
// required (the evaluators read terms one by one).
inline std::vector<Term> random_terms(Rng& rng, int n, int t, uint32_t max_exp, bool immediate_only = false) {
    std::vector<Term> terms(t);
    for (auto& term : terms) {
        term.exps.resize(n);
        for (auto& e : term.exps)
            e = rng.below(3) == 0 ? 0 : static_cast<uint32_t>(rng.below(uint64_t{max_exp} + 1));
        term.coef = random_coefficient(rng, immediate_only);
        // Halve the largest exponent until the total degree fits its field too.
        Word m;
        while (!hoststub::pack_monomial(term.exps, m)) {
            auto& e = *std::max_element(term.exps.begin(), term.exps.end());
            e /= 2;
        }
    }
    return terms;
}

// The residue of a big integer from its limbs, by 128-bit remainders.
inline uint64_t ref_coef(const BigInt& c, uint64_t p) {
    u128 r = 0;
    for (size_t i = c.limbs().size(); i-- > 0;) r = ((r << 64) | c.limbs()[i]) % p;
    uint64_t v = static_cast<uint64_t>(r);
    return (c.negative() && v) ? p - v : v;
}

// prod of values[k]^exps[k] over k != skip (0-based skip; -1 for none).
inline uint64_t ref_monomial(const Term& t, const std::vector<int64_t>& values, uint64_t p, int skip = -1) {
    u128 m = 1 % p;
    for (size_t k = 0; k < t.exps.size(); ++k)
        if (static_cast<int>(k) != skip) m = m * ref_powmod(values[k], t.exps[k], p) % p;
    return static_cast<uint64_t>(m);
}

inline int64_t ref_eval(const std::vector<Term>& terms, const std::vector<int64_t>& values, uint64_t p) {
    u128 r = 0;
    for (const Term& t : terms) r = (r + u128(ref_coef(t.coef, p)) * ref_monomial(t, values, p)) % p;
    return static_cast<int64_t>(r);
}

// The image in variable x (0-based) at the other values: coefficient d at index d.
inline std::vector<int64_t> ref_image(const std::vector<Term>& terms, const std::vector<int64_t>& values,
                                      int x, int dx, uint64_t p) {
    std::vector<int64_t> out(dx + 1, 0);
    for (const Term& t : terms) {
        u128 v = u128(ref_coef(t.coef, p)) * ref_monomial(t, values, p, x) % p;
        out[t.exps[x]] = static_cast<int64_t>((out[t.exps[x]] + v) % p);
    }
    return out;
}

// Residues; with immediate, below 2^62 so that they can be passed as immediate integers.
inline std::vector<int64_t> random_point(Rng& rng, int n, int64_t p, bool immediate = false) {
    std::vector<int64_t> v(n);
    for (auto& e : v) e = rng.residue(immediate ? std::min(p, hoststub::kImmMax) : p);
    return v;
}

// Primes of both reduction regimes and the extremes.
inline const std::vector<int64_t>& eval_primes() {
    static const std::vector<int64_t> v = {kP2, kP3, kP7, 1009, kP31, kP31b, kP50, kP62, kP63};
    return v;
}

}  // namespace modp::test
