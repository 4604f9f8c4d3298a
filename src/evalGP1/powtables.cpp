#include "evalGP1/powtables.h"

namespace modp::evalgp {

namespace {

int64_t total_words(const int* degs, int n) {
    int64_t words = 0;
    for (int i = 0; i < n; ++i) words += static_cast<int64_t>(degs[i]) + 1;
    return words;
}

}  // namespace

PowerTables::PowerTables(const int64_t* alpha, const int* degs, int n, const arith::Reducer& red)
    : buf_(total_words(degs, n)), T_(n) {
    int64_t* t = buf_.get();
    for (int i = 0; i < n; ++i) {
        // t[e] = alpha_i * t[e-1]: every entry is a residue, so each step is one product mod p.
        const uint64_t as = red.shifted(static_cast<uint64_t>(alpha[i]));
        T_[i] = t;
        t[0] = 1;
        for (int e = 1; e <= degs[i]; ++e)
            t[e] = static_cast<int64_t>(red.mul_shifted(static_cast<uint64_t>(t[e - 1]), as));
        t += static_cast<int64_t>(degs[i]) + 1;
    }
}

}  // namespace modp::evalgp
