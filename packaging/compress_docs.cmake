# Run by CPack in its staging tree before the package is made: compresses the manual page
# and the changelog the way Debian wants them (gzip -9, no name or time stamp).
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
foreach(doc share/man/man6/korvash.6 share/doc/korvash/changelog)
    execute_process(COMMAND gzip -9nf ${root}/${doc} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot compress ${root}/${doc}")
    endif()
endforeach()
