# Turns one scdoc page into troff: cmake -DSCDOC=... -DSOURCE=page.1.scd -DPAGE=page.1 -P manual_page.cmake
# The page appears whole or not at all.
execute_process(COMMAND ${SCDOC} INPUT_FILE ${SOURCE} OUTPUT_FILE ${PAGE}.new RESULT_VARIABLE failed)
if(failed)
  file(REMOVE ${PAGE}.new)
  message(FATAL_ERROR "scdoc could not make ${PAGE} from ${SOURCE}")
endif()
file(RENAME ${PAGE}.new ${PAGE})
