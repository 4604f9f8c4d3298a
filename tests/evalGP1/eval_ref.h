// Random host polynomials for libevalgp1's evaluator tests, with the data they were built from,
// on top of the generators and the naive evaluator shared with libgcd8's evaluator tests.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "gcd8/random_poly.h"
#include "hoststub.h"
#include "support/ref.h"
#include "support/rng.h"

namespace modp::test {

using hoststub::Arena;

// The residue of any signed 64-bit value.
inline int64_t ref_residue(int64_t v, int64_t p) {
    i128 r = static_cast<i128>(v) % p;
    return static_cast<int64_t>(r < 0 ? r + p : r);
}

// sum over the terms of c * prod_i values[i]^exps[i] mod p for values of any sign.
inline int64_t ref_eval_signed(const std::vector<Term>& terms, const std::vector<int64_t>& values,
                               int64_t p) {
    std::vector<int64_t> residues(values.size());
    for (size_t i = 0; i < values.size(); ++i) residues[i] = ref_residue(values[i], p);
    return ref_eval(terms, residues, static_cast<uint64_t>(p));
}

// Power tables T[i][e] = alpha_i^e for e = 0 ... degs[i], by independent powering, in rows that
// the object owns.
struct RefTables {
    std::vector<std::vector<int64_t>> rows;
    std::vector<int64_t*> T;
    RefTables(const std::vector<int64_t>& alpha, const std::vector<int>& degs, int64_t p) {
        for (size_t i = 0; i < alpha.size(); ++i) {
            rows.emplace_back(degs[i] + 1);
            for (int e = 0; e <= degs[i]; ++e) rows[i][e] = static_cast<int64_t>(ref_powmod(alpha[i], e, p));
        }
        for (auto& r : rows) T.push_back(r.data());
    }
};

// An immediate value: small, near the ends of the immediate range, near multiples of p, or any.
inline int64_t random_immediate(Rng& rng, int64_t p) {
    switch (rng.next() % 6) {
        case 0:
            return static_cast<int64_t>(rng.below(21)) - 10;
        case 1:
            return hoststub::kImmMax - static_cast<int64_t>(rng.below(3));
        case 2:
            return hoststub::kImmMin + static_cast<int64_t>(rng.below(3));
        case 3: {
            const int64_t k = p < (int64_t{1} << 40) ? static_cast<int64_t>(rng.below(1000)) - 500 : 0;
            return k * p + static_cast<int64_t>(rng.below(3)) - 1;
        }
        case 4:
            return -static_cast<int64_t>(rng.below(static_cast<uint64_t>(hoststub::kImmMax)));
        default:
            return static_cast<int64_t>(rng.below(uint64_t{1} << 62));
    }
}

struct RandomPoly {
    std::vector<Word> vars;  // the polynomial's own variables, in order
    std::vector<Term> terms;
};

// n variables (fresh NAMEs), `count` terms with exponents that fit the packed monomials of n
// variables (fields of floor(64/(n+1)) bits, the total degree in the bits above), at most
// max_exp each. Unlike random_terms it serves any n, also beyond the 63 variables a POLY can
// have, for SUMs.
inline RandomPoly random_poly(Arena& a, Rng& rng, int n, int count, uint32_t max_exp, int big_one_in) {
    RandomPoly r;
    for (int i = 0; i < n; ++i) r.vars.push_back(a.fresh_name(std::string("v").append(std::to_string(i))));
    const int b = 64 / (n + 1);
    const uint64_t field_max = b >= 32 ? 0xFFFFFFFFu : (uint64_t{1} << b) - 1;
    const int top_bits = 64 - n * b;
    const uint64_t total_max = top_bits >= 40 ? ~uint64_t{0} : (uint64_t{1} << top_bits) - 1;
    const uint64_t emax = std::min<uint64_t>(field_max, max_exp);
    for (int t = 0; t < count; ++t) {
        Term term;
        term.exps.resize(n);
        uint64_t total = 0;
        for (auto& e : term.exps) total += (e = static_cast<uint32_t>(rng.below(emax + 1)));
        while (total > total_max) {
            auto& e = term.exps[rng.below(n)];
            if (e > 0) --e, --total;
        }
        // An immediate, or now and then an integer too large to be one.
        const bool big = big_one_in > 0 && rng.below(static_cast<uint64_t>(big_one_in)) == 0;
        term.coef = big ? BigInt::from_limbs(rng.next() & 1, {rng.next(), 1 + rng.below(3)})
                        : random_coefficient(rng, true);
        r.terms.push_back(std::move(term));
    }
    return r;
}

// The variables in a random order, and the position in `vars` of each.
inline std::vector<size_t> random_order(Rng& rng, size_t n) {
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    for (size_t i = n; i > 1; --i) std::swap(order[i - 1], order[rng.below(i)]);
    return order;
}

}  // namespace modp::test
