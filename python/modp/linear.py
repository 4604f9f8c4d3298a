"""Recurrences, the transposed Vandermonde solver and determinants over Z_p."""

import ctypes
import threading
from array import array

from . import _checks as _c
from . import _lib


def berlekamp_massey(seq, p):
    """The minimal polynomial of a linearly recurrent sequence, lowest degree first.

    seq: residues a_0, ..., a_(n-1). Trailing zero terms are dropped first (n' terms remain);
    then only the first 2t terms are used, t = floor(n'/2). Returns Lambda = [l_0, ..., l_(L-1), 1],
    monic of degree L <= t. When the terms used obey a linear recurrence of order at most t,
    sum_j l_j a_(i+j) = 0 wherever the terms lie among those used: Lambda is the connection
    polynomial of the shortest recurrence in monic form, whose roots are the m_k of
    a_i = sum_k c_k m_k^i (the classical 1 + c_1 z + ... + c_L z^L is its reversal); otherwise
    it comes with no such guarantee. When the first t terms are zero but not all 2t, returns [1]
    (no recurrence of order at most t then holds). Returns None when the sequence fixes no
    polynomial: fewer than two terms after trailing zeros are dropped, or the first 2t all zero.
    Computed by libvsolve4's BerlekampMassey64s."""
    p = _c.prime(p)
    a = _c.residues(seq, p, "seq")
    n = len(a)
    if 3 * n + 3 > _c.INT_MAX:
        raise ValueError(f"the sequence has {n} terms; at most {(_c.INT_MAX - 3) // 3} are taken")
    lib = _lib.library("libvsolve4")
    lam, W = _lib.words(n // 2 + 1), _lib.words(3 * n + 3)
    L = lib.BerlekampMassey64s(_lib.buffer(a), n, lam, W, p)
    return None if L < 0 else _lib.to_list(lam, L + 1)


def vandermonde_solve(nodes, values, p):
    """c with sum_j c_j * nodes[j]^i = values[i] for i = 0 .. n-1 (the transposed Vandermonde
    system of sparse interpolation).

    nodes: n distinct residues; values: n residues. Returns the n coefficients c_j, [] for
    n = 0. Computed by libvsolve4's VandermondeSolve64s in O(n^2) operations."""
    p = _c.prime(p)
    v = _c.residues(nodes, p, "nodes")
    b = _c.residues(values, p, "values")
    n = len(v)
    if len(b) != n:
        raise ValueError(f"{n} nodes but {len(b)} values: the system needs as many of each")
    if len(set(v)) != n:
        raise ValueError("the nodes are not distinct")
    if n == 0:
        return []
    if n + 1 > _c.INT_MAX:
        raise ValueError(f"{n} nodes are more than the C int range allows")
    lib = _lib.library("libvsolve4")
    c, M, Q = _lib.words(n), _lib.words(n + 1), _lib.words(n + 1)
    lib.VandermondeSolve64s(_lib.buffer(v), _lib.buffer(b), n, c, M, Q, 0, p)
    return _lib.to_list(c, n)


def _square_matrix_limit(n):
    if n * n > _c.INT_MAX:
        raise ValueError(f"a matrix of order {n} has more than 2^31 - 1 entries")


# Matrices of up to this many words are made in an array that the calling thread keeps for its
# next one. An array of 128 KB or more is mapped afresh by malloc on every call in a process that
# fixes malloc's trim threshold (a Dask worker does) and then costs a page fault per 4 KB: 8 % of
# a determinant of order 150. Beyond 1 MB the elimination itself (n^3/3 products, n >= 363)
# makes that cost negligible.
_KEPT_WORDS = 1 << 17
_kept = threading.local()


def _matrix_array(words):
    """An array of at least `words` machine words: the calling thread's kept one where it is
    small enough and not in use (a det called again from within one, by a signal handler say),
    else a fresh one. Released by _release_matrix_array."""
    if words <= _KEPT_WORDS and not getattr(_kept, "busy", False):
        a = getattr(_kept, "array", None)
        if a is None or len(a) < words:
            a = _kept.array = array("q", [0]) * words
        _kept.busy = True
        return a
    return array("q", [0]) * words


def _release_matrix_array(a):
    if getattr(_kept, "array", None) is a:
        _kept.busy = False


def _flat_residues(rows, n, p, flat):
    """The n rows of n residues one after the other, in flat (at least n^2 machine words) or, where
    the rows need checking one by one, in a new array.

    Rows of n entries that are lists, tuples or arrays of machine words (typecode "q") are
    copied in as they come and checked all at once: read as unsigned words, entries in [0, p)
    are exactly those below p, which _checks.words_below decides over the whole a byte of
    weight at a time (a Python loop only over the few entries that share p's leading byte).
    Only where that fails are the rows checked one by one, which says what is wrong where."""
    try:
        for i, row in enumerate(rows):
            if len(row) != n:
                break
            if type(row) is array and row.typecode == "q":
                flat[i * n : (i + 1) * n] = row  # a copy of the words
            elif type(row) in (list, tuple):
                flat[i * n : (i + 1) * n] = array("q", row)
            else:
                break
        else:
            if _c.words_below(flat, n * n, p):
                return flat
    except Exception:  # whatever the entries raise, the checks row by row say it as before
        pass
    flat = array("q")
    for i, row in enumerate(rows):
        r = _c.residues(row, p, f"rows[{i}]")
        if len(r) != n:
            raise ValueError(f"rows[{i}] has {len(r)} entries; a matrix of {n} rows needs {n}")
        flat.extend(r)
    return flat


def det(rows, p):
    """The determinant mod p of the square matrix given by its rows.

    rows: n rows of n residues each (a mismatched row length is a ValueError); [] is the empty
    matrix, of determinant 1. Computed by libdetinterp4's det64s (Gaussian elimination)."""
    p = _c.prime(p)
    rows = list(rows)
    n = len(rows)
    _square_matrix_limit(n)
    scratch = _matrix_array(n * n)
    try:
        flat = _flat_residues(rows, n, p, scratch)
        if n == 0:
            return 1
        lib = _lib.library("libdetinterp4")
        # det64s eliminates in place, in this array of the function's own: no copy for the library.
        return lib.det64s((ctypes.c_int64 * (n * n)).from_buffer(flat), n, p)
    finally:
        _release_matrix_array(scratch)


def toeplitz_det(t, p):
    """The determinant mod p of the symmetric Toeplitz matrix with entries t[|r - c|].

    t: n residues t_0 .. t_(n-1), the first row of the matrix of order n; [] gives 1.
    Computed by libdetinterp4's tdet64s."""
    p = _c.prime(p)
    a = _c.residues(t, p, "t")
    n = len(a)
    _square_matrix_limit(n)
    if n == 0:
        return 1
    lib = _lib.library("libdetinterp4")
    W = _lib.words(n * n)
    return lib.tdet64s(_lib.buffer(a), n, p, W)
