# Run by CPack in its staging tree before the package is made: what Debian's helpers would
# do to a package. The manual page and the changelog are compressed (gzip -9, no name or
# time stamp), and the program loses the sections a plain strip leaves.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
foreach(doc share/man/man6/korvash.6 share/doc/korvash/changelog)
    execute_process(COMMAND gzip -9nf ${root}/${doc} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot compress ${root}/${doc}")
    endif()
endforeach()
execute_process(
    COMMAND strip --strip-unneeded --remove-section=.comment --remove-section=.note
            ${root}/lib/games/korvash/korvash
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cannot strip the program")
endif()
