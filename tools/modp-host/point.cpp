#include "point.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

#include "errors.h"

namespace modp_host_tool {

namespace {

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
    pt.degs = degs;
    pt.total = total;
    pt.alpha.assign(n, 0);
    // Only the variables that occur get primes; the others take the value 1.
    std::vector<size_t> order;
    for (size_t i = 0; i < n; ++i)
        if (degs[i] > 0) order.push_back(i);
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

std::optional<std::vector<int>> decode_monomial(int64_t m, const Point& pt) {
    if (m <= 0) return std::nullopt;
    std::vector<int> e(pt.alpha.size(), 0);
    int sum = 0;
    for (size_t i = 0; i < pt.alpha.size(); ++i) {
        if (pt.alpha[i] == 1) continue;
        while (m % pt.alpha[i] == 0) {
            m /= pt.alpha[i];
            if (++e[i] > pt.degs[i]) return std::nullopt;
            ++sum;
        }
    }
    if (m != 1 || sum > pt.total) return std::nullopt;
    return e;
}

int64_t monomial_count(const Point& pt) {
    constexpr int64_t kCap = int64_t{1} << 40;
    int64_t c = 1;
    for (int d : pt.degs) c = std::min<int64_t>(kCap, c * (d + 1));
    return c;
}

}  // namespace modp_host_tool
