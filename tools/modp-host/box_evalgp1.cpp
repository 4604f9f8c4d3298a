// Black box through libevalgp1's eval64s: one call per value, with the host LIST of the variables
// and the LIST of their values at alpha^k. The routine reads its arguments and allocates its own
// power tables, so calls on distinct LISTs may run at once.
#include "blackbox.h"
#include "modp/libevalgp1.h"

namespace modp_host_tool {

std::unique_ptr<BlackBox> make_evalgp1_box(HostSession& s, HostRef f, const Point& pt, int threads,
                                           Libraries& libs) {
    auto eval = libs.fn<modp_evalgp1_eval64s_fn>("libevalgp1", "eval64s");
    HostRef x = s.names();
    const int64_t p = pt.p;
    return std::make_unique<PointwiseBox>(s, pt, threads, s.pairs(f), "libevalgp1 eval64s",
                                          [=](HostRef a) { return eval(f, x, a, p); });
}

}  // namespace modp_host_tool
