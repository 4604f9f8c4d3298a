// What the fuzz targets share: choices drawn from the fuzzer's bytes, library calls run in a
// forked child (so that a stop with a message and exit(1) is an outcome like any other), and an
// independent evaluator of host objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hoststub.h"

namespace modp::fuzz {

using hoststub::Word;

// Choices from the fuzzer's bytes; once they run out every choice is 0, so any input is a case.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : d_(data), n_(size) {}
    uint64_t word() {
        uint64_t w = 0;
        for (int i = 0; i < 8; ++i) w = (w << 8) | byte();
        return w;
    }
    uint8_t byte() { return i_ < n_ ? d_[i_++] : 0; }
    // Uniform enough in [0, n), n > 0.
    uint64_t below(uint64_t n) { return n <= 256 ? byte() % n : word() % n; }
    bool one_in(unsigned n) { return below(n) == 0; }
    // A prime from 2 to 2^63 - 25: small ones, both sides of 2^31 and of 2^50, the largest.
    int64_t prime();
    // A value in [0, p) biased to 0, 1, p - 1.
    int64_t residue(int64_t p);
    // The bytes not yet used, as text.
    std::string rest();

private:
    const uint8_t* d_;
    size_t n_, i_ = 0;
};

// How a library call ended: it returned (with the words it chose to report) or it stopped with
// exit status `status`; `out` is everything it printed on standard output.
struct Outcome {
    bool returned = false;
    int status = 0;
    std::string out;
    std::vector<int64_t> words;
};

// Runs call in a forked child with standard output captured. The child's exit(1) is an outcome;
// a signal, a sanitizer report, another status or a run beyond 20 s aborts the fuzzer's process
// so that the input is kept as a crash. A call that returned is run once more in this process,
// so that the coverage of the libraries guides the fuzzer, and must give the same outcome.
using Call = std::function<void(std::vector<int64_t>& words)>;
Outcome run(const Call& call);

// Reports what was expected and what happened on standard error and aborts.
[[noreturn]] void fail(const std::string& what, const Outcome& got, const std::string& want);

// The outcome must be a return with these words and this printed text.
void expect_return(const Outcome& got, const std::vector<int64_t>& words, const std::string& printed = "");
// The outcome must be a stop: exit(1) after printing exactly `printed`.
void expect_stop(const Outcome& got, const std::string& printed);

// An export of one of the six libraries, looked up once (the process aborts when it is missing).
void* symbol(const char* lib, const char* name);
template <class F>
F fn(const char* lib, const char* name) {
    return reinterpret_cast<F>(symbol(lib, name));
}

// Residue arithmetic for the references, in unsigned __int128.
int64_t mulmod(int64_t a, int64_t b, int64_t p);
int64_t addmod(int64_t a, int64_t b, int64_t p);
int64_t powmod(int64_t a, uint64_t e, int64_t p);
int64_t invmod(int64_t a, int64_t p);   // 0 when a has no inverse
int64_t residue(int64_t v, int64_t p);  // any signed value into [0, p)
int64_t big_residue(const hoststub::BigInt& v, int64_t p);

// Value of a host object at a point (NAME -> residue), read independently of the libraries:
// integers, NAMEs, SUMs of term * coefficient, PRODs of base^exponent (a negative exponent is a
// power of the inverse) and POLYs. False when the object holds a NAME without a value, a
// non-invertible base to a negative power, or anything else it cannot read.
bool host_value(Word w, const std::map<Word, int64_t>& point, int64_t p, int64_t& out);

}  // namespace modp::fuzz
