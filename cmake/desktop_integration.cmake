# What makes Velmar at home on a Linux desktop and in the shell, beside the desktop entry and the icons that
# desktop/ installs: the file type of mileage files, the software centres' description, the manual pages and
# velmar-cli's bash completion. The checks of each are tests.
set(VELMAR_WEB_ADDRESS "https://velmar.example" CACHE STRING
    "Where the project's pages are published; the software centres' description names it and its screenshot")
set(VELMAR_RES ${PROJECT_SOURCE_DIR}/res)
set(VELMAR_MADE_RES ${PROJECT_BINARY_DIR}/res)

configure_file(${VELMAR_RES}/velmar.metainfo.xml.in ${VELMAR_MADE_RES}/org.velmar.velmar.metainfo.xml @ONLY)
install(FILES ${VELMAR_MADE_RES}/org.velmar.velmar.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VELMAR_RES}/velmar-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME velmar.xml)
install(FILES ${VELMAR_RES}/velmar-cli.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME velmar-cli)

# The manual pages are written for scdoc, which turns them into troff.
find_program(VELMAR_SCDOC scdoc)
if(NOT VELMAR_SCDOC)
  message(FATAL_ERROR "scdoc, which makes the manual pages, is missing: bash tools/setup.sh installs it")
endif()
set(VELMAR_MANUAL_PAGES "")
foreach(page velmar velmar-cli)
  configure_file(${VELMAR_RES}/${page}.1.scd.in ${VELMAR_MADE_RES}/${page}.1.scd @ONLY)
  add_custom_command(
    OUTPUT ${VELMAR_MADE_RES}/${page}.1
    COMMAND ${CMAKE_COMMAND} -DSCDOC=${VELMAR_SCDOC} -DSOURCE=${VELMAR_MADE_RES}/${page}.1.scd
            -DPAGE=${VELMAR_MADE_RES}/${page}.1 -P ${CMAKE_CURRENT_LIST_DIR}/manual_page.cmake
    DEPENDS ${VELMAR_MADE_RES}/${page}.1.scd ${CMAKE_CURRENT_LIST_DIR}/manual_page.cmake
    COMMENT "Making the manual page ${page}(1)")
  list(APPEND VELMAR_MANUAL_PAGES ${VELMAR_MADE_RES}/${page}.1)
endforeach()
add_custom_target(velmar_manual_pages ALL DEPENDS ${VELMAR_MANUAL_PAGES})
install(FILES ${VELMAR_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(VELMAR_BUILD_TESTS)
  # Each check is skipped, saying what is missing, where its tool is not installed (tools/setup.sh installs
  # them all).
  set(check ${PROJECT_SOURCE_DIR}/tests/shell/desktop_files_test.sh)
  add_test(NAME DesktopEntryValidates COMMAND bash ${check} desktop-entry ${VELMAR_RES}/velmar.desktop)
  add_test(NAME MetainfoValidates COMMAND bash ${check} metainfo ${VELMAR_MADE_RES}/org.velmar.velmar.metainfo.xml)
  add_test(NAME MileageTypeOpensWithVelmar
           COMMAND bash ${check} file-type ${VELMAR_RES}/velmar-mime.xml ${VELMAR_RES}/velmar.desktop)
  add_test(NAME ManualPagesShowWithoutWarnings COMMAND bash ${check} manual-pages ${VELMAR_MANUAL_PAGES})
  set_tests_properties(DesktopEntryValidates MetainfoValidates MileageTypeOpensWithVelmar
                       ManualPagesShowWithoutWarnings PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME VelmarCliCompletion
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/shell/velmar_cli_completion_test.sh ${VELMAR_RES}/velmar-cli.bash)
endif()
