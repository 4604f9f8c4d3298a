/* How the public headers declare an export. Not a public entry point: include the header of the
 * library you use.
 *
 * The six libraries export many of the same C names, and two of them export eval64s with
 * different arguments, so a declaration belongs to a library, not to a name. Each detail header
 * states a routine once, beside its contract:
 *
 *     MODP_API(int64_t, add64s, (int64_t a, int64_t b, int64_t p));
 *     MODP_DATA(uint64_t, seed);
 *
 * and each library header modp/lib<L>.h includes the detail headers of what L exports, with
 * MODP_LIB set to L. Through modp/lib<L>.h the declaration gives
 *
 *     typedef int64_t (*modp_L_add64s_fn)(int64_t a, int64_t b, int64_t p);
 *
 * always: the type a host that loads L with dlopen gives to what dlsym returns. The prototype
 * itself, int64_t add64s(int64_t a, int64_t b, int64_t p), is declared only when the program
 * defines MODP_LINK_<L> (MODP_LINK_GCD8, ...), that is, when it links L directly. A program links
 * at most one of the six: they define the same names. Data objects are declared as extern objects
 * in every case (their types agree in all libraries); a host reads them through dlsym as well.
 *
 * A detail header has no include guard, so that several library headers in one translation unit
 * each get their own types; included on its own (by the libraries' sources) it declares the
 * prototypes alone. Types and constants in it carry guards of their own.
 *
 * A program may define MODP_API_VISIT(lib, name, kind) before including a library header: it is
 * expanded once per export of that library, as a declaration at file scope, with lib the library
 * (gcd8), name the C name and kind MODP_KIND_FUNCTION or MODP_KIND_DATA. */
#ifndef MODP_DETAIL_API_H
#define MODP_DETAIL_API_H

#include "modp/types.h"

#define MODP_KIND_FUNCTION 1
#define MODP_KIND_DATA 2

#ifndef MODP_API_VISIT
#define MODP_API_VISIT(lib, name, kind)
#endif

/* Arguments are expanded before they are pasted or handed on, so MODP_LIB becomes the library. */
#define MODP_API_FN_TYPE_(lib, name) modp_##lib##_##name##_fn
#define MODP_API_FN_TYPE(lib, name) MODP_API_FN_TYPE_(lib, name)
#define MODP_API_VISIT_(lib, name, kind) MODP_API_VISIT(lib, name, kind)

/* Each form ends without its last ';', which the declaration in the detail header supplies. */
#define MODP_API_PROTOTYPE(ret, name, params) ret name params
#define MODP_API_TYPE(ret, name, params)                     \
    MODP_API_VISIT_(MODP_LIB, name, MODP_KIND_FUNCTION)      \
    typedef ret(*MODP_API_FN_TYPE(MODP_LIB, name)) params
#define MODP_API_TYPE_AND_PROTOTYPE(ret, name, params) \
    MODP_API_TYPE(ret, name, params);                  \
    ret name params

#define MODP_DATA_DECLARATION(type, name) extern type name
#define MODP_DATA_VISITED(type, name)                   \
    MODP_API_VISIT_(MODP_LIB, name, MODP_KIND_DATA)     \
    extern type name

/* Outside a library header: the prototypes alone. */
#define MODP_API MODP_API_PROTOTYPE
#define MODP_DATA MODP_DATA_DECLARATION

#endif
