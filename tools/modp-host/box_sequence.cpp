// Black box through libgcd8's support discovery and evaluation sequences. The support of f at the
// point is found once (getsupport64s for a POLY, getSUMsupport64s for a SUM), with the first
// variable as main variable x: entries C_i * M_i^k (coefficient part times the value of the
// monomial without its x factor, at the k-th power of the point) grouped by the degree in x.
// evaladd64s sums the groups into the image of f in x at alpha^k, which the tool evaluates at
// alpha_x^k, and evalnext64s moves every entry on by one multiplication.
//
// On P threads, lane j holds its own entries, at the powers k = j, j + P, j + 2P, ..., and steps
// them with evalnext64s by the shared, read-only M_i^P: one multiply-add per term per value, as
// on one thread.
#include <algorithm>

#include "arith.h"
#include "blackbox.h"
#include "errors.h"
#include "modp/libgcd8.h"
#include "parallel.h"

namespace modp_host_tool {

namespace {

// The support of f at one point: group sizes, coefficient parts (reduced) and monomial values.
struct Support {
    std::vector<int> cnt;
    std::vector<int64_t> coef, mono;
};

// Lanes hold a copy of the support each, stepped one multiply-add a term per value (some 3 ns): a
// lane is worth its thread from some 500 terms on, the rounds of the search being short.
int lanes_for(int threads, int terms) { return std::max(1, std::min(threads, terms / 500)); }

class SequenceBox : public BlackBox {
public:
    SequenceBox(HostSession& s, HostRef f, bool is_sum, const Point& pt, int threads, Libraries& libs)
        : s_(s),
          f_(f),
          is_sum_(is_sum),
          mod_(pt.p),
          next_(libs.fn<modp_gcd8_evalnext64s_fn>("libgcd8", "evalnext64s")),
          add_(libs.fn<modp_gcd8_evaladd64s_fn>("libgcd8", "evaladd64s")),
          pool_(lanes_for(threads, s.pairs(f))) {
        dx_ = pt.degs[0];
        t_ = s.pairs(f);
        if (!is_sum)
            poly_support_ = libs.fn<decltype(poly_support_)>("libgcd8", "getsupport64s");
        else
            sum_support_ = libs.fn<decltype(sum_support_)>("libgcd8", "getSUMsupport64s");
        Support sup = discover(pt.alpha);
        cnt_ = std::move(sup.cnt);
        // The step of every lane, M_i^P, by P - 1 calls of evalnext64s.
        stride_ = sup.mono;
        const int P = pool_.size();
        for (int j = 1; j < P; ++j) next_(stride_.data(), sup.mono.data(), t_, pt.p);
        int64_t xk = 1 % pt.p;
        std::vector<int64_t> entries = sup.coef;
        for (int j = 0; j < P; ++j) {
            lanes_.push_back({entries, std::vector<int64_t>(dx_ + 1, 0), xk});
            if (j + 1 < P) {
                next_(entries.data(), sup.mono.data(), t_, pt.p);
                xk = mod_.mul(xk, pt.alpha[0]);
            }
        }
        stride_x_ = mod_.mul(xk, pt.alpha[0]);  // alpha_x^P
    }

    void extend(std::vector<int64_t>& values, size_t count) override {
        fill_by_lanes(pool_, pool_.size(), values, count, [&](int j, size_t) {
            Lane& lane = lanes_[static_cast<size_t>(j)];
            int64_t v = image_value(lane.entries, lane.image, lane.xk);
            next_(lane.entries.data(), stride_.data(), t_, mod_.p());
            lane.xk = mod_.mul(lane.xk, stride_x_);
            return v;
        });
    }

    // f at x: the support at x itself, moved to the first power.
    int64_t at(const std::vector<int64_t>& x) override {
        Support sup = discover(x);
        next_(sup.coef.data(), sup.mono.data(), t_, mod_.p());
        std::vector<int64_t> image(dx_ + 1, 0);
        int d = add_(sup.coef.data(), t_, sup.cnt.data(), dx_, image.data(), mod_.p());
        return horner(image, d, x[0]);
    }

private:
    struct Lane {
        std::vector<int64_t> entries, image;
        int64_t xk;  // alpha_x at the lane's next power
    };

    Support discover(const std::vector<int64_t>& point) {
        const int n = static_cast<int>(point.size());
        const int64_t p = mod_.p();
        const size_t room = std::max(t_, 1);  // never an empty array for the library
        Support sup{std::vector<int>(dx_ + 1, 0), std::vector<int64_t>(room, 0),
                    std::vector<int64_t>(room, 0)};
        if (!is_sum_) {
            poly_support_(f_, t_, point.data(), n, 1, dx_, sup.cnt.data(), sup.coef.data(), sup.mono.data(),
                          p);
            // The coefficient parts of a POLY's support are its coefficients as they stand.
            for (auto& c : sup.coef) c = reduce(c, p);
        } else {
            std::vector<int64_t> others;
            for (size_t i = 1; i < point.size(); ++i) others.push_back(immediate_residue(point[i], p));
            int r = sum_support_(f_, s_.names_except(0), s_.integers(others), s_.name(0), dx_, sup.cnt.data(),
                                 sup.coef.data(), sup.mono.data(), p);
            if (r != 1) throw Failure("libgcd8 getSUMsupport64s returned " + std::to_string(r));
        }
        return sup;
    }

    int64_t horner(const std::vector<int64_t>& image, int d, int64_t x) const {
        int64_t v = 0;
        for (int j = d; j >= 0; --j) v = mod_.add(mod_.mul(v, x), image[j]);
        return v;
    }

    // The value at the lane's current power; the lane's entries are only read.
    int64_t image_value(std::vector<int64_t>& entries, std::vector<int64_t>& image, int64_t xk) const {
        int d = add_(entries.data(), t_, cnt_.data(), dx_, image.data(), mod_.p());
        return horner(image, d, xk);
    }

    HostSession& s_;
    HostRef f_;
    bool is_sum_;
    Modulus mod_;
    modp_gcd8_evalnext64s_fn next_;
    modp_gcd8_evaladd64s_fn add_;
    modp_gcd8_getsupport64s_fn poly_support_ = nullptr;
    modp_gcd8_getSUMsupport64s_fn sum_support_ = nullptr;
    int dx_ = 0, t_ = 0;
    std::vector<int> cnt_;
    std::vector<int64_t> stride_;  // M_i^P
    int64_t stride_x_ = 0;         // alpha_x^P
    std::vector<Lane> lanes_;
    ThreadPool pool_;
};

}  // namespace

std::unique_ptr<BlackBox> make_sequence_box(HostSession& s, HostRef f, bool is_sum, const Point& pt,
                                            int threads, Libraries& libs) {
    return std::make_unique<SequenceBox>(s, f, is_sum, pt, threads, libs);
}

}  // namespace modp_host_tool
