// With P_k = f_k * ... * f_{n-1}, the equation sum_j sigma_j prod_{i != j} f_i = c peels off one
// factor at a time: prod_{i != j, i >= j} f_i = P_{j+1}, and sigma_j = c * P_{j+1}^(-1) mod f_j.
// The inverse exists exactly when gcd(f_j, P_{j+1}) = 1.
#include "polybivar1/eea.h"

#include "polyalg2/poly.h"

namespace modp::bivar {

namespace {
constexpr auto kGcdExt = poly::polgcdext64s<poly::kGcdExtReportingPacked>;
}

int MultiEEA(const i64* F, int d, int n, i64* P, i64* W, i64 p) {
    if (n < 2) return 0;
    const i64 big = static_cast<i64>(d) * (n - 1) + 1;
    poly::cleanArray64s(W, static_cast<int>(d + 5 + 4 * static_cast<i64>(n) * d));
    // Scratch: R (big words, later the copy of P_{j+1}), the gcd (big), the copy of f_j (d + 1),
    // then the gcd routine's own space.
    i64* R = W;
    i64* G = R + big;
    i64* f = G + big;
    i64* rest = f + d + 1;
    R[0] = 1;
    int dR = 0;
    for (int k = n - 1; k >= 1; --k) {
        dR = poly::polmul64s(R, F + static_cast<i64>(k) * (d + 1), R, dR, d, p);
        // The whole block, so that readers that take P_k's degree from its words find zeros above it.
        i64* Pk = P + cofactor_offset(n, d, k);
        const int nominal = (n - k) * d;
        poly::polcopy64s(R, dR, Pk);
        for (int i = dR < 0 ? 0 : dR + 1; i <= nominal; ++i) Pk[i] = 0;
    }
    for (int j = 0; j <= n - 2; ++j) {
        const int dP = (n - 1 - j) * d;
        poly::polcopy64s(F + static_cast<i64>(j) * (d + 1), d, f);
        poly::polcopy64s(P + cofactor_offset(n, d, j + 1), dP, R);
        int dG = -1;
        kGcdExt(f, R, d, dP, G, nullptr, nullptr, &dG, nullptr, nullptr, rest, p);
        if (dG > 0) return -1;
    }
    return 0;
}

int generateGcdexS(const i64* F, int n, int d, const i64* P, int m, i64* S, int* Sdeg, i64* W, i64 p) {
    if (n < 2) return 0;
    const i64 big = static_cast<i64>(d) * (n - 1) + 1;
    poly::cleanArray64s(W, static_cast<int>(4 * static_cast<i64>(n) * (d + 1)));
    // Scratch: f_j (d + 1), P_{j+1} (big), the gcd (big), the cofactor (big), the gcd's space.
    i64* f = W;
    i64* Pc = f + d + 1;
    i64* G = Pc + big;
    i64* s = G + big;
    i64* rest = s + big;
    bool coprime = true;
    for (int j = 0; j <= n - 2; ++j) {
        poly::polcopy64s(F + static_cast<i64>(j) * (d + 1), d, f);
        const int df = poly::poldeg64s(f, d);
        const int nominal = (n - 1 - j) * d;
        poly::polcopy64s(P + cofactor_offset(n, d, j + 1), nominal, Pc);
        const int dP = poly::poldeg64s(Pc, nominal);
        int dG = -1, dS = -1;
        kGcdExt(Pc, f, dP, df, G, s, nullptr, &dG, &dS, nullptr, rest, p);
        poly::polcopy64s(s, dS, S + static_cast<i64>(j) * (m + 1));
        Sdeg[j] = dS;
        if (dG > 0) coprime = false;
    }
    return coprime ? 0 : -1;
}

}  // namespace modp::bivar
