# The third-party libraries every module links, found once for the whole build under the target
# names the modules use. The desktop finds Debian's packages; the web build (Emscripten) takes
# the same libraries compiled for WebAssembly from the prefix scripts/web.sh fills
# (MC_WEB_PREFIX), and leaves out what a browser has no use for.
if(NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_package(glm REQUIRED)
  find_package(spdlog REQUIRED)
  find_package(SDL2 REQUIRED)
  find_package(CURL REQUIRED)
  find_package(LibLZMA REQUIRED)
  find_package(CLI11 CONFIG REQUIRED)
  # Debian builds tinygltf as a shared library, its stb and JSON code inside.
  find_package(TinyGLTF REQUIRED)
  pkg_check_modules(SDL2MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(SDL2TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
  pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  # Debian's libimgui-dev ships the SDL2 and OpenGL3 backends compiled into libimgui.a.
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
  pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
  return()
endif()

if(NOT MC_WEB_PREFIX)
  message(FATAL_ERROR "The web build links the libraries scripts/web.sh builds: configure with -DMC_WEB_PREFIX=<prefix>")
endif()
set(_inc ${MC_WEB_PREFIX}/include)
set(_lib ${MC_WEB_PREFIX}/lib)
# mc_web_lib(TARGET INCLUDES LIBS [DEFINES]): one imported library from the prefix.
function(mc_web_lib target includes libs)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(_files "")
  foreach(_l ${libs})
    list(APPEND _files ${_lib}/lib${_l}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                        INTERFACE_LINK_LIBRARIES "${_files}" INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
endfunction()

# Header-only in the browser: the prefix holds the Debian packages' headers as they are.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
mc_web_lib(nlohmann_json::nlohmann_json ${_inc} "")
mc_web_lib(glm::glm ${_inc} "")
mc_web_lib(CLI11::CLI11 ${_inc} "")
mc_web_lib(spdlog::spdlog ${_inc} "" SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
mc_web_lib(SDL2::SDL2 "${_inc};${_inc}/SDL2" "SDL2")
mc_web_lib(PkgConfig::SDL2MIXER "${_inc}/SDL2" "SDL2_mixer")
mc_web_lib(PkgConfig::SDL2TTF "${_inc}/SDL2" "SDL2_ttf;freetype")
mc_web_lib(PkgConfig::GLESV2 "" "")
mc_web_lib(PkgConfig::STB ${_inc}/stb "stb")
mc_web_lib(PkgConfig::IMGUI ${_inc}/imgui "imgui")
mc_web_lib(TinyGLTF::TinyGLTF "${_inc};${_inc}/stb" "tinygltf")
mc_web_lib(PkgConfig::BULLET ${_inc}/bullet "BulletSoftBody;BulletDynamics;BulletCollision;LinearMath")
mc_web_lib(LibLZMA::LibLZMA ${_inc} "lzma")
mc_web_lib(PkgConfig::SODIUM ${_inc} "sodium")
