# Run by CPack on the staged files, before it packs them: the program loses
# the .comment and .note sections the compiler and linker leave behind, the
# way dh_strip treats a Debian package's programs. The symbols are already
# gone (CPACK_STRIP_FILES).
set(program ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_VELMORA_PROGRAM})
if(NOT EXISTS ${program})
  message(FATAL_ERROR "The staged program ${program} is missing")
endif()
execute_process(COMMAND ${CPACK_VELMORA_STRIP} --remove-section=.comment --remove-section=.note ${program}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CPACK_VELMORA_STRIP} could not strip ${program}")
endif()
