"""Black boxes that pickle by reference, for the executors that send f to other processes."""

import os
import time


class PolyBox:
    """f = sum of c * x^e over the terms {exponent tuple: c} mod p, optionally slowed down and
    optionally raising at one point. With batched=True it takes a list of points."""

    def __init__(self, poly, p, batched=False, delay=0.0, raise_at=None, bad_at=None, most=None):
        self.poly, self.p, self.batched, self.delay = dict(poly), p, batched, delay
        self.raise_at, self.bad_at, self.most = raise_at, bad_at, most  # most: points a call may take

    def value(self, pt):
        if self.delay:
            time.sleep(self.delay)
        if pt == self.raise_at:
            raise ZeroDivisionError(f"planted failure in process {os.getpid()}")
        if pt == self.bad_at:
            return self.p + 5
        v = 0
        for exps, c in self.poly.items():
            t = c
            for x, e in zip(pt, exps):
                t = t * pow(x, e, self.p) % self.p
            v += t
        return v % self.p

    def __call__(self, arg):
        if self.batched:
            if self.most is not None and len(arg) > self.most:
                raise AssertionError(f"a batch of {len(arg)} points, more than {self.most}")
            return [self.value(tuple(pt)) for pt in arg]
        return self.value(arg)


def powers_point(primes, k, p):
    return tuple(pow(q, k, p) for q in primes)


def one_value(points):
    """A batched black box that returns one value whatever the number of points."""
    return [0]
