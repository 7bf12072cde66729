# The release side of the Windows program, included once its targets exist.
#
# Version: the project's version is the only one; the version resource takes it from a
# configured header, and scripts/package.sh names the package after it.
#
# Reproducible builds (GNU toolchains): the same sources give the same exe in any directory at
# any time.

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
    # The PE header's time stamp stays 0 (the prefix maps for the objects are set for every
    # target at the top).
    target_link_options(Zelmarquintos PRIVATE -Wl,--no-insert-timestamp)
endif()
