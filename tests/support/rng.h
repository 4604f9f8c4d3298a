// Seeded, reproducible randomness for tests. The iteration counts of randomized tests scale with
// the environment variable MODP_TEST_MULTIPLIER (default 1), so a long soak is one variable away.
#pragma once

#include <cstdint>
#include <string>

namespace modp::test {

// splitmix64: small, fast, and independent of the libraries' own generator.
class Rng {
public:
    explicit Rng(uint64_t seed) : seed_(seed), state_(seed) {}
    uint64_t seed() const { return seed_; }
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n), n > 0.
    uint64_t below(uint64_t n) { return static_cast<uint64_t>((static_cast<unsigned __int128>(next()) * n) >> 64); }
    // A residue in [0, p), now and then one of the extremes 0, 1, p - 1.
    int64_t residue(int64_t p) {
        switch (next() % 16) {
            case 0: return 0;
            case 1: return 1 % p;
            case 2: return p - 1;
            default: return static_cast<int64_t>(below(static_cast<uint64_t>(p)));
        }
    }
    // A 64-bit word biased towards edge values: small, near 2^64, near powers of two.
    uint64_t edgy_word() {
        switch (next() % 8) {
            case 0: return next() % 4;
            case 1: return ~uint64_t{0} - next() % 4;
            case 2: return (uint64_t{1} << (next() % 64)) - next() % 3;
            default: return next();
        }
    }

private:
    uint64_t seed_, state_;
};

// Iterations for a randomized test: base times MODP_TEST_MULTIPLIER.
int iterations(int base);

// "seed=N" for SCOPED_TRACE, so a failure names the seed that reproduces it.
std::string seed_note(uint64_t seed);

}  // namespace modp::test
