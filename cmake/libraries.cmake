find_package(PkgConfig REQUIRED)

find_package(benchmark REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(PostgreSQL REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)

# In double precision: shapes have no margin here, and single-precision distance tests need one.
pkg_check_modules(Bullet REQUIRED IMPORTED_TARGET bullet-float64)
pkg_check_modules(Fonts REQUIRED IMPORTED_TARGET freetype2 harfbuzz)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(OpenAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
pkg_check_modules(Utf8proc REQUIRED IMPORTED_TARGET libutf8proc)

find_path(RECAST_HEADERS Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(RecastDetour INTERFACE IMPORTED)
target_include_directories(RecastDetour INTERFACE ${RECAST_HEADERS})
target_link_libraries(RecastDetour INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})

# Not by pkg-config, whose flags would spoil the precompiled header.
find_path(HIREDIS_HEADERS hiredis/hiredis.h REQUIRED)
find_library(HIREDIS_LIBRARY hiredis REQUIRED)
add_library(Hiredis INTERFACE IMPORTED)
target_include_directories(Hiredis INTERFACE ${HIREDIS_HEADERS})
target_link_libraries(Hiredis INTERFACE ${HIREDIS_LIBRARY})

find_path(FONT_FOLDER Inter-Regular.otf PATHS /usr/share/fonts/opentype/inter REQUIRED)
