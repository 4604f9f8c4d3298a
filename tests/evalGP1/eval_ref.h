// Random host polynomials for the evaluator tests, with the data they were built from, and a
// naive evaluator of that data in 128-bit arithmetic.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "hoststub.h"
#include "support/ref.h"
#include "support/rng.h"

namespace modp::test {

using hoststub::Arena;
using hoststub::BigInt;
using hoststub::Term;
using hoststub::Word;

// The residue of any signed 64-bit value.
inline int64_t ref_residue(int64_t v, int64_t p) {
    i128 r = static_cast<i128>(v) % p;
    return static_cast<int64_t>(r < 0 ? r + p : r);
}

// sum over the terms of c * prod_i values[i]^exps[i] mod p, every term taken as given.
inline int64_t ref_eval(const std::vector<Term>& terms, const std::vector<int64_t>& values, int64_t p) {
    u128 acc = 0;
    for (const Term& t : terms) {
        u128 c = t.coef.mod(static_cast<uint64_t>(p));
        for (size_t i = 0; i < values.size(); ++i)
            c = c * ref_powmod(static_cast<uint64_t>(ref_residue(values[i], p)), t.exps[i], p) % p;
        acc = (acc + c) % p;
    }
    return static_cast<int64_t>(acc);
}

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

// A coefficient: immediate, or with probability 1/big_one_in an integer too large to be one.
inline BigInt random_coefficient(Rng& rng, int64_t p, int big_one_in) {
    if (big_one_in > 0 && rng.below(static_cast<uint64_t>(big_one_in)) == 0) {
        BigInt b = BigInt::from_limbs(rng.next() & 1, {rng.next(), 1 + rng.below(3)});
        return b;
    }
    return BigInt(random_immediate(rng, p));
}

struct RandomPoly {
    std::vector<Word> vars;  // the polynomial's own variables, in order
    std::vector<Term> terms;
};

// n variables (fresh NAMEs), `count` terms with exponents that fit the packed monomials of n
// variables (fields of floor(64/(n+1)) bits, the total degree in the bits above), at most
// max_exp each.
inline RandomPoly random_poly(Arena& a, Rng& rng, int n, int count, uint32_t max_exp, int64_t p,
                              int big_one_in) {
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
        term.coef = random_coefficient(rng, p, big_one_in);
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
