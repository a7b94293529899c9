# The sources and compile flags that every build of the tree shares: the programs and their tests,
# the fuzz targets and the micro-benchmarks include this file, so that all of them compile the same
# modules with the same arithmetic.
#
#   floodrun_folder_sources(VAR ROOT DIR...)  the .cpp files of the folders, program entry files left out
#   FLOODRUN_LAYOUT_DIRS, FLOODRUN_PLATFORM_DIRS, FLOODRUN_CORE_DIRS, FLOODRUN_DECKCHECK_DIRS
#   floodrun_build_flags, floodrun_module_flags  interface targets carrying the compile options
#   FLOODRUN_SANITIZERS                        the sanitizers of a sanitized build

set(FLOODRUN_LAYOUT_DIRS layout)
set(FLOODRUN_PLATFORM_DIRS platform)
set(FLOODRUN_CORE_DIRS floodrun/deck floodrun/results floodrun/numerics floodrun/printer floodrun/output
    floodrun/operations floodrun/input floodrun/summary floodrun/control floodrun/engine floodrun/frontend)
set(FLOODRUN_DECKCHECK_DIRS deckcheck)

# Every report of the sanitized builds is fatal; float-cast-overflow catches a float converted to an
# integer that cannot hold it, which the system's truncations must never do.
set(FLOODRUN_SANITIZERS address,undefined,float-cast-overflow)

function(floodrun_folder_sources var root)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${root}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/(floodrun/frontend|deckcheck)/(floodrun|deckcheck)_program\\.cpp$")
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# The system computes in 32-bit floats exactly as written: no contraction, no fast math, and a warning
# for every silent promotion to double (floodrun_build_flags, for everything built). The modules of
# the programs take floodrun_module_flags, which with FLOODRUN_STRICT (the CI build) adds the shadow
# and conversion warnings and makes every warning an error.
option(FLOODRUN_STRICT "Warn on shadowing and conversions in the modules, and make warnings errors" OFF)
if(NOT TARGET floodrun_build_flags)
  add_library(floodrun_build_flags INTERFACE)
  target_compile_options(floodrun_build_flags INTERFACE -Wall -Wextra -Wdouble-promotion -ffp-contract=off
                         -fno-fast-math)
  add_library(floodrun_module_flags INTERFACE)
  target_link_libraries(floodrun_module_flags INTERFACE floodrun_build_flags)
  if(FLOODRUN_STRICT)
    target_compile_options(floodrun_module_flags INTERFACE -Wshadow -Wconversion -Wsign-conversion -Werror)
  endif()
endif()
