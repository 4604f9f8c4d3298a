/* Built with the flags of pkg-config modp-gcd8: calls libgcd8 through its prototypes. (1 + x)(x - 1)
 * and the gcd of x^2 - 1 and x^2 + 2x + 1, mod 7. Prints "ok" when both are right. */
#include <stdio.h>

#include "modp/libgcd8.h"

int main(void) {
    const int64_t p = 7;
    const int64_t A[2] = {1, 1}, B[2] = {6, 1};
    int64_t C[3];
    int dC = polmul64s(A, B, C, 1, 1, p); /* x^2 - 1 */
    int64_t U[3] = {6, 0, 1}, V[3] = {1, 2, 1};
    int dG = polgcd64s(U, V, 2, 2, p); /* x + 1 */
    if (dC != 2 || C[0] != 6 || C[1] != 0 || C[2] != 1 || dG != 1 || U[0] != 1 || U[1] != 1) {
        printf("wrong\n");
        return 1;
    }
    printf("ok\n");
    return 0;
}
