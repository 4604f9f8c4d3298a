"""Bivariate Hensel lifting over Z_p.

A bivariate polynomial A(x, y) is the list of its rows, lowest power of y first: A[j] is the
coefficient of y^j, a polynomial in x (residues, lowest degree first). Trailing zero rows and
trailing zeros of a row are dropped.
"""

import operator

from . import _checks as _c
from . import _lib
from .poly import polgcd, polmul

# What HenselLiftCubic prints before it returns -1 on images that do not lift.
_LIFT_MESSAGES = (
    "Error: c_k != 0 when the sum of degrees is equal to dz",
    "Error: sum of degrees not equal to",
    "Error: the series pool of the workspace is exhausted",
    "The input factors are not coprime",
    "This algorithm requires n >= 2",
)


def _rows(A, p):
    rows = [list(_c.poly(r, p, f"A[{j}]")) for j, r in enumerate(A)]
    while rows and not rows[-1]:
        rows.pop()
    return rows


def _at(rows, alpha, p):
    """A(x, alpha), by Horner's rule over the rows."""
    out = []
    for r in reversed(rows):
        n = max(len(out), len(r))
        out = [((out[i] if i < len(out) else 0) * alpha + (r[i] if i < len(r) else 0)) % p for i in range(n)]
    while out and out[-1] == 0:
        out.pop()
    return out


def hensel_lift(A, images, alpha, p):
    """The factors F_0, ..., F_(n-1) of A(x, y) whose images at y = alpha are the given ones.

    A: the rows of A (A[j] the coefficient of y^j, a polynomial in x), of x-degree dx >= 1 (the
    largest row degree); its leading coefficient in x, LC(y) (the coefficients of x^dx), must not
    vanish at y = alpha. images: n >= 2 non-zero, pairwise coprime polynomials r_j in x whose
    degrees add up to dx and whose product is c A(x, alpha) for a constant c != 0. alpha: a
    residue. p must exceed dx + 1.

    Returns [F_0, ..., F_(n-1)], each as a list of rows like A, with F_j(x, alpha) = r_j and
    F_0 ... F_(n-1) = c A. ValueError for arguments outside these conditions, and when the
    factorisation of A(x, alpha) does not lift to one of A(x, y) (A has no factors with these
    images); the library's message is then part of the error. Computed by libhensel2's
    HenselLiftCubic, with its workspace sized by allocateSpaceCubic. The library prints that
    message on standard output; during the call file descriptor 1 is sent to a file, so that it
    never reaches the program's output (what other threads print in that moment is passed on)."""
    p = _c.prime(p)
    rows = _rows(A, p)
    imgs = [list(_c.poly(r, p, f"images[{j}]")) for j, r in enumerate(images)]
    alpha = operator.index(alpha)
    if not 0 <= alpha < p:
        raise ValueError(f"alpha = {alpha} is not a residue in [0, p), p = {p}")
    n = len(imgs)
    if n < 2:
        raise ValueError(f"{n} images: the lifting needs at least two factors")
    if not rows:
        raise ValueError("A is the zero polynomial")
    dx, dy = max(len(r) for r in rows) - 1, len(rows) - 1
    if dx < 1:
        raise ValueError("A does not involve x: there is no factorisation in x to lift")
    for j, r in enumerate(imgs):
        if not r:
            raise ValueError(f"images[{j}] is the zero polynomial")
    total = sum(len(r) - 1 for r in imgs)
    if total != dx:
        raise ValueError(f"the degrees of the images add up to {total}, not to the x-degree {dx} of A")
    if p <= dx + 1:
        raise ValueError(f"p = {p} must exceed dx + 1 = {dx + 1}")
    lc_at_alpha = 0
    for r in reversed(rows):
        lc_at_alpha = (lc_at_alpha * alpha + (r[dx] if len(r) > dx else 0)) % p
    if lc_at_alpha == 0:
        raise ValueError("the leading coefficient of A in x vanishes at y = alpha")
    for i in range(n):
        for j in range(i + 1, n):
            if polgcd(imgs[i], imgs[j], p) != [1]:
                raise ValueError(f"images[{i}] and images[{j}] are not coprime")
    product = [1]
    for r in imgs:
        product = polmul(product, r, p)
    image = _at(rows, alpha, p)  # of degree dx: its leading coefficient is LC(alpha)
    c = product[-1] * pow(image[-1], p - 2, p) % p
    if [v * c % p for v in image] != product:
        raise ValueError("the product of the images is not a constant multiple of A(x, alpha)")

    d = max(len(r) for r in imgs) - 1
    lib = _lib.library("libhensel2")
    words = lib.allocateSpaceCubic(n, dx, dy, d)
    block = 2 * (dx + 1) * (dy + 1)
    if max(dx, dy, d) > _c.INT_MAX or words <= 0 or n * block > 2**40:
        raise ValueError(f"a lift of these sizes (dx = {dx}, dy = {dy}, n = {n}) is too large")
    flat_A = _lib.words((dx + 1) * (dy + 1))
    for j, r in enumerate(rows):
        for i, v in enumerate(r):
            flat_A[j * (dx + 1) + i] = v
    flat_images = _lib.words(n * (d + 1))
    for j, r in enumerate(imgs):
        for i, v in enumerate(r):
            flat_images[j * (d + 1) + i] = v
    rowdeg, ydeg = _lib.words(n * (dy + 1)), _lib.words(n)
    factors, work = _lib.words(n * block), _lib.words(words)
    status, message = _lib.call_quietly(
        lib.HenselLiftCubic, flat_A, dx, dy, rowdeg, ydeg, flat_images, n, d, factors, alpha, work, p,
        messages=_LIFT_MESSAGES,
    )
    if status != 0:
        why = f" ({message})" if message else ""
        raise ValueError(f"the factorisation of A(x, alpha) does not lift to one of A(x, y){why}")
    out = []
    for j in range(n):
        base = j * block
        F = []
        for r in range(ydeg[j] + 1):
            deg = rowdeg[j * (dy + 1) + r]
            F.append(factors[base + r * (dx + 1) : base + r * (dx + 1) + deg + 1] if deg >= 0 else [])
        while F and not F[-1]:
            F.pop()
        out.append(F)
    return out
