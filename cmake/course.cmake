option(COURSE_STATIC "Link every program statically, so it starts with no library to load" ON)

# How the programs are linked, from what this toolchain can do: statically as
# a position-independent executable where it makes ELF files (Linux),
# statically where it cannot (MinGW-w64), and as it likes where neither
# links (macOS, or the sanitizer build with COURSE_STATIC off).
include(CheckLinkerFlag)
set(course_link_options "")
if(COURSE_STATIC AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    set(CMAKE_REQUIRED_FLAGS -fPIE)
    check_linker_flag(CXX -static-pie COURSE_LINKS_STATIC_PIE)
    unset(CMAKE_REQUIRED_FLAGS)
endif()
if(COURSE_STATIC AND NOT COURSE_LINKS_STATIC_PIE)
    check_linker_flag(CXX -static COURSE_LINKS_STATIC)
endif()
if(NOT COURSE_LINKS_STATIC_PIE AND NOT COURSE_LINKS_STATIC)
    check_linker_flag(CXX "LINKER:--as-needed" COURSE_LINKS_AS_NEEDED)
endif()

# Every program source is both C17 and C++20: COURSE_LANGUAGE=C compiles
# the programs as C (each .cpp with the C compiler), while the tests stay C++.
set(COURSE_LANGUAGE "CXX" CACHE STRING "Language of the programs: CXX (C++20) or C (C17)")
set_property(CACHE COURSE_LANGUAGE PROPERTY STRINGS CXX C)
if(NOT COURSE_LANGUAGE MATCHES "^(CXX|C)$")
    message(FATAL_ERROR "COURSE_LANGUAGE is CXX or C, not '${COURSE_LANGUAGE}'")
endif()
if(COURSE_LANGUAGE STREQUAL "C" AND NOT MSVC)
    # C++ brings the maths library with its own; C asks for it.
    link_libraries(m)
endif()

# Compile options for the programs alone, not their tests: the sanitize
# preset starts every unset local with a pattern of bytes, as ./course
# check builds a learner's program, so that no program passes on a zero
# it happened to find.
set(COURSE_PROGRAM_OPTIONS "" CACHE STRING "Compile options of the programs (a ;-list)")

# course_link_as_program(TARGET)
#
# Links the executable TARGET as every program of the course is linked.
function(course_link_as_program target)
    if(COURSE_LINKS_STATIC_PIE)
        # A program that needs no shared library starts at once: no loader
        # work, and less memory than even a small dynamically linked one.
        target_compile_options(${target} PRIVATE -fPIE)
        target_link_options(${target} PRIVATE -static-pie)
    elseif(COURSE_LINKS_STATIC)
        # On Windows this also means no runtime DLL has to be found.
        target_link_options(${target} PRIVATE -static)
    elseif(COURSE_LINKS_AS_NEEDED)
        # Link only the libraries a program uses: one that prints through
        # the C library loads no C++ runtime.
        target_link_options(${target} PRIVATE "LINKER:--as-needed")
    endif()
endfunction()

# course_program(NAME [DESCRIPTION text] [AFTER sibling/file]
#                [SOURCES file...] [DATA file-or-folder...])
#
# Builds the program NAME from NAME.cpp in the folder of the same name (or
# from the SOURCES given, in that folder) into <build>/<chapter>/NAME/NAME,
# and copies its DATA beside it, so that its build folder is its working
# folder.  DESCRIPTION is the line that `./course list` shows beside the
# name; AFTER names the file of a sibling program that this one reads, so
# that `./course run` can say which program to run first.  The course
# script reads both from this line, so keep the call on one line.  With
# COURSE_LANGUAGE=C its sources are compiled as C17.
function(course_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;AFTER" "SOURCES;DATA")
    set(src_dir "${CMAKE_CURRENT_SOURCE_DIR}/${name}")
    set(bin_dir "${CMAKE_CURRENT_BINARY_DIR}/${name}")
    if(NOT arg_SOURCES)
        set(arg_SOURCES "${name}.cpp")
    endif()
    list(TRANSFORM arg_SOURCES PREPEND "${src_dir}/")

    add_executable(${name} ${arg_SOURCES})
    if(COURSE_LANGUAGE STREQUAL "C")
        set_source_files_properties(${arg_SOURCES} PROPERTIES LANGUAGE C)
        set_target_properties(${name} PROPERTIES
            C_STANDARD 17 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
    endif()
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/common")
    target_compile_options(${name} PRIVATE ${COURSE_PROGRAM_OPTIONS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${bin_dir}")
    course_link_as_program(${name})

    set(copies)
    foreach(item IN LISTS arg_DATA)
        set(from "${src_dir}/${item}")
        if(IS_DIRECTORY "${from}")
            file(GLOB_RECURSE inside CONFIGURE_DEPENDS "${from}/*")
            add_custom_command(OUTPUT "${bin_dir}/${item}/.copied"
                COMMAND ${CMAKE_COMMAND} -E copy_directory "${from}" "${bin_dir}/${item}"
                COMMAND ${CMAKE_COMMAND} -E touch "${bin_dir}/${item}/.copied"
                DEPENDS ${inside} "${from}"
                COMMENT "Copying ${item} beside ${name}")
            list(APPEND copies "${bin_dir}/${item}/.copied")
        else()
            add_custom_command(OUTPUT "${bin_dir}/${item}"
                COMMAND ${CMAKE_COMMAND} -E copy "${from}" "${bin_dir}/${item}"
                DEPENDS "${from}"
                COMMENT "Copying ${item} beside ${name}")
            list(APPEND copies "${bin_dir}/${item}")
        endif()
    endforeach()
    if(copies)
        add_custom_target(${name}-data DEPENDS ${copies})
        add_dependencies(${name} ${name}-data)
    endif()

    set_property(DIRECTORY APPEND PROPERTY course_programs ${name})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME chapter)
    set_property(GLOBAL APPEND PROPERTY course_all_programs "${chapter}/${name}")
    set_property(GLOBAL PROPERTY course_data_${name} ${arg_DATA})
endfunction()

# course_test_code(TARGET)
#
# Test code is built to build quickly: without optimisation, since the time
# goes into the programs it starts, and with GoogleTest and the testing
# headers precompiled once (in course_testing) for every test target.  Its
# flags must match course_testing's for the precompiled header to apply.
function(course_test_code target)
    target_compile_options(${target} PRIVATE -O0)
    if(NOT target STREQUAL "course_testing")
        target_precompile_headers(${target} REUSE_FROM course_testing)
    endif()
endfunction()

# How CTest runs the GoogleTest programs: one test per case, so that
# `ctest -R NAME` runs the cases of one program; or each test program in a
# few shares (GoogleTest's shards), one process each.  A process start costs
# more than many a case under the sanitizers, which set themselves up as a
# process starts and look for leaks as it ends: the sanitize preset shares.
option(COURSE_CTEST_PER_CASE "One CTest test per GoogleTest case; off: a few shares per test program" ON)

# course_gtest(TARGET LABEL label [SHARDS n] [TIMEOUT seconds]
#              [TEST_PREFIX prefix] [PROPERTIES name value...])
#
# Registers the GoogleTest program TARGET with CTest: each case as a test
# of its own (TIMEOUT each, its name led by TEST_PREFIX), or, with
# COURSE_CTEST_PER_CASE off, as SHARDS tests "TARGET i/n" that run a share
# of the cases each.  A share prints only what failed (GTEST_BRIEF).
function(course_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL;SHARDS;TIMEOUT;TEST_PREFIX" "PROPERTIES")
    if(NOT arg_SHARDS)
        set(arg_SHARDS 1)
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    if(COURSE_CTEST_PER_CASE)
        gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
            TEST_PREFIX "${arg_TEST_PREFIX}"
            PROPERTIES TIMEOUT ${arg_TIMEOUT} LABELS ${arg_LABEL} ${arg_PROPERTIES})
        return()
    endif()
    math(EXPR last "${arg_SHARDS} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        set(name "${target} ${number}/${arg_SHARDS}")
        add_test(NAME "${name}" COMMAND ${target})
        # A share runs many cases, each with its own time limit.
        set_tests_properties("${name}" PROPERTIES
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index};GTEST_BRIEF=1"
            TIMEOUT 1200 LABELS ${arg_LABEL} ${arg_PROPERTIES})
    endforeach()
endfunction()

# course_tests(SOURCE...)
#
# Builds the chapter's test program from the given sources and registers
# it with CTest (course_gtest).  It is built after every program of the
# chapter folder, so call it last.
#
# Without the tests (BUILD_TESTING off, or no GoogleTest) the target is
# only a stand-in that builds the chapter's programs, so that what the
# chapter's list says about its test still applies; the helpers that only
# the tests use are then left out of the default build.
function(course_tests)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME chapter)
    set(target ${chapter}_test)
    get_property(programs DIRECTORY PROPERTY course_programs)
    if(NOT COURSE_TESTS)
        # A library of one empty source, so that the chapter's list can still
        # give it options; it is built only when asked for.
        file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/no_tests.cpp"
             CONTENT "// This build has no tests.\n")
        add_library(${target} OBJECT EXCLUDE_FROM_ALL "${PROJECT_BINARY_DIR}/no_tests.cpp")
        if(programs)
            add_dependencies(${target} ${programs})
        endif()
        cmake_language(DEFER CALL course_leave_out_test_helpers)
        return()
    endif()
    set(sources)
    set(program_sources)
    foreach(source IN LISTS ARGN)
        get_source_file_property(language "${source}" LANGUAGE)
        if(language STREQUAL "C")
            # A program source that the tests link too, built as C for the
            # program: the tests call it from C++, so they compile it as
            # C++ through a file that includes it.
            cmake_path(ABSOLUTE_PATH source OUTPUT_VARIABLE original)
            set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources/${source}")
            file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${original}\"\n")
        endif()
        if(source MATCHES "_test\\.cpp$")
            list(APPEND sources "${source}")
        else()
            list(APPEND program_sources "${source}")
        endif()
    endforeach()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE course_testing)
    course_test_code(${target})
    if(program_sources)
        # A program's own sources keep the programs' optimisation.
        add_library(${target}_program_sources OBJECT ${program_sources})
        target_include_directories(${target}_program_sources PRIVATE "${PROJECT_SOURCE_DIR}/common")
        target_link_libraries(${target} PRIVATE ${target}_program_sources)
    endif()
    if(programs)
        add_dependencies(${target} ${programs})
    endif()
    course_gtest(${target} LABEL ${chapter} SHARDS 2 TIMEOUT 120
        PROPERTIES FIXTURES_REQUIRED launcher)
endfunction()

# Called at the end of a chapter folder built without its tests: every
# program or library there that is not one of the chapter's programs serves
# only the tests (and may need what only Linux has), so it is built only
# when asked for by name or through the chapter's test target.
function(course_leave_out_test_helpers)
    get_property(programs DIRECTORY PROPERTY course_programs)
    get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "UTILITY" AND NOT target IN_LIST programs)
            set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
        endif()
    endforeach()
endfunction()
