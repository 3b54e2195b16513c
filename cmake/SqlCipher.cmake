# SQLCipher is linked statically. Linking the shared libsqlite3 ahead of
# libsqlcipher would make "PRAGMA key" a silent no-op and the database would be
# written in the clear; the static archive cannot be shadowed that way.
find_path(SQLCIPHER_INCLUDE_DIR sqlcipher/sqlite3.h REQUIRED)
find_library(SQLCIPHER_STATIC_LIBRARY NAMES libsqlcipher.a REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(Threads REQUIRED)

add_library(velarin_sqlcipher INTERFACE)
target_include_directories(velarin_sqlcipher INTERFACE ${SQLCIPHER_INCLUDE_DIR})
target_compile_definitions(velarin_sqlcipher INTERFACE SQLITE_HAS_CODEC)
target_link_libraries(velarin_sqlcipher INTERFACE ${SQLCIPHER_STATIC_LIBRARY} OpenSSL::Crypto Threads::Threads ${CMAKE_DL_LIBS})
