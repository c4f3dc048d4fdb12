# The program folder, and the files besides binaries that go into it or into resources.

# The runnable program folder. Test programs are put there too, but `make package` takes only what ships.
set(OVRA_BIN ${PROJECT_BINARY_DIR}/bin)
file(MAKE_DIRECTORY ${OVRA_BIN})

# ovra_ship(<target> FILES <file>... [FOLDER <folder of the program>])
# Copies source or generated files into the program folder and the distribution. The program depends on <target>.
function(ovra_ship name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "FILES")
    if(NOT WIN32)
        return()
    endif()
    foreach(file IN LISTS arg_FILES)
        cmake_path(ABSOLUTE_PATH file)
        cmake_path(GET file FILENAME file_name)
        cmake_path(SET copy NORMALIZE "${OVRA_BIN}/${arg_FOLDER}/${file_name}")
        add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy} DEPENDS ${file} VERBATIM)
        list(APPEND copies ${copy})
    endforeach()
    add_custom_target(${name} ALL DEPENDS ${copies})
    add_dependencies(Product ${name})
    install(FILES ${copies} DESTINATION ./${arg_FOLDER})
endfunction()

# ovra_icon(<name.ico> <SVG file under Assets/> [<size>...])
# Renders an icon for this folder's resource scripts, which name it plainly: IDI_MAIN ICON "name.ico". Call it before
# the target is declared.
function(ovra_icon file svg)
    set(sizes ${ARGN})
    if(NOT sizes)
        set(sizes 16 20 24 32 48 256)
    endif()
    _ovra_render(${file} ${svg} ${sizes})
endfunction()

# ovra_bitmap(<name.bmp> <SVG file under Assets/> [<background as RRGGBB>])
# The same for a bitmap of the drawing's own size: 24 bits on the background, or without one 32 bits with alpha.
function(ovra_bitmap file svg)
    _ovra_render(${file} ${svg} ${ARGN})
endfunction()

function(_ovra_render file svg)
    set(render ${PROJECT_SOURCE_DIR}/Tools/render-svg)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${file})
    cmake_path(ABSOLUTE_PATH svg BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/Assets)

    add_custom_command(OUTPUT ${output} COMMAND ${render} ${svg} ${output} ${ARGN} DEPENDS ${svg} ${render} VERBATIM)
    set_property(DIRECTORY APPEND PROPERTY OVRA_PICTURES ${output})
endfunction()

# Everything that ships; what a test of the real program needs.
add_custom_target(Product)
