# Third-party libraries as targets to name in LINKS: zlib, minizip, utfcpp, TagLib, FFmpeg, OpenMPT, GoogleTest.
#
# Tools/dependencies builds them into a cache outside the checkout. Configuring only asks where they will be; a
# library that is not there yet is built when the first target needs it.

file(GLOB recipes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Tools/Recipes/*.sh)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipes})
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/Tools/dependencies --where ${OVRA_TARGET}
    OUTPUT_VARIABLE OVRA_PREFIXES COMMAND_ERROR_IS_FATAL ANY)

# _ovra_dependency(<target> <recipe> [LIBRARIES <name>...] [DLLS <file>...] [LINKS <target>...] [DEFINES <macro>...]
#                  [TESTS_ONLY])
function(_ovra_dependency name recipe)
    cmake_parse_arguments(PARSE_ARGV 2 arg "TESTS_ONLY" "" "LIBRARIES;DLLS;LINKS;DEFINES")
    if(NOT "\n${OVRA_PREFIXES}" MATCHES "\n${recipe}=([^\n]*)")
        return()
    endif()
    set(prefix ${CMAKE_MATCH_1})

    list(TRANSFORM arg_DLLS PREPEND ${prefix}/bin/ OUTPUT_VARIABLE dlls)
    if(dlls)
        set(copy_dlls COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} ${OVRA_BIN})
        install(FILES ${dlls} DESTINATION .)
    endif()
    if(NOT arg_TESTS_ONLY)
        install(DIRECTORY ${prefix}/licences/ DESTINATION Licences)
    endif()

    set(stamp ${PROJECT_BINARY_DIR}/CMakeFiles/${recipe}.provided)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${PROJECT_SOURCE_DIR}/Tools/dependencies ${OVRA_TARGET} ${recipe}
        ${copy_dlls}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        COMMENT "Providing ${name} in ${prefix}" VERBATIM)
    add_custom_target(${name}.provide ALL DEPENDS ${stamp})

    add_library(${name} INTERFACE)
    add_dependencies(${name} ${name}.provide)
    target_include_directories(${name} SYSTEM INTERFACE ${prefix}/include)
    target_compile_definitions(${name} INTERFACE ${arg_DEFINES})
    target_link_directories(${name} INTERFACE ${prefix}/lib)
    list(TRANSFORM arg_LIBRARIES REPLACE "(.+)" "-l:lib\\1.a")
    target_link_libraries(${name} INTERFACE ${arg_LIBRARIES} ${arg_LINKS})
endfunction()

_ovra_dependency(zlib zlib LIBRARIES z)                                   # <zlib.h>
_ovra_dependency(minizip minizip LIBRARIES minizip LINKS zlib)            # <minizip/unzip.h>
_ovra_dependency(utfcpp utfcpp)                                           # <utf8.h>
_ovra_dependency(GoogleTest googletest LIBRARIES gmock gtest TESTS_ONLY)  # <gtest/gtest.h>, <gmock/gmock.h>
_ovra_dependency(TagLib taglib LIBRARIES tag LINKS zlib DEFINES TAGLIB_STATIC) # <taglib/fileref.h>
_ovra_dependency(OpenMPT openmpt                                          # <libopenmpt/libopenmpt.h>
    LIBRARIES openmpt mpg123 vorbisfile vorbis ogg LINKS shlwapi)
_ovra_dependency(FFmpeg ffmpeg                                            # <libavformat/avformat.h>, in extern "C"
    LIBRARIES avformat.dll avcodec.dll swresample.dll avutil.dll
    DLLS avformat-59.dll avcodec-59.dll swresample-4.dll avutil-57.dll)

# The compiler's own run-time libraries are linked into every binary.
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION Licences/mingw-w64 RENAME COPYRIGHT.txt)
