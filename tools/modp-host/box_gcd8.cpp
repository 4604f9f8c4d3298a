// Black box through libgcd8's eval64s: one call per value, with the host LIST of the variables,
// the LIST of their values at alpha^k and the LIST of degree bounds for its power tables. The
// routine reads its arguments and allocates its own tables, so calls on distinct LISTs of values
// may run at once.
#include "blackbox.h"
#include "modp/libgcd8.h"

namespace modp_host_tool {

std::unique_ptr<BlackBox> make_gcd8_box(HostSession& s, HostRef f, const Point& pt, int threads,
                                        Libraries& libs) {
    auto eval = libs.fn<modp_gcd8_eval64s_fn>("libgcd8", "eval64s");
    HostRef x = s.names();
    HostRef d = s.integers(std::vector<int64_t>(pt.degs.begin(), pt.degs.end()));
    const int64_t p = pt.p;
    return std::make_unique<PointwiseBox>(s, pt, threads, s.pairs(f), "libgcd8 eval64s",
                                          [=](HostRef a) { return eval(f, x, a, d, p); });
}

}  // namespace modp_host_tool
