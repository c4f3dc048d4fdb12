# Test programs, benchmarks and fuzz targets. They take the arguments that Targets.cmake describes.

# ovra_tests(<name> [NEEDS <target>...] [SHARDS <count>] [TIMEOUT <seconds>] [MANUAL] ...)
# A GoogleTest program, linked with TestSupport. CTest runs it on a private desktop, and its SOURCES natively as well.
# NEEDS names what it loads or starts without linking it (Product is everything that ships). With SHARDS, its tests
# are dealt out over that many desktops, which run side by side; the time-out is for each. A MANUAL program is built
# with the others, but left for a command of the Makefile to run.
function(ovra_tests name)
    _ovra_parse(MANUAL "SHARDS;TIMEOUT" NEEDS SHARDS 1 TIMEOUT 240 ${ARGN})
    if(NOT sources)
        return()
    endif()
    _ovra_test_program(${name} TestSupport)
    if(arg_MANUAL)
        return()
    endif()

    set(command $<TARGET_FILE:${name}>)
    if(OVRA_TARGET STREQUAL win64)
        list(PREPEND command ${PROJECT_SOURCE_DIR}/Tools/test-program)
    elseif(WIN32)
        return()
    endif()
    foreach(shard RANGE 1 ${arg_SHARDS})
        set(test ${name})
        if(arg_SHARDS GREATER 1)
            string(APPEND test .${shard})
        endif()
        math(EXPR index "${shard} - 1")
        add_test(NAME ${test} COMMAND ${command})
        set_tests_properties(${test} PROPERTIES TIMEOUT ${arg_TIMEOUT}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()

# ovra_bench(<name> [NEEDS <target>...] ...)
# A GoogleTest program whose tests report figures with "Bench/Report.h". Only `make bench` runs it.
function(ovra_bench name)
    _ovra_parse("" "" NEEDS ${ARGN})
    if(WIN32)
        _ovra_test_program(${name} BenchReport)
        set_property(TARGET Benchmarks APPEND PROPERTY OVRA_PROGRAMS $<TARGET_FILE:${name}>)
        add_dependencies(Benchmarks ${name})
    endif()
endfunction()

# ovra_fuzzer(<name> [SEEDS <folder of sample inputs>] ...)
# A libFuzzer program of the native build. `make fuzz` runs it at length, and CTest for a moment.
function(ovra_fuzzer name)
    _ovra_parse("" SEEDS "" ${ARGN})
    if(WIN32)
        return()
    endif()
    _ovra_test_program(${name} "")
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(Fuzzers ${name})

    # New inputs are written to the first folder, so the seeds are only read.
    set(corpus ${PROJECT_BINARY_DIR}/corpus/${name})
    file(MAKE_DIRECTORY ${corpus})
    if(arg_SEEDS)
        cmake_path(ABSOLUTE_PATH arg_SEEDS)
    endif()
    set(command ${name} -timeout=20 -artifact_prefix=${corpus}-)
    add_test(NAME ${name} COMMAND ${command} -seed=1 -runs=2000 -max_total_time=10 ${corpus} ${arg_SEEDS})
    add_test(NAME ${name}.long CONFIGURATIONS Fuzz
        COMMAND ${command} -max_total_time=${OVRA_FUZZ_SECONDS} ${corpus} ${arg_SEEDS})
endfunction()

function(_ovra_test_program name support)
    add_executable(${name})
    list(APPEND links ${support})
    _ovra_set_up(${name} PRIVATE)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${OVRA_BIN})
    if(WIN32)
        # Test code spends its time waiting; optimising it would only slow the build.
        if(support STREQUAL TestSupport)
            target_compile_options(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-O0;-Wa,-mbig-obj>")
        endif()
        if(arg_NEEDS)
            add_dependencies(${name} ${arg_NEEDS})
        endif()
    endif()
endfunction()

set(OVRA_FUZZ_SECONDS 60 CACHE STRING "How long `make fuzz` runs each fuzz target")

add_custom_target(Fuzzers)
add_custom_target(Benchmarks)
file(GENERATE OUTPUT benchmarks.txt
    CONTENT "$<JOIN:$<GENEX_EVAL:$<TARGET_PROPERTY:Benchmarks,OVRA_PROGRAMS>>,\n>\n")
