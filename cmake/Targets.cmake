# The kinds of target that the product is made of. Every function here and in Testing.cmake takes:
#
#   SOURCES          plain C++; libraries and tests build it natively too, under the sanitizers
#   WINDOWS_SOURCES  C++ that needs Windows, and .rc and .def files
#   LINKS            our libraries and DLLs, and the targets of Dependencies.cmake; passed on to whoever links a library
#   WINDOWS_LINKS    system import libraries (user32, gdi32, shell32, ole32, advapi32 and comdlg32 are always there)
#   DEFINES          macros for the target's own sources
#
# A target's headers are included as "<name of its folder>/Header.h", and only by itself and the targets that link it.
# The native build has no DLLs or programs; one named in LINKS just lends its headers there.

# ovra_add_folders(<folder>...)
# Adds every CMakeLists.txt at or below the folders, so none of them calls add_subdirectory. Their order is no matter.
function(ovra_add_folders)
    foreach(top IN LISTS ARGN)
        file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${top}/CMakeLists.txt)
        foreach(list IN LISTS lists)
            cmake_path(GET list PARENT_PATH folder)
            add_subdirectory(${folder})
        endforeach()
    endforeach()
endfunction()

# ovra_library(<name> ...): a static library.
function(ovra_library name)
    _ovra_parse("" "" "" ${ARGN})
    if(sources)
        add_library(${name} STATIC)
        _ovra_set_up(${name} PUBLIC)
    else()
        _ovra_headers_only(${name})
        target_link_libraries(${name} INTERFACE ${links})
    endif()
endfunction()

# ovra_dll(<name> [FOLDER <folder of the program>] [FILE_NAME <without .dll>] [TESTS_ONLY] ...)
# A DLL that others may link. It exports what is marked extern "C" __declspec(dllexport); <name>_EXPORTS is defined
# while it is compiled. Those who link it get its headers, but not its LINKS.
function(ovra_dll name)
    _ovra_parse(TESTS_ONLY "FOLDER;FILE_NAME" "" ${ARGN})
    if(NOT WIN32)
        _ovra_headers_only(${name})
        return()
    endif()
    add_library(${name} SHARED)
    _ovra_set_up(${name} PRIVATE)
    _ovra_place(${name})
endfunction()

# ovra_plugin(<name> ...): a DLL in the program's Plugins folder.
function(ovra_plugin name)
    ovra_dll(${name} FOLDER Plugins ${ARGN})
endfunction()

# ovra_program(<name> [CONSOLE] [TESTS_ONLY] ...): a program that starts at wWinMain, or with CONSOLE at wmain.
function(ovra_program name)
    _ovra_parse("CONSOLE;TESTS_ONLY" "FOLDER;FILE_NAME" "" ${ARGN})
    if(NOT WIN32)
        return()
    endif()
    add_executable(${name})
    if(NOT arg_CONSOLE)
        set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
    endif()
    target_link_options(${name} PRIVATE -municode)
    _ovra_set_up(${name} PRIVATE)
    _ovra_place(${name})
endfunction()

# Parses the common arguments and the given ones into arg_*, and sets `sources` and `links` for this build.
macro(_ovra_parse options values lists)
    cmake_parse_arguments(arg "${options}" "${values}" "SOURCES;WINDOWS_SOURCES;LINKS;WINDOWS_LINKS;DEFINES;${lists}" ${ARGN})
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "Unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
    endif()
    set(sources ${arg_SOURCES})
    set(links ${arg_LINKS})
    if(WIN32)
        list(APPEND sources ${arg_WINDOWS_SOURCES})
        list(APPEND links ${arg_WINDOWS_LINKS})
    else()
        list(TRANSFORM links REPLACE "(.+)" "$<TARGET_NAME_IF_EXISTS:\\1>")
    endif()
endmacro()

# Sets `include_root` to a folder of the build tree that holds nothing but a link to the current source folder.
function(_ovra_make_include_root)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder_name)
    set(root ${CMAKE_CURRENT_BINARY_DIR}/include)
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder_name} SYMBOLIC)
    set(include_root ${root} PARENT_SCOPE)
endfunction()

function(_ovra_headers_only name)
    _ovra_make_include_root()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_root})
endfunction()

# Applies what _ovra_parse found in the calling function.
function(_ovra_set_up name link_scope)
    _ovra_make_include_root()
    target_sources(${name} PRIVATE ${sources})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} ${link_scope} ${links})
    target_compile_definitions(${name} PRIVATE ${arg_DEFINES})

    list(FILTER sources INCLUDE REGEX "\\.rc$")
    if(sources)
        # The resource compiler does not report what it reads.
        get_directory_property(pictures OVRA_PICTURES)
        file(GLOB_RECURSE inputs *Resource*.h *resource*.h *Ids.h *.manifest *.rc)
        list(APPEND inputs ${pictures} ${PROJECT_BINARY_DIR}/generated/BuildSettings.h)
        set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS "${inputs}"
            INCLUDE_DIRECTORIES "${CMAKE_CURRENT_SOURCE_DIR};${CMAKE_CURRENT_BINARY_DIR}")
    endif()
endfunction()

# Puts a binary into the program folder and, unless it is for tests only, the distribution.
function(_ovra_place name)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${OVRA_BIN}/${arg_FOLDER})
    if(arg_FILE_NAME)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_NAME ${arg_FILE_NAME})
    endif()
    if(NOT arg_TESTS_ONLY)
        add_dependencies(Product ${name})
        install(TARGETS ${name} RUNTIME DESTINATION ./${arg_FOLDER})
    endif()
endfunction()
