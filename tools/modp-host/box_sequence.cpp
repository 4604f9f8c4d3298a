// Black box through libgcd8's support discovery and evaluation sequences. The support of f at the
// point is found once (getsupport64s for a POLY, getSUMsupport64s for a SUM), with the first
// variable as main variable x: entries (coefficient part, value of the monomial without its x
// factor) grouped by the degree in x. evaladd64s then gives the image of f in x at the current
// power of the point, which the tool evaluates at alpha_x^k, and evalnext64s moves every entry to
// the next power.
#include <algorithm>

#include "arith.h"
#include "blackbox.h"
#include "errors.h"
#include "modp/libgcd8.h"

namespace modp_host_tool {

namespace {

class SequenceBox : public BlackBox {
public:
    SequenceBox(HostSession& s, HostRef f, bool is_sum, const Point& pt, int64_t p, Libraries& libs)
        : pt_(pt),
          p_(p),
          next_(libs.fn<modp_gcd8_evalnext64s_fn>("libgcd8", "evalnext64s")),
          add_(libs.fn<modp_gcd8_evaladd64s_fn>("libgcd8", "evaladd64s")) {
        const int n = static_cast<int>(pt.alpha.size());
        dx_ = pt.degs[0];
        t_ = s.pairs(f);
        const size_t room = std::max(t_, 1);  // never an empty array for the library
        entries_.assign(room, 0);
        monomials_.assign(room, 0);
        cnt_.assign(dx_ + 1, 0);
        image_.assign(dx_ + 1, 0);
        if (!is_sum) {
            auto support = libs.fn<modp_gcd8_getsupport64s_fn>("libgcd8", "getsupport64s");
            support(f, t_, pt.alpha.data(), n, 1, dx_, cnt_.data(), entries_.data(), monomials_.data(), p);
            // The coefficient parts of a POLY's support are its coefficients as they stand.
            for (auto& c : entries_) c = reduce(c, p);
        } else {
            auto support = libs.fn<modp_gcd8_getSUMsupport64s_fn>("libgcd8", "getSUMsupport64s");
            std::vector<int64_t> others(pt.alpha.begin() + 1, pt.alpha.end());
            int r = support(f, s.names_except(0), s.integers(others), s.name(0), dx_, cnt_.data(),
                            entries_.data(), monomials_.data(), p);
            if (r != 1) throw Failure("libgcd8 getSUMsupport64s returned " + std::to_string(r));
        }
        xk_ = 1 % p;
    }

    void extend(std::vector<int64_t>& values, size_t count) override {
        for (size_t k = 0; k < count; ++k) {
            int d = add_(entries_.data(), t_, cnt_.data(), dx_, image_.data(), p_);
            int64_t v = 0;
            for (int j = d; j >= 0; --j) v = addmod(mulmod(v, xk_, p_), image_[j], p_);
            values.push_back(v);
            next_(entries_.data(), monomials_.data(), t_, p_);
            xk_ = mulmod(xk_, pt_.alpha[0], p_);
        }
    }

private:
    const Point& pt_;
    int64_t p_;
    modp_gcd8_evalnext64s_fn next_;
    modp_gcd8_evaladd64s_fn add_;
    int dx_ = 0, t_ = 0;
    std::vector<int64_t> entries_, monomials_, image_;
    std::vector<int> cnt_;
    int64_t xk_;  // alpha_x at the current power
};

}  // namespace

std::unique_ptr<BlackBox> make_sequence_box(HostSession& s, HostRef f, bool is_sum, const Point& pt,
                                            int64_t p, Libraries& libs) {
    return std::make_unique<SequenceBox>(s, f, is_sum, pt, p, libs);
}

}  // namespace modp_host_tool
