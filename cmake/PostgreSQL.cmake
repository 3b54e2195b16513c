# libpq, the PostgreSQL client library, for the server store (Debian's libpq-dev).
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
add_library(velarin_libpq INTERFACE)
target_link_libraries(velarin_libpq INTERFACE PkgConfig::LIBPQ)
