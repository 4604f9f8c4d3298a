// The observable differences between the libraries' copies of shared routines. Each library is
// compiled with exactly one MODP_LIB_* definition; the export files pick the variant of a routine
// from these traits, and the routines themselves take it as a parameter named after the
// behaviour.
#pragma once

#include "modarith/reciprocal.h"
#include "modarith/vec.h"
#include "polyalg2/dense.h"
#include "polyalg2/gcd.h"
#include "polyalg2/recurrence.h"
#include "polyalg2/roots.h"

namespace modp::lib {

// What each library does where the copies differ; a member's default is what most libraries do,
// and each library names only where it departs from it.
struct Traits {
    const char* name;
    arith::VecEnding vec_ending = arith::VecEnding::Bracket;        // what vecprint64s prints last
    arith::PowDomain powmodp_domain = arith::PowDomain::FoldBase;   // powmodP64s outside a in [0, p), n >= 0
    poly::EvalPoint eval_point = poly::EvalPoint::Residue;          // which points poleval64s accepts
    poly::GcdExtVariant gcdext = poly::kGcdExtReportingPacked;      // polgcdext64s' fast step and workspace slots
    poly::ShortSequence short_sequence = poly::ShortSequence::NoPolynomial;  // BerlekampMassey64s, < 2 terms
    poly::LambdaProduct lambda_product = poly::LambdaProduct::DropLeadingOnes;  // polLambda64s' split
    poly::RootsReport roots_report = poly::RootsReport::TimesUnsigned;        // what polroots64s prints
};

#if defined(MODP_LIB_HENSEL2)
inline constexpr Traits kTraits{.name = "libhensel2"};
#elif defined(MODP_LIB_POLYBIVAR1)
inline constexpr Traits kTraits{.name = "libpolybivar1"};
#elif defined(MODP_LIB_GCD8)
inline constexpr Traits kTraits{.name = "libgcd8",
                                .vec_ending = arith::VecEnding::BracketSemicolonNewline,
                                .powmodp_domain = arith::PowDomain::RawBase,
                                .eval_point = poly::EvalPoint::AnyWord,
                                .gcdext = poly::kGcdExtSilentTAtSecond,
                                .short_sequence = poly::ShortSequence::LambdaOne,
                                .roots_report = poly::RootsReport::Silent};
#elif defined(MODP_LIB_EVALGP1)
inline constexpr Traits kTraits{.name = "libevalgp1"};
#elif defined(MODP_LIB_DETINTERP4)
inline constexpr Traits kTraits{.name = "libdetinterp4"};
#elif defined(MODP_LIB_VSOLVE4)
inline constexpr Traits kTraits{.name = "libvsolve4",
                                .vec_ending = arith::VecEnding::BracketSemicolonNewline,
                                .eval_point = poly::EvalPoint::AnyWord,
                                .lambda_product = poly::LambdaProduct::WholeHalves,
                                .roots_report = poly::RootsReport::TimesInt};
#else
#error "compile each library with one MODP_LIB_* definition"
#endif

}  // namespace modp::lib

// Marks an extern "C" definition as part of a library's interface; the library's version script
// decides which of them it actually exports.
#define MODP_EXPORT __attribute__((visibility("default")))
