#include "random_poly.h"

#include <algorithm>
#include <set>
#include <string>

#include "errors.h"

namespace modp_host_tool {

namespace {

// splitmix64: the tool's own generator, independent of the libraries' generator globals.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    uint64_t below(uint64_t n) {
        return static_cast<uint64_t>((static_cast<unsigned __int128>(next()) * n) >> 64);
    }

private:
    uint64_t state_;
};

// The number of monomials in n variables of total degree at most d, C(n + d, n), saturated.
int64_t monomials_up_to(int n, int d) {
    constexpr int64_t kCap = int64_t{1} << 40;
    long double c = 1;
    for (int i = 1; i <= n; ++i) c = c * (d + i) / i;
    return c >= static_cast<long double>(kCap) ? kCap : static_cast<int64_t>(c + 0.5L);
}

// Every monomial of total degree at most d, for the dense case.
void all_monomials(int n, int d, std::vector<int>& e, size_t i, std::vector<std::vector<int>>& out) {
    if (i == e.size()) {
        out.push_back(e);
        return;
    }
    for (int k = 0; k <= d; ++k) {
        e[i] = k;
        all_monomials(n, d - k, e, i + 1, out);
    }
    e[i] = 0;
}

}  // namespace

std::vector<Term> random_terms(int nvars, int nterms, int degree, uint64_t seed) {
    // A POLY packs n exponents into fields of floor(64 / (n + 1)) bits.
    const int field_bits = 64 / (nvars + 1);
    const int64_t max_exponent = (int64_t{1} << std::min(field_bits, 31)) - 1;
    if (degree > max_exponent)
        throw UsageError("--degree: " + std::to_string(degree) + " does not fit the " +
                         std::to_string(field_bits) + "-bit exponent fields of a POLY in " +
                         std::to_string(nvars) + " variables");
    const int64_t available = monomials_up_to(nvars, degree);
    if (available < nterms)
        throw UsageError("--terms: only " + std::to_string(available) + " monomials have total degree <= " +
                         std::to_string(degree) + " in " + std::to_string(nvars) + " variables");
    Rng rng(seed);
    std::vector<std::vector<int>> monomials;
    if (available <= 2 * static_cast<int64_t>(nterms)) {
        // Dense: draw from the full list (a partial Fisher-Yates shuffle).
        std::vector<int> e(nvars, 0);
        all_monomials(nvars, degree, e, 0, monomials);
        for (int k = 0; k < nterms; ++k)
            std::swap(monomials[k], monomials[k + rng.below(monomials.size() - k)]);
        monomials.resize(nterms);
    } else {
        // Sparse: each of `degree` slots raises one variable or none, so every monomial within
        // the degree can be drawn; repeats are drawn again (at most half are taken).
        std::set<std::vector<int>> seen;
        while (static_cast<int>(monomials.size()) < nterms) {
            std::vector<int> e(nvars, 0);
            int d = static_cast<int>(rng.below(degree + 1));
            for (int s = 0; s < d; ++s) {
                uint64_t v = rng.below(nvars + 1);
                if (v < static_cast<uint64_t>(nvars)) ++e[v];
            }
            if (seen.insert(e).second) monomials.push_back(e);
        }
    }
    std::vector<Term> terms;
    for (auto& e : monomials) {
        int64_t c = static_cast<int64_t>(rng.below(1998)) - 999;
        if (c >= 0) ++c;  // [-999, -1] and [1, 999]
        terms.push_back({std::move(e), c});
    }
    return terms;
}

}  // namespace modp_host_tool
