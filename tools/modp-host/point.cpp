/*
 * Fixes the values the variables take and reads exponents back out of monomial values.
 * select_point hands the degrees to choose_point or choose_dlog_point; under auto it tries the
 * first and falls back on the second. Each fills a Point, whose decoding field later tells
 * decode_monomial whether to divide by primes or to split a discrete logarithm into digits. Both
 * builders test exactly, in 128-bit integers, that monomials within the degrees keep distinct
 * values, and throw UsageError when they cannot.
 */
#include "point.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

#include "arith.h"
#include "cli.h"
#include "errors.h"

namespace modp_host_tool {

namespace {

// Tries each c against the primes already found, up to its square root: for c = 9, d = 2 leaves a
// remainder and d = 3 divides, so 9 is dropped. n = 0 gives an empty list.
std::vector<int64_t> first_primes(size_t n) {
    std::vector<int64_t> q;
    for (int64_t c = 2; q.size() < n; ++c) {
        bool prime = true;
        for (int64_t d : q) {
            if (d * d > c) break;
            if (c % d == 0) prime = false;
        }
        if (prime) q.push_back(c);
    }
    return q;
}

}  // namespace

Point choose_point(const std::vector<int>& degs, int total, int64_t p, const std::vector<std::string>& vars) {
    const size_t n = degs.size();
    Point pt;
    pt.p = p;
    pt.degs = degs;
    pt.total = total;
    pt.alpha.assign(n, 0);
    // Only the variables that occur get primes; the others take the value 1.
    std::vector<size_t> order;
    for (size_t i = 0; i < n; ++i)
        if (degs[i] > 0) order.push_back(i);
    // Ties keep the order of the variables, so equal input gives the same point. With degs {1, 3,
    // 0, 3} the order is 1, 3, 0 and alpha becomes {5, 2, 1, 3}.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return degs[a] > degs[b]; });
    std::vector<int64_t> q = first_primes(order.size());
    for (size_t i = 0; i < n; ++i) pt.alpha[i] = 1;
    for (size_t k = 0; k < order.size(); ++k) pt.alpha[order[k]] = q[k];

    // The largest value q_1^e_1 ... q_n^e_n with e_i <= degs[i] and sum e_i <= total: spend the
    // total degree on the largest primes first. The decision is exact: the product is formed in
    // 128 bits and stops growing once it reaches p (a value below p < 2^63 times a prime below 2^63
    // fits 128 bits). The long double only gives the size of the bound for the message and
    // pt.bound; it never decides.
    long double bound = 1;
    unsigned __int128 exact = 1;
    bool exact_ok = true;
    int left = total;
    // The condition decrements k, so the body never sees a wrapped unsigned index. For degs {3, 1}
    // and total 3, the prime 3 takes one unit and 2 the other two: 3 * 2^2 = 12, above 2^3 = 8.
    for (size_t k = order.size(); k-- > 0 && left > 0;) {
        size_t i = order[k];
        int e = std::min(degs[i], left);
        left -= e;
        bound *= std::pow(static_cast<long double>(q[k]), e);
        for (int j = 0; j < e && exact_ok; ++j) {
            exact *= static_cast<unsigned __int128>(q[k]);
            if (exact >= static_cast<unsigned __int128>(p)) exact_ok = false;
        }
    }
    pt.bound = bound;
    if (!exact_ok) {
        std::ostringstream msg;
        msg << "degrees too large for p = " << p << ": at the point (";
        // The variables that occur; the others take 1.
        bool first = true;
        for (size_t i = 0; i < n; ++i) {
            if (pt.alpha[i] == 1) continue;
            msg << (first ? "" : ", ") << vars[i] << "=" << pt.alpha[i];
            first = false;
        }
        msg.precision(3);
        msg << ") a monomial can reach " << static_cast<double>(bound)
            << ", but every monomial value must stay below p; lower the degrees or use a larger --prime";
        throw UsageError(msg.str());
    }
    return pt;
}

DecodeChoice parse_decode(const std::string& word) {
    if (word == "auto") return DecodeChoice::automatic;
    if (word == "small") return DecodeChoice::small;
    if (word == "dlog") return DecodeChoice::dlog;
    throw UsageError("--decode: " + quoted(word) + " is not one of auto, small, dlog");
}

// The largest degree the discrete-logarithm decoding takes in one variable: the evaluators
// tabulate every power up to it, once per value.
constexpr int kMaxDlogDegree = 65535;

Point choose_dlog_point(const std::vector<int>& degs, int total, int64_t p,
                        const std::vector<std::string>& vars) {
    const size_t n = degs.size();
    Point pt;
    pt.decoding = Decoding::dlog;
    pt.p = p;
    pt.degs = degs;
    pt.total = total;
    int D = 0;
    size_t occurring = 0, top = 0;
    for (size_t i = 0; i < n; ++i) {
        if (degs[i] > D) D = degs[i], top = i;
        occurring += degs[i] > 0;
    }
    D = std::min(D, total);
    if (D > kMaxDlogDegree)
        throw UsageError("degrees too large: " + vars[top] + " reaches degree " + std::to_string(D) +
                         ", and the discrete-logarithm decoding takes degrees up to " +
                         std::to_string(kMaxDlogDegree));
    pt.base = D + 1;
    // B^occurring < p - 1, tested exactly in 128 bits.
    unsigned __int128 span = 1;
    // Stopping at the first excess keeps span small enough for the next product. At p = 101 and
    // base 4, three variables give 64 < 100 and pass; a fourth gives 256 and is refused.
    for (size_t k = 0; k < occurring; ++k) {
        span *= static_cast<unsigned __int128>(pt.base);
        if (span >= static_cast<unsigned __int128>(p - 1)) {
            std::ostringstream msg;
            msg.precision(3);
            msg << "degrees too large for --decode dlog at p = " << p << ": " << occurring
                << " variables of degree up to " << D << " need " << pt.base << "^" << occurring << " = "
                << static_cast<double>(std::pow(static_cast<long double>(pt.base), occurring))
                << " Kronecker indices, more than the p - 1 powers of a primitive root";
            throw UsageError(msg.str());
        }
    }
    auto dl = std::make_shared<const DiscreteLog>(p);
    pt.dlog = dl;
    pt.omega = dl->root();
    Modulus mod(p);
    pt.alpha.assign(n, 1);
    pt.weight.assign(n, 0);
    int64_t w = 1;
    // The weights are B^0, B^1, ... over the occurring variables, and 0 marks an absent one. For
    // degs {2, 0, 3} and total 5, B = 4 and the weights are 1, 0, 4.
    for (size_t i = 0; i < n; ++i) {
        if (degs[i] == 0) continue;
        pt.weight[i] = w;
        pt.alpha[i] = mod.pow(pt.omega, static_cast<uint64_t>(w));
        w *= pt.base;  // below p - 1 by the test above
    }
    return pt;
}

Point select_point(DecodeChoice choice, const std::vector<int>& degs, int total,
                   const std::optional<int64_t>& prime, const std::vector<std::string>& vars) {
    if (choice == DecodeChoice::small) return choose_point(degs, total, prime.value_or(kDefaultPrime), vars);
    if (choice == DecodeChoice::dlog)
        return choose_dlog_point(degs, total, prime.value_or(kDefaultDlogPrime), vars);
    try {
        return choose_point(degs, total, prime.value_or(kDefaultPrime), vars);
    } catch (const UsageError&) {
        // The small primes cannot hold these degrees: the discrete logarithms decide, and their
        // refusal names what stops them.
        return choose_dlog_point(degs, total, prime.value_or(kDefaultDlogPrime), vars);
    }
}

std::string point_text(const Point& pt, const std::vector<std::string>& vars) {
    std::string s;
    for (size_t i = 0; i < vars.size(); ++i) {
        s += (i ? ", " : "") + vars[i] + "=";
        // The decoding is tested first because choose_point leaves weight empty, where weight[i]
        // would read out of range.
        if (pt.decoding == Decoding::small || pt.weight[i] == 0)
            s += std::to_string(pt.alpha[i]);
        else
            s += "w^" + std::to_string(pt.weight[i]);
    }
    if (pt.decoding == Decoding::dlog) s += " with w=" + std::to_string(pt.omega);
    return s;
}

namespace {

std::optional<std::vector<int>> decode_kronecker(int64_t m, const Point& pt) {
    if (m <= 0 || m >= pt.p) return std::nullopt;
    uint64_t K = pt.dlog->log(m);
    std::vector<int> e(pt.alpha.size(), 0);
    int sum = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        if (pt.weight[i] == 0) continue;
        e[i] = static_cast<int>(K % static_cast<uint64_t>(pt.base));
        K /= static_cast<uint64_t>(pt.base);
        // The base follows the largest degree, so a digit can be too high for its own variable:
        // with degs {1, 3} and B = 4, K = 2 gives a first digit of 2 and is refused.
        if (e[i] > pt.degs[i]) return std::nullopt;
        sum += e[i];
    }
    // A remainder in K means an index beyond the digits of the occurring variables, which no
    // monomial within the degrees has.
    if (K != 0 || sum > pt.total) return std::nullopt;
    return e;
}

}  // namespace

std::optional<std::vector<int>> decode_monomial(int64_t m, const Point& pt) {
    if (pt.decoding == Decoding::dlog) return decode_kronecker(m, pt);
    if (m <= 0) return std::nullopt;
    std::vector<int> e(pt.alpha.size(), 0);
    int sum = 0;
    for (size_t i = 0; i < pt.alpha.size(); ++i) {
        // Dividing by 1 would always succeed and run e[i] past its degree, refusing every positive
        // m.
        if (pt.alpha[i] == 1) continue;
        while (m % pt.alpha[i] == 0) {
            m /= pt.alpha[i];
            if (++e[i] > pt.degs[i]) return std::nullopt;
            ++sum;
        }
    }
    // What is left must be 1: at x=2, y=3, the value 12 ends at 1 with exponents 2 and 1, while 10
    // leaves 5 and is no monomial value.
    if (m != 1 || sum > pt.total) return std::nullopt;
    return e;
}

int64_t monomial_count(const Point& pt) {
    constexpr int64_t kCap = int64_t{1} << 40;
    int64_t c = 1;
    // The total degree is ignored, which makes this an upper bound: degs {2, 3} give 3 * 4 = 12
    // whatever the total is.
    for (int d : pt.degs) c = std::min<int64_t>(kCap, c * (d + 1));
    return c;
}

}  // namespace modp_host_tool
