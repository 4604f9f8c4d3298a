// Parameterising a test over the libraries that carry a routine.
#pragma once

#include <gtest/gtest.h>

#include "support/loader.h"

namespace modp::test {

// A test fixture whose parameter is a library name; lib() is its RTLD_LOCAL handle.
class PerLibrary : public ::testing::TestWithParam<std::string> {
protected:
    const Library& lib() const { return Library::get(GetParam()); }
};

inline std::string library_param_name(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace modp::test

// Instantiates fixture `suite` (derived from PerLibrary) once for every library whose version
// script lists `symbol`.
#define MODP_FOR_LIBRARIES_EXPORTING(suite, symbol)                                                  \
    INSTANTIATE_TEST_SUITE_P(Libs, suite, ::testing::ValuesIn(::modp::test::libraries_exporting(symbol)), \
                             ::modp::test::library_param_name)
