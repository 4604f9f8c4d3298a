"""Finding and opening the shared libraries, and the C signatures of the routines called.

The libraries are opened with ctypes, RTLD_LOCAL, by full path, from the first of
  1. the folder named by the environment variable MODP_LIB_DIR,
  2. the library folder of the prefix this package was installed into,
  3. the build tree of the source checkout this package lies in (build/lib),
that holds the library's file. Each library is opened once, when first needed.
"""

import ctypes
import os
import sys
import tempfile
import threading

_i64 = ctypes.c_int64
_u64 = ctypes.c_uint64
_int = ctypes.c_int
_p64 = ctypes.POINTER(ctypes.c_int64)
_pint = ctypes.POINTER(ctypes.c_int)

# name -> (restype, argtypes), per library; each library's routines as its header declares them.
_SIGNATURES = {
    "libgcd8": {
        "polmul64s": (_int, [_p64, _p64, _p64, _int, _int, _i64]),
        "poldiv64s": (_int, [_p64, _p64, _int, _int, _i64]),
        "polgcd64s": (_int, [_p64, _p64, _int, _int, _i64]),
        "polgcdext64s": (None, [_p64, _p64, _int, _int, _p64, _p64, _p64, _pint, _pint, _pint, _p64, _i64]),
        "polroots64s": (_int, [_p64, _int, _p64, _p64, _i64]),
        "polpowmod64s": (_int, [_p64, _i64, _p64, _int, _int, _p64, _p64, _i64]),
        "polsplit64s": (None, [_p64, _int, _p64, _p64, _i64]),
        "polmultieval64s": (None, [_p64, _int, _p64, _p64, _int, _i64]),
    },
    "libhensel2": {
        "HenselLiftCubic": (_int, [_p64, _int, _int, _p64, _p64, _p64, _int, _int, _p64, _i64, _p64, _i64]),
        "allocateSpaceCubic": (_i64, [_int, _i64, _i64, _i64]),
    },
    "libpolybivar1": {
        "polmodinv64s": (_int, [_p64, _p64, _int, _int, _p64, _p64, _p64, _i64]),
    },
    "libvsolve4": {
        "BerlekampMassey64s": (_int, [_p64, _int, _p64, _p64, _i64]),
        "VandermondeSolve64s": (None, [_p64, _p64, _int, _p64, _p64, _p64, _int, _i64]),
    },
    "libdetinterp4": {
        "det64s": (_i64, [_p64, _int, _i64]),
        "tdet64s": (_i64, [_p64, _int, _i64, _p64]),
    },
}

_lock = threading.Lock()
_opened = {}

# Routines that read and write the generator globals seed and mult of their library run one at a
# time (ctypes lets other threads run during a call).
generator_lock = threading.Lock()


# One redirection of file descriptor 1 at a time (see call_quietly).
_stdout_lock = threading.Lock()


def call_quietly(fn, *args, messages=()):
    """fn(*args) with file descriptor 1 sent to a file for the call, so that what the library
    prints cannot reach the program's standard output: returns (result, the library's message).

    The C library's buffers are flushed before and after, so nothing printed earlier lands in
    the file and nothing printed in the call escapes it. What the file caught apart from the first
    of the given messages (output of other threads in that moment) is written back to fd 1."""
    libc = ctypes.CDLL(None)
    with _stdout_lock:
        sys.stdout.flush()
        libc.fflush(None)
        try:
            saved = os.dup(1)
        except OSError:  # no standard output to protect
            return fn(*args), ""
        with tempfile.TemporaryFile() as out:
            try:
                os.dup2(out.fileno(), 1)
                try:
                    result = fn(*args)
                finally:
                    libc.fflush(None)
                    os.dup2(saved, 1)
            finally:
                os.close(saved)
            out.seek(0)
            caught = out.read().decode(errors="replace")
    message = ""
    for m in messages:
        at = caught.find(m)
        if at >= 0:
            end = caught.find("\n", at)
            end = len(caught) if end < 0 else end
            message = caught[at:end].strip()
            caught = caught[:at] + caught[end:].lstrip("\n")
            break
    if caught:
        sys.stdout.flush()
        os.write(1, caught.encode())
    return result, message


def _package_dir():
    return os.path.dirname(os.path.abspath(__file__))


def search_dirs():
    """The folders searched for the libraries, in order."""
    env = os.environ.get("MODP_LIB_DIR")
    if env:
        return [os.path.abspath(env)]
    dirs = []
    try:
        from . import _installed

        dirs.append(os.path.normpath(os.path.join(_package_dir(), _installed.LIBRARY_DIR_FROM_PACKAGE)))
    except ImportError:
        pass
    dirs.append(os.path.normpath(os.path.join(_package_dir(), "..", "..", "build", "lib")))
    return dirs


def library_path(name):
    """The file that would be opened for a library ("libgcd8"), or None."""
    for d in search_dirs():
        path = os.path.join(d, name + ".so")
        if os.path.isfile(path):
            return path
    return None


class _Library:
    def __init__(self, name, path):
        self.name = name
        self.path = path
        self._dll = ctypes.CDLL(path, mode=os.RTLD_NOW | os.RTLD_LOCAL)
        for fname, (restype, argtypes) in _SIGNATURES[name].items():
            fn = getattr(self._dll, fname)
            fn.restype = restype
            fn.argtypes = argtypes
            setattr(self, fname, fn)


def library(name):
    """The opened library, with its routines as attributes; OSError when it cannot be found."""
    with _lock:
        lib = _opened.get(name)
        if lib is None:
            path = library_path(name)
            if path is None:
                raise OSError(
                    f"modp: {name}.so not found in {', '.join(search_dirs())}; "
                    "set MODP_LIB_DIR to the folder of the built or installed libraries"
                )
            lib = _opened[name] = _Library(name, path)
        return lib


def buffer(values, size=None):
    """A ctypes int64 array holding values (an array('q')), at least size and one word long."""
    n = len(values)
    size = max(n if size is None else size, n, 1)
    buf = (_i64 * size)()
    if n:
        ctypes.memmove(buf, values.buffer_info()[0], n * 8)
    return buf


def words(n):
    """A zeroed ctypes int64 array of n words (at least one)."""
    return (_i64 * max(n, 1))()


def to_list(buf, n):
    return buf[:n] if n > 0 else []
