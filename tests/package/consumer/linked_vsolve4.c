/* Links libvsolve4 and calls it through its prototypes: Berlekamp-Massey on a known sequence and
 * the Vandermonde solver on a known system, mod 101. Prints "ok" when both agree. */
#include <stdio.h>

#include "modp/libvsolve4.h"

int main(void) {
    const int64_t p = 101;
    const int64_t a[8] = {21, 84, 39, 34, 89, 61, 52, 96}; /* 3*5^i + 7*17^i + 11*23^i */
    int64_t lambda[5], W[27];
    int L = BerlekampMassey64s(a, 8, lambda, W, p);
    const int64_t v[2] = {2, 3}, b[2] = {5, 13};
    int64_t c[2], M[3], Q[3];
    VandermondeSolve64s(v, b, 2, c, M, Q, 0, p);
    modp_vsolve4_add64s_fn add = &add64s; /* the pointer type agrees with the prototype */
    if (L != 3 || lambda[0] != 65 || lambda[1] != 86 || lambda[2] != 56 || lambda[3] != 1 || c[0] != 2 ||
        c[1] != 3 || add(100, 2, p) != 1) {
        printf("wrong: L=%d c=(%lld, %lld)\n", L, (long long)c[0], (long long)c[1]);
        return 1;
    }
    printf("ok\n");
    return 0;
}
