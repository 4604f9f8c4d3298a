/*
 * Merges, orders, prints and measures polynomials held as term lists. format_polynomial depends on
 * the output of canonical: it prints terms in the order given, and neither combines like terms nor
 * skips zero coefficients. The sort and total_degree share one measure, the sum of a term's
 * exponents.
 */
#include "terms.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "arith.h"

namespace modp_host_tool {

namespace {

int degree_of(const Term& t) { return std::accumulate(t.exps.begin(), t.exps.end(), 0); }

}  // namespace

std::vector<Term> canonical(std::vector<Term> terms, int64_t p) {
    std::map<std::vector<int>, int64_t> sum;
    for (const Term& t : terms) {
        // A new key starts at 0, so the first coefficient needs no special case. With p = 7,
        // coefficients 5 and 2 on equal exponents sum to 0 and are dropped below.
        int64_t& c = sum[t.exps];
        c = addmod(c, reduce(t.coef, p), p);
    }
    std::vector<Term> out;
    for (auto& [e, c] : sum)
        if (c != 0) out.push_back({e, c});
    // Map keys are unique, so no two terms tie and the order is fully determined: x^2*y comes
    // before x*y^2 because {2,1} > {1,2}.
    std::sort(out.begin(), out.end(), [](const Term& a, const Term& b) {
        int da = degree_of(a), db = degree_of(b);
        return da != db ? da > db : a.exps > b.exps;
    });
    return out;
}

std::string format_polynomial(const std::vector<Term>& terms, const std::vector<std::string>& vars,
                              int64_t p) {
    if (terms.empty()) return "0";
    std::string s;
    for (size_t k = 0; k < terms.size(); ++k) {
        const Term& t = terms[k];
        int64_t c = symmetric(t.coef, p);
        bool negative = c < 0;
        // The magnitude as unsigned, so that no value of c overflows.
        uint64_t mag = negative ? 0 - static_cast<uint64_t>(c) : static_cast<uint64_t>(c);
        if (k == 0)
            s += negative ? "-" : "";
        else
            s += negative ? " - " : " + ";
        std::string mono;
        for (size_t i = 0; i < t.exps.size() && i < vars.size(); ++i) {
            if (t.exps[i] == 0) continue;
            if (!mono.empty()) mono += "*";
            mono += vars[i];
            if (t.exps[i] > 1) {
                mono += '^';
                mono += std::to_string(t.exps[i]);
            }
        }
        // A constant prints its magnitude even when it is 1; before variables a 1 is left out, so
        // residue 6 mod 7 on x gives "-x".
        if (mono.empty())
            s += std::to_string(mag);
        else if (mag == 1)
            s += mono;
        else
            s += std::to_string(mag) + "*" + mono;
    }
    return s;
}

std::vector<int> variable_degrees(const std::vector<Term>& terms, size_t nvars) {
    std::vector<int> d(nvars, 0);
    for (const Term& t : terms)
        for (size_t i = 0; i < nvars && i < t.exps.size(); ++i) d[i] = std::max(d[i], t.exps[i]);
    return d;
}

// An empty list gives 0, the same as a nonzero constant.
int total_degree(const std::vector<Term>& terms) {
    int d = 0;
    for (const Term& t : terms) d = std::max(d, degree_of(t));
    return d;
}

}  // namespace modp_host_tool
