# The release side of the Windows program, included once its targets exist.
#
# Version: the project's version is the only one; the version resource takes it from a
# configured header, and scripts/package.sh names the package after it.
#
# Reproducible builds (GNU toolchains): the same sources give the same exe in any directory at
# any time. The linker leaves the PE time stamp at 0, and the objects of everything linked into
# the program name their sources relative to the source and build trees.

# FILEVERSION takes four numbers: a component such as "00" or an absent one becomes a plain
# decimal number.
foreach(part MAJOR MINOR PATCH TWEAK)
    set(value "${PROJECT_VERSION_${part}}")
    if(value STREQUAL "")
        set(value 0)
    endif()
    string(TOLOWER ${part} name)
    math(EXPR zelmar_version_${name} "${value}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${PROJECT_BINARY_DIR}/generated/zelmarquintos_version.h @ONLY)
target_include_directories(Zelmarquintos PRIVATE ${PROJECT_BINARY_DIR}/generated)

if(NOT MSVC)
    # The program and every library of this project that it links, however deep.
    set(program_targets Zelmarquintos)
    set(index 0)
    list(LENGTH program_targets count)
    while(index LESS count)
        list(GET program_targets ${index} target)
        get_target_property(libraries ${target} LINK_LIBRARIES)
        foreach(library IN LISTS libraries)
            if(NOT TARGET ${library})
                continue()  # a system library such as comctl32
            endif()
            get_target_property(aliased ${library} ALIASED_TARGET)
            if(aliased)
                set(library ${aliased})
            endif()
            get_target_property(imported ${library} IMPORTED)
            get_target_property(type ${library} TYPE)
            if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY"
               AND NOT library IN_LIST program_targets)
                list(APPEND program_targets ${library})
            endif()
        endforeach()
        math(EXPR index "${index} + 1")
        list(LENGTH program_targets count)
    endwhile()

    foreach(target IN LISTS program_targets)
        # Where both maps match, the later one wins: the build tree may lie inside the sources.
        target_compile_options(${target} PRIVATE
            -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
            -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
    endforeach()
    target_link_options(Zelmarquintos PRIVATE -Wl,--no-insert-timestamp)
endif()
