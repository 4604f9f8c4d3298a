# What `cmake --install` lays out under the prefix: the six libraries under the library folder with
# the file names a host opens (libgcd8.so, ...), the public headers, modp-host, the documents, a
# CMake package (imported targets modp::hensel2 ... modp::vsolve4) and one pkg-config file per
# library. Nothing of the tests, the benchmarks or the host stand-in is installed.
include(CMakePackageConfigHelpers)

set(MODP_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/modp CACHE STRING
  "Where the CMake package files go, relative to the prefix")
set(MODP_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig CACHE STRING
  "Where the pkg-config files go, relative to the prefix")
set(MODP_INSTALL_PYTHONDIR ${CMAKE_INSTALL_LIBDIR}/python3/site-packages CACHE STRING
  "Where the Python package modp goes, relative to the prefix")

set(MODP_DESCRIPTION_hensel2    "bivariate Hensel lifting modulo a word-size prime")
set(MODP_DESCRIPTION_polybivar1 "dense univariate and bivariate polynomials modulo a word-size prime")
set(MODP_DESCRIPTION_gcd8       "evaluation of host expressions, polynomials and roots modulo a word-size prime")
set(MODP_DESCRIPTION_evalgp1    "evaluation of host polynomials modulo a word-size prime")
set(MODP_DESCRIPTION_detinterp4 "determinants and interpolation modulo a word-size prime")
set(MODP_DESCRIPTION_vsolve4    "the transposed Vandermonde solver of sparse interpolation modulo a word-size prime")

# The pkg-config files find the prefix from their own folder, so that the installed tree may be
# moved (and `cmake --install --prefix` may name another prefix than the configured one).
file(RELATIVE_PATH MODP_PC_TO_PREFIX /prefix/${MODP_INSTALL_PKGCONFIGDIR} /prefix)
string(REGEX REPLACE "/$" "" MODP_PC_TO_PREFIX "${MODP_PC_TO_PREFIX}")

foreach(lib IN LISTS MODP_LIBRARIES)
  string(TOUPPER ${lib} LIB)
  set(target modp_${lib})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${lib})
  # A program links at most one of the six (they define the same C names): two of them linked into
  # one target disagree on MODP_LIBRARY, which CMake reports when it generates the build.
  set_property(TARGET ${target} PROPERTY INTERFACE_MODP_LIBRARY ${lib})
  set_property(TARGET ${target} APPEND PROPERTY COMPATIBLE_INTERFACE_STRING MODP_LIBRARY)
  install(TARGETS ${target} EXPORT modpTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  set(MODP_PC_LIB ${lib})
  set(MODP_PC_LINK MODP_LINK_${LIB})
  set(MODP_PC_DESCRIPTION "lib${lib}: ${MODP_DESCRIPTION_${lib}}")
  configure_file(${CMAKE_SOURCE_DIR}/cmake/modp.pc.in ${CMAKE_BINARY_DIR}/pkgconfig/modp-${lib}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/modp-${lib}.pc DESTINATION ${MODP_INSTALL_PKGCONFIGDIR})
endforeach()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/modp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")

install(EXPORT modpTargets NAMESPACE modp:: DESTINATION ${MODP_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/modpConfig.cmake.in
  ${CMAKE_BINARY_DIR}/cmake/modpConfig.cmake
  INSTALL_DESTINATION ${MODP_INSTALL_CMAKEDIR}
  PATH_VARS CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/modpConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/cmake/modpConfig.cmake ${CMAKE_BINARY_DIR}/cmake/modpConfigVersion.cmake
  DESTINATION ${MODP_INSTALL_CMAKEDIR})

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Python package, without its tests, and a note of where the libraries lie relative to it.
if(EXISTS ${CMAKE_SOURCE_DIR}/python/modp)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/python/modp DESTINATION ${MODP_INSTALL_PYTHONDIR}
    FILES_MATCHING PATTERN "*.py" PATTERN "__pycache__" EXCLUDE)
  file(RELATIVE_PATH MODP_PY_TO_LIBDIR /prefix/${MODP_INSTALL_PYTHONDIR}/modp /prefix/${CMAKE_INSTALL_LIBDIR})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/installed.py.in ${CMAKE_BINARY_DIR}/python/_installed.py @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/python/_installed.py DESTINATION ${MODP_INSTALL_PYTHONDIR}/modp)
endif()
