/*
 * Runs a library call in a forked child, turns the way it ended into an Outcome, and aborts on
 * anything but a return or exit(1). Printed text and reported words travel from child to parent
 * through two memfds, which the parent reads only after waitpid(). A call that returned is
 * repeated in the fuzzer's own process and has to give the same Outcome. Failed expectations end
 * in fail(), which aborts. Beside this stand the decoding of fuzzer bytes into primes and
 * residues, the lookup of exports, and a recursive evaluator of host objects mod p.
 */
#include "support/fuzz.h"

#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "support/ref.h"

// A sanitizer report in the child must not look like the libraries' exit(1).
extern "C" const char* __asan_default_options() { return "exitcode=86:handle_sigfpe=0"; }
// run() accepts only the statuses 0 and 1, so a child that ends with 86 aborts the fuzzer.
extern "C" const char* __ubsan_default_options() { return "exitcode=86:print_stacktrace=1"; }

namespace modp::fuzz {

using u128 = unsigned __int128;

int64_t Bytes::prime() {
    static const int64_t primes[] = {2,
                                     3,
                                     5,
                                     7,
                                     101,
                                     65537,
                                     2147483647,            // 2^31 - 1
                                     2147483659,            // 2^31 + 11
                                     1125899906842597,      // below 2^50
                                     1125899906842679,      // above 2^50
                                     4611686018427387847,   // 2^62 - 57
                                     9223372036854775783};  // 2^63 - 25
    // With 12 entries one byte decides: byte 14 gives index 2, the prime 5.
    return primes[below(sizeof primes / sizeof primes[0])];
}

int64_t Bytes::residue(int64_t p) {
    // One byte picks the case. Values 3 to 7 draw eight more bytes for a general residue, and
    // exhausted input lands in case 0.
    switch (below(8)) {
        case 0:
            return 0;
        case 1:
            return 1 % p;
        case 2:
            return p - 1;
        default:
            return static_cast<int64_t>(word() % static_cast<uint64_t>(p));
    }
}

std::string Bytes::rest() {
    // The length is passed explicitly, so NUL bytes stay in the text.
    std::string s(reinterpret_cast<const char*>(d_ + i_), n_ - i_);
    i_ = n_;
    return s;
}

namespace {

std::string read_all(int fd) {
    std::string s;
    // The child writes through the same open file as the parent, so the shared offset stands at
    // the end and must be rewound before reading.
    lseek(fd, 0, SEEK_SET);
    char buf[4096];
    ssize_t k;
    while ((k = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(k));
    return s;
}

void write_all(int fd, const void* data, size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t k = write(fd, p, n);
        // 90 is outside the statuses run() accepts, so lost results cannot pass for a short list
        // of words.
        if (k <= 0) _exit(90);
        p += k;
        n -= static_cast<size_t>(k);
    }
}

// Runs before libFuzzer's own exit handler (registered earlier, so run later): the library's
// exit(status) ends the child with that status once its output is flushed.
void child_exit(int status, void*) {
    // _exit() does not flush stdio, so text printed just before the library's exit(1) would be
    // lost without this.
    std::fflush(stdout);
    _exit(status);
}

std::string describe(const Outcome& o) {
    std::string s = o.returned ? "returned" : "stopped with status " + std::to_string(o.status);
    if (o.returned) {
        s += " [";
        for (size_t i = 0; i < o.words.size(); ++i) s += (i ? ", " : "") + std::to_string(o.words[i]);
        s += "]";
    }
    return s + ", printed \"" + o.out + "\"";
}

Outcome run_here(const Call& call) {
    Outcome o;
    // Text still buffered has to reach the real standard output before descriptor 1 is redirected,
    // or it would turn up in the capture.
    std::fflush(stdout);
    const int cap = memfd_create("fuzz-out", 0), saved = dup(1);
    dup2(cap, 1);
    call(o.words);
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    o.out = read_all(cap);
    close(cap);
    o.returned = true;
    return o;
}

}  // namespace

Outcome run(const Call& call) {
    const int out_fd = memfd_create("fuzz-out", 0), res_fd = memfd_create("fuzz-res", 0);
    if (out_fd < 0 || res_fd < 0) std::abort();
    // fork() copies the stdio buffer, so pending text would otherwise be written by the child into
    // its capture too.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
        // With the default action the signal itself ends the child, and the parent sees it through
        // WIFSIGNALED instead of a status set by an inherited handler.
        for (int s : {SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGABRT}) signal(s, SIG_DFL);
        dup2(out_fd, 1);
        alarm(20);
        on_exit(child_exit, nullptr);
        std::vector<int64_t> words;
        call(words);
        write_all(res_fd, words.data(), words.size() * sizeof(int64_t));
        std::fflush(stdout);
        // Leaves without the exit handlers copied from the fuzzer. Status 0 tells the parent that
        // the call returned.
        _exit(0);
    }
    int st = 0;
    while (waitpid(pid, &st, 0) < 0) {
    }
    Outcome o;
    o.out = read_all(out_fd);
    const std::string res = read_all(res_fd);
    close(out_fd);
    close(res_fd);
    if (WIFSIGNALED(st)) {
        std::fprintf(stderr, "fuzz: the call ended on signal %d (%s), after printing \"%s\"\n", WTERMSIG(st),
                     strsignal(WTERMSIG(st)), o.out.c_str());
        std::abort();
    }
    o.status = WEXITSTATUS(st);
    if (o.status != 0 && o.status != 1) {
        std::fprintf(stderr, "fuzz: the call exited with status %d, after printing \"%s\"\n", o.status,
                     o.out.c_str());
        std::abort();
    }
    o.returned = o.status == 0;
    if (o.returned) {
        o.words.resize(res.size() / sizeof(int64_t));
        // An empty vector may have a null data(), which memcpy must not be given even for zero
        // bytes.
        if (!o.words.empty()) std::memcpy(o.words.data(), res.data(), o.words.size() * sizeof(int64_t));
        // Only a call that returned is repeated, since exit() here would end the fuzzer. The child
        // worked on a copy of memory, so this run does not see its changes.
        const Outcome here = run_here(call);
        if (here.out != o.out || here.words != o.words)
            fail("the call gave another outcome in the fuzzer's process", here, describe(o));
    }
    return o;
}

void fail(const std::string& what, const Outcome& got, const std::string& want) {
    std::fprintf(stderr, "fuzz: %s\n  got:  %s\n  want: %s\n", what.c_str(), describe(got).c_str(),
                 want.c_str());
    std::abort();
}

void expect_return(const Outcome& got, const std::vector<int64_t>& words, const std::string& printed) {
    Outcome want;
    want.returned = true;
    want.words = words;
    want.out = printed;
    if (!got.returned || got.words != words || got.out != printed)
        fail("unexpected outcome", got, describe(want));
}

void expect_stop(const Outcome& got, const std::string& printed) {
    Outcome want;
    want.status = 1;
    want.out = printed;
    if (got.returned || got.status != 1 || got.out != printed)
        fail("unexpected outcome", got, describe(want));
}

void* symbol(const char* lib, const char* name) {
    static std::map<std::string, void*> handles;
    void*& h = handles[lib];
    if (!h) h = dlopen((std::string(MODP_LIB_DIR) + "/" + lib + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
    void* s = h ? dlsym(h, name) : nullptr;
    if (!s) {
        std::fprintf(stderr, "fuzz: %s does not export %s\n", lib, name);
        std::abort();
    }
    return s;
}

int64_t mulmod(int64_t a, int64_t b, int64_t p) { return static_cast<int64_t>(test::ref_mulmod(a, b, p)); }
int64_t addmod(int64_t a, int64_t b, int64_t p) { return test::ref_addmod(a, b, p); }
int64_t powmod(int64_t a, uint64_t e, int64_t p) { return static_cast<int64_t>(test::ref_powmod(a, e, p)); }
int64_t invmod(int64_t a, int64_t p) { return test::ref_inverse(a, p); }
int64_t residue(int64_t v, int64_t p) {
    // The remainder takes the sign of v, so a negative one is raised by p: -9 mod 7 gives -2, then
    // 5.
    __int128 r = static_cast<__int128>(v) % p;
    return static_cast<int64_t>(r < 0 ? r + p : r);
}
int64_t big_residue(const hoststub::BigInt& v, int64_t p) {
    u128 r = 0;
    // Horner's rule from the top limb down. As r < p < 2^63, the shifted value fits in 128 bits.
    // Limbs {7, 1} mean 2^64 + 7, and for p = 5 r goes from 1 to 3.
    for (size_t i = v.limbs().size(); i-- > 0;) r = ((r << 64) | v.limbs()[i]) % static_cast<uint64_t>(p);
    const int64_t m = static_cast<int64_t>(r);
    // A zero residue is left alone, because p - 0 would fall outside [0, p).
    return v.negative() && m ? p - m : m;
}

namespace {

// Sets out only when it returns true. Parts of an object go through local variables, so a failure
// deep inside leaves the caller's value as it was.
bool value_at(Word w, const std::map<Word, int64_t>& point, int64_t p, int depth, int64_t& out) {
    using namespace hoststub;
    // Bounds the recursion, so an object nested too deeply is reported as unreadable instead of
    // using up the stack.
    if (depth > 400) return false;
    if (is_imm(w)) {
        out = residue(imm_value(w), p);
        return true;
    }
    const Word* o = words(w);
    const uint32_t len = length_of(w);
    switch (type_of(w)) {
        case kBigPos:
        case kBigNeg: {
            std::vector<uint64_t> limbs(o + 3, o + 3 + static_cast<uint32_t>(o[1]));
            out = big_residue(BigInt::from_limbs(type_of(w) == kBigNeg, limbs), p);
            return true;
        }
        case kName:
        case kName2: {
            // NAMEs are matched by Word, not by spelling, so the point must be keyed with the same
            // Words the object holds.
            auto it = point.find(w);
            if (it == point.end()) return false;
            out = it->second;
            return true;
        }
        case kSum: {
            int64_t r = 0, t, c;
            // The length includes the header. Length 5 means the pairs at words 1, 2 and 3, 4;
            // length 1 means no pair and the value 0.
            for (uint32_t k = 0; 2 * k + 2 < len; ++k) {
                if (!value_at(o[2 * k + 1], point, p, depth + 1, t) ||
                    !value_at(o[2 * k + 2], point, p, depth + 1, c))
                    return false;
                r = addmod(r, mulmod(t, c, p), p);
            }
            out = r;
            return true;
        }
        case kProd: {
            int64_t r = 1 % p, b;
            for (uint32_t k = 0; 2 * k + 2 < len; ++k) {
                if (!is_imm(o[2 * k + 2]) || !value_at(o[2 * k + 1], point, p, depth + 1, b)) return false;
                const int64_t e = imm_value(o[2 * k + 2]);
                if (e < 0) {
                    b = invmod(b, p);
                    // 0 is the mark for a missing inverse and is never an inverse itself. For p =
                    // 7, 3^-2 becomes 5^2 = 25, which is 4.
                    if (b == 0) return false;
                }
                r = mulmod(r, powmod(b, static_cast<uint64_t>(e < 0 ? -e : e), p), p);
            }
            out = r;
            return true;
        }
        case kPoly: {
            if (is_imm(o[1]) || type_of(o[1]) != kSeq) return false;
            const auto vars = seq_elements(o[1]);
            std::vector<int64_t> v;
            for (Word x : vars) {
                auto it = point.find(x);
                if (it == point.end()) return false;
                v.push_back(it->second);
            }
            int64_t r = 0, c;
            // Word 1 is the SEQ of variables, then monomial and coefficient alternate. Length 6
            // holds two terms, with coefficients at words 3 and 5.
            for (uint32_t t = 0; 3 + 2 * t < len; ++t) {
                if (!value_at(o[3 + 2 * t], point, p, depth + 1, c)) return false;
                const auto e = unpack_monomial(o[2 + 2 * t], static_cast<int>(vars.size()));
                for (size_t k = 0; k < e.size(); ++k) c = mulmod(c, powmod(v[k], e[k], p), p);
                r = addmod(r, c, p);
            }
            out = r;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool host_value(Word w, const std::map<Word, int64_t>& point, int64_t p, int64_t& out) {
    return value_at(w, point, p, 0, out);
}

}  // namespace modp::fuzz
