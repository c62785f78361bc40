# Every third-party dependency is found here, once, and wrapped in a target
# named vellora::<name>. Third-party headers are included as SYSTEM.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# wxWidgets: CMake 3.25 has no imported target, so wrap the variables once.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS richtext net core base)
add_library(vellora_wx INTERFACE)
target_include_directories(vellora_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(vellora_wx INTERFACE ${wxWidgets_DEFINITIONS})
separate_arguments(_wx_cxx_flags UNIX_COMMAND "${wxWidgets_CXX_FLAGS}")
target_compile_options(vellora_wx INTERFACE ${_wx_cxx_flags})
target_link_libraries(vellora_wx INTERFACE ${wxWidgets_LIBRARIES} Threads::Threads)
add_library(vellora::wx ALIAS vellora_wx)

pkg_check_modules(AGG REQUIRED IMPORTED_TARGET libagg)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SSH2 REQUIRED IMPORTED_TARGET libssh2)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
pkg_check_modules(BURN REQUIRED IMPORTED_TARGET libburn-1)
pkg_check_modules(ISOFS REQUIRED IMPORTED_TARGET libisofs-1)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(TIFF REQUIRED)

# AGG's FreeType font engine has no pkg-config file.
find_library(AGG_FONT_FREETYPE_LIB aggfontfreetype_pic REQUIRED)
add_library(vellora_agg INTERFACE)
target_link_libraries(vellora_agg INTERFACE
    ${AGG_FONT_FREETYPE_LIB} PkgConfig::AGG PkgConfig::FREETYPE)
# AGG's rasterizer shifts negative cell covers left (cover << 9), which C++17
# calls undefined and C++20 defines as the two's-complement result g++ and
# clang produce. Every target that instantiates AGG's templates would stop on
# it under UBSan; only this one check is switched off for them.
if(VELLORA_SANITIZERS MATCHES "undefined")
  target_compile_options(vellora_agg INTERFACE -fno-sanitize=shift-base)
endif()
add_library(vellora::agg ALIAS vellora_agg)

add_library(vellora::freetype ALIAS PkgConfig::FREETYPE)
add_library(vellora::fontconfig ALIAS PkgConfig::FONTCONFIG)
add_library(vellora::expat ALIAS PkgConfig::EXPAT)
add_library(vellora::curl ALIAS PkgConfig::CURL)
add_library(vellora::ssh2 ALIAS PkgConfig::SSH2)
add_library(vellora::hunspell ALIAS PkgConfig::HUNSPELL)
add_library(vellora::burn ALIAS PkgConfig::BURN)
add_library(vellora::isofs ALIAS PkgConfig::ISOFS)
add_library(vellora::openssl ALIAS OpenSSL::SSL)
add_library(vellora::zlib ALIAS ZLIB::ZLIB)
add_library(vellora::png ALIAS PNG::PNG)
add_library(vellora::jpeg ALIAS JPEG::JPEG)
add_library(vellora::tiff ALIAS TIFF::TIFF)

if(VELLORA_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(VELLORA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
