option(COURSE_STATIC "Link every program statically, so it starts with no library to load" ON)

# course_program(NAME [DESCRIPTION text] [AFTER sibling/file]
#                [SOURCES file...] [DATA file-or-folder...])
#
# Builds the program NAME from NAME.cpp in the folder of the same name (or
# from the SOURCES given, in that folder) into <build>/<chapter>/NAME/NAME,
# and copies its DATA beside it, so that its build folder is its working
# folder.  DESCRIPTION is the line that `./course list` shows beside the
# name; AFTER names the file of a sibling program that this one reads, so
# that `./course run` can say which program to run first.  The course
# script reads both from this line, so keep the call on one line.
function(course_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;AFTER" "SOURCES;DATA")
    set(src_dir "${CMAKE_CURRENT_SOURCE_DIR}/${name}")
    set(bin_dir "${CMAKE_CURRENT_BINARY_DIR}/${name}")
    if(NOT arg_SOURCES)
        set(arg_SOURCES "${name}.cpp")
    endif()
    list(TRANSFORM arg_SOURCES PREPEND "${src_dir}/")

    add_executable(${name} ${arg_SOURCES})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/common")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${bin_dir}")
    if(COURSE_STATIC)
        # A program that needs no shared library starts at once: no loader
        # work, and less memory than even a small dynamically linked one.
        target_compile_options(${name} PRIVATE -fPIE)
        target_link_options(${name} PRIVATE -static-pie)
    else()
        # Link only the libraries a program uses: one that prints through
        # the C library loads no C++ runtime.
        target_link_options(${name} PRIVATE "LINKER:--as-needed")
    endif()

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

# course_tests(SOURCE...)
#
# Builds the chapter's test program from the given sources and registers
# each of its cases with CTest.  It is built after every program of the
# chapter folder, so call it last.
function(course_tests)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME chapter)
    set(target ${chapter}_test)
    add_executable(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE course_testing)
    get_property(programs DIRECTORY PROPERTY course_programs)
    if(programs)
        add_dependencies(${target} ${programs})
    endif()
    gtest_discover_tests(${target}
        NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 120 LABELS ${chapter})
endfunction()
