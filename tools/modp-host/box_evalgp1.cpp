// Black box through libevalgp1's eval64s: one call per value, with the host LIST of the variables
// and the LIST of their values at alpha^k.
#include "blackbox.h"
#include "modp/libevalgp1.h"

namespace modp_host_tool {

std::unique_ptr<BlackBox> make_evalgp1_box(HostSession& s, HostRef f, const Point& pt, int64_t p,
                                           Libraries& libs) {
    auto eval = libs.fn<modp_evalgp1_eval64s_fn>("libevalgp1", "eval64s");
    HostRef x = s.names();
    return std::make_unique<PointwiseBox>(s, pt, p, "libevalgp1 eval64s",
                                          [=](HostRef a) { return eval(f, x, a, p); });
}

}  // namespace modp_host_tool
