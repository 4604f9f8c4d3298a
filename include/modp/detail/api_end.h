/* Closes the declarations of one library (see modp/detail/api_begin.h): a detail header included
 * after this declares prototypes alone again. */
#undef MODP_API
#undef MODP_DATA
#define MODP_API MODP_API_PROTOTYPE
#define MODP_DATA MODP_DATA_DECLARATION
#undef MODP_LIB
#undef MODP_LIB_LINKED
