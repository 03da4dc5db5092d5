# Checks the layering: every source of a layer includes only the project's headers of the layers it builds on,
# and the toolkit-free layers include nothing of Qt. Run as a test: cmake -P tools/check_layers.cmake
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# folder @ what its includes may name (a regular expression on the path in quotes) @ TOOLKIT_FREE or QT
set(top "platform/[^/]+$")  # the interfaces and file services, not the controls behind them
set(layers
  "network @ ^(network/|${top}) @ TOOLKIT_FREE"
  "network/import @ ^(network/|${top}) @ TOOLKIT_FREE"
  "network/export @ ^(network/|${top}) @ TOOLKIT_FREE"
  "platform @ ^(${top}|network/color.h$) @ TOOLKIT_FREE"
  "platform/headless @ ^(${top}|platform/headless/|network/color.h$) @ TOOLKIT_FREE"
  "algorithms @ ^(algorithms/|network/|${top}) @ TOOLKIT_FREE"
  "map @ ^(map/|network/|${top}) @ TOOLKIT_FREE"
  "app @ ^(app/|algorithms/|map/|network/|${top}) @ TOOLKIT_FREE"
  "lesson @ ^(lesson/|app/|algorithms/|map/|network/|${top}) @ TOOLKIT_FREE"
  "platform/qt @ ^(platform/qt/|map/|network/|${top}) @ QT"
  "desktop @ ^(desktop/|lesson/|app/|algorithms/|map/|network/|${top}|platform/qt/) @ QT"
  "cli @ ^(cli/|lesson/|app/|algorithms/|map/|network/|${top}|platform/headless/) @ TOOLKIT_FREE")

set(faults "")
foreach(layer IN LISTS layers)
  string(REPLACE " @ " ";" parts "${layer}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  list(GET parts 2 toolkit)
  file(GLOB sources "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    file(RELATIVE_PATH shown "${root}" "${source}")
    foreach(line IN LISTS includes)
      if(line MATCHES "\"([^\"]+)\"")
        set(header "${CMAKE_MATCH_1}")
        # Project headers are named from the root; a bare name is a file of the same folder or generated.
        if(header MATCHES "/" AND NOT header MATCHES "${allowed}")
          string(APPEND faults "  ${shown} includes \"${header}\", outside the layers ${folder}/ builds on\n")
        endif()
      elseif(toolkit STREQUAL "TOOLKIT_FREE" AND line MATCHES "<(Q[A-Za-z]*|qt[a-z]*/)")
        string(APPEND faults "  ${shown} includes ${CMAKE_MATCH_0}>, but ${folder}/ is toolkit-free\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Layering broken:\n${faults}")
endif()
message(STATUS "Every layer includes only the layers it builds on.")
