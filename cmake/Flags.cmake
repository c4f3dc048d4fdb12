# The one set of compiler and linker options that every target is built with.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# With paths made relative to the checkout, all checkouts share their compiled objects.
find_program(OVRA_CCACHE ccache)
if(OVRA_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${OVRA_CCACHE})
endif()

# Keeps C++ options away from the resource compiler.
function(_ovra_compile_options)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${ARGN}>")
endfunction()

_ovra_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough -Werror)
# Win32 structures and option records are meant to be initialised in part.
_ovra_compile_options(-Wno-missing-field-initializers)

if(WIN32)
    add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
    _ovra_compile_options(-O2 -ffunction-sections)
    # The pixel loops that run at every frame are worth vectorising even where that needs a tail or a check of overlap.
    _ovra_compile_options(-fvect-cost-model=dynamic)
    add_link_options(-static -Wl,--gc-sections)
    # Wine maps a section that starts on a page of its file, but reads any other into private memory.
    add_link_options(-Wl,--file-alignment=4096)
    set(CMAKE_RC_FLAGS --codepage=65001)
    set(CMAKE_SHARED_LIBRARY_PREFIX "")
    set(CMAKE_SHARED_MODULE_PREFIX "")
    # Static libraries are only linked within one build, so they can refer to their objects instead of copying them.
    set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        # Windows calls back with a stack aligned to four bytes, which is too little for SSE.
        _ovra_compile_options(-msse2 -mfpmath=sse -mstackrealign)
        # Exports keep their plain names whatever their calling convention.
        add_link_options(-Wl,--kill-at)
    endif()
else()
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
        message(FATAL_ERROR "The native build needs Clang 16. Configure it anew: cmake --preset native --fresh")
    endif()
    _ovra_compile_options(-O1 -g1 -fno-omit-frame-pointer)
    _ovra_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()
