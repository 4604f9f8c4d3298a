// Dense univariate polynomials over Z_p: everything other components call.
#pragma once

#include "polyalg2/accumulate.h"
#include "polyalg2/dense.h"
#include "polyalg2/div.h"
#include "polyalg2/gcd.h"
#include "polyalg2/mul.h"
