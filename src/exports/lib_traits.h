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

struct Traits {
    const char* name;
    arith::VecEnding vec_ending;         // what vecprint64s prints last
    arith::PowDomain powmodp_domain;     // powmodP64s outside a in [0, p), n >= 0
    poly::EvalPoint eval_point;          // which points poleval64s accepts
    poly::GcdExtVariant gcdext;          // polgcdext64s: its fast-step update and its workspace slots
    poly::ShortSequence short_sequence;  // BerlekampMassey64s on fewer than two significant terms
    poly::LambdaProduct lambda_product;  // how polLambda64s splits its product (its scratch)
    poly::RootsReport roots_report;      // what polroots64s prints
};

using arith::PowDomain;
using arith::VecEnding;
using poly::EvalPoint;
using poly::kGcdExtReportingPacked;
using poly::kGcdExtSilentTAtSecond;
using poly::LambdaProduct;
using poly::RootsReport;
using poly::ShortSequence;

#if defined(MODP_LIB_HENSEL2)
inline constexpr Traits kTraits{"libhensel2",
                                VecEnding::Bracket,
                                PowDomain::FoldBase,
                                EvalPoint::Residue,
                                kGcdExtReportingPacked,
                                ShortSequence::NoPolynomial,
                                LambdaProduct::DropLeadingOnes,
                                RootsReport::TimesUnsigned};
#elif defined(MODP_LIB_POLYBIVAR1)
inline constexpr Traits kTraits{"libpolybivar1",
                                VecEnding::Bracket,
                                PowDomain::FoldBase,
                                EvalPoint::Residue,
                                kGcdExtReportingPacked,
                                ShortSequence::NoPolynomial,
                                LambdaProduct::DropLeadingOnes,
                                RootsReport::TimesUnsigned};
#elif defined(MODP_LIB_GCD8)
inline constexpr Traits kTraits{"libgcd8",
                                VecEnding::BracketSemicolonNewline,
                                PowDomain::RawBase,
                                EvalPoint::AnyWord,
                                kGcdExtSilentTAtSecond,
                                ShortSequence::LambdaOne,
                                LambdaProduct::DropLeadingOnes,
                                RootsReport::Silent};
#elif defined(MODP_LIB_EVALGP1)
inline constexpr Traits kTraits{"libevalgp1",
                                VecEnding::Bracket,
                                PowDomain::FoldBase,
                                EvalPoint::Residue,
                                kGcdExtReportingPacked,
                                ShortSequence::NoPolynomial,
                                LambdaProduct::DropLeadingOnes,
                                RootsReport::TimesUnsigned};
#elif defined(MODP_LIB_DETINTERP4)
inline constexpr Traits kTraits{"libdetinterp4",
                                VecEnding::Bracket,
                                PowDomain::FoldBase,
                                EvalPoint::Residue,
                                kGcdExtReportingPacked,
                                ShortSequence::NoPolynomial,
                                LambdaProduct::DropLeadingOnes,
                                RootsReport::TimesUnsigned};
#elif defined(MODP_LIB_VSOLVE4)
inline constexpr Traits kTraits{"libvsolve4",
                                VecEnding::BracketSemicolonNewline,
                                PowDomain::FoldBase,
                                EvalPoint::AnyWord,
                                kGcdExtReportingPacked,
                                ShortSequence::NoPolynomial,
                                LambdaProduct::WholeHalves,
                                RootsReport::TimesInt};
#else
#error "compile each library with one MODP_LIB_* definition"
#endif

}  // namespace modp::lib

// Marks an extern "C" definition as part of a library's interface; the library's version script
// decides which of them it actually exports.
#define MODP_EXPORT __attribute__((visibility("default")))
