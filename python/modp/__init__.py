"""modp: fast arithmetic modulo a word-size prime, over the modp shared libraries.

Polynomials are lists of residues in [0, p), lowest degree first, without trailing zeros (the
zero polynomial is []); p is a prime below 2^63. Every function checks its arguments before it
calls a library: a bad argument raises ValueError (a wrong type TypeError), so a library never
prints its message and ends the Python process. With arguments that pass the checks, none of the
library routines called here prints anything on standard output, but for the lifting driver's
message on images that do not lift, which hensel_lift keeps off it and puts in its ValueError.

    >>> import modp
    >>> p = 101
    >>> modp.polmul([1, 1], [100, 1], p)            # (1 + x)(x - 1) = x^2 - 1
    [100, 0, 1]
    >>> modp.poldivrem([100, 0, 1], [1, 1], p)      # (q, r)
    ([100, 1], [])
    >>> modp.polroots([100, 0, 1], p)
    [1, 100]
    >>> f = lambda pt: (3 * pt[0]**2 * pt[1] - 5 * pt[1] + 7) % (2**63 - 25)
    >>> sorted(modp.sparse_interpolate(f, 2, 3).items())[0]
    ((0, 0), 7)

Functions:
    polmul, poldivrem, polgcd, polgcdext, polinvmod, polroots -- dense univariate polynomials
    berlekamp_massey, vandermonde_solve                        -- the tools of sparse interpolation
    det, toeplitz_det                                          -- determinants
    sparse_interpolate, BlackBoxError                          -- recover a black box polynomial,
                                                                  serially or on an executor or Dask
    hensel_lift                                                -- lift a factorisation of A(x, alpha)
    library_dir                                                -- where the libraries are loaded from

The libraries (libgcd8.so, ...) are found in the folder named by MODP_LIB_DIR, else in the
library folder of the prefix this package was installed into, else in the build tree (build/lib)
of the source checkout it lies in. They are opened with ctypes on first use, RTLD_LOCAL, so the
same-named exports of different libraries never meet.
"""

import os

from . import _lib
from .hensel import hensel_lift
from .linear import berlekamp_massey, det, toeplitz_det, vandermonde_solve
from .poly import polgcd, polgcdext, polinvmod, polmul, poldivrem, polroots
from ._executors import BlackBoxError
from .sparse import sparse_interpolate

__version__ = "0.1.0"

__all__ = [
    "polmul",
    "poldivrem",
    "polgcd",
    "polgcdext",
    "polinvmod",
    "polroots",
    "berlekamp_massey",
    "vandermonde_solve",
    "det",
    "toeplitz_det",
    "sparse_interpolate",
    "BlackBoxError",
    "hensel_lift",
    "library_dir",
]


def library_dir(name="libgcd8"):
    """The folder from which a library ("libgcd8", "libvsolve4", ...) is or would be loaded, or
    None when it is found nowhere (see the module's description of the search)."""
    path = _lib.library_path(name)
    return None if path is None else os.path.dirname(path)
