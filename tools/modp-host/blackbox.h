// The three ways the tool evaluates a host polynomial at the powers of the point, each through a
// library, as a host would.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host_bridge.h"
#include "interp.h"
#include "libraries.h"
#include "point.h"

namespace modp_host_tool {

enum class Evaluator {
    gcd8,     // libgcd8's eval64s with power tables, one call per value
    evalgp1,  // libevalgp1's eval64s, one call per value
    sequence  // libgcd8's support discovery once, then its evaluation sequences
};

// Parses --evaluator; throws UsageError for an unknown name.
Evaluator parse_evaluator(const std::string& name);
const char* evaluator_name(Evaluator e);

// f is a POLY (is_sum false) or a SUM of the session, over all its variables.
std::unique_ptr<BlackBox> make_gcd8_box(HostSession& s, HostRef f, const Point& pt, int64_t p,
                                        Libraries& libs);
std::unique_ptr<BlackBox> make_evalgp1_box(HostSession& s, HostRef f, const Point& pt, int64_t p,
                                           Libraries& libs);
std::unique_ptr<BlackBox> make_sequence_box(HostSession& s, HostRef f, bool is_sum, const Point& pt,
                                            int64_t p, Libraries& libs);

std::unique_ptr<BlackBox> make_black_box(Evaluator e, HostSession& s, HostRef f, bool is_sum, const Point& pt,
                                         int64_t p, Libraries& libs);

// A black box that takes each value from one library call, given the host LIST of the values of
// the variables at alpha^k.
class PointwiseBox : public BlackBox {
public:
    using Call = std::function<int64_t(HostRef values)>;
    // `what` names the routine in the message for a negative (error) result.
    PointwiseBox(HostSession& s, const Point& pt, int64_t p, std::string what, Call call);
    void extend(std::vector<int64_t>& values, size_t count) override;

private:
    HostSession& s_;
    const Point& pt_;
    int64_t p_;
    std::string what_;
    Call call_;
    std::vector<int64_t> cur_;  // the point at the next power
};

// The values of the variables at the next power of the point: cur[i] = cur[i] * alpha[i].
void step_point(std::vector<int64_t>& cur, const Point& pt, int64_t p);

}  // namespace modp_host_tool
