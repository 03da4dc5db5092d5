# velmar_qt_canvas: drawing the map with QPainter, into a widget or an image.
add_library(velmar_qt_canvas STATIC
  ${CMAKE_CURRENT_LIST_DIR}/qt_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_picture_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shipped_fonts.cpp
  ${PROJECT_SOURCE_DIR}/res/fonts.qrc
  ${CMAKE_CURRENT_LIST_DIR}/runtime_directory.cpp
)
set_target_properties(velmar_qt_canvas PROPERTIES AUTORCC ON)
target_link_libraries(velmar_qt_canvas PUBLIC velmar_map Qt6::Gui)

# velmar-pictures: the map pictures of the batch runner, a library it loads only when a picture is asked for,
# so that its other runs never load the toolkit. It is put beside velmar-cli, where the program looks first.
add_library(velmar-pictures MODULE ${CMAKE_CURRENT_LIST_DIR}/picture_library_entry.cpp)
target_link_libraries(velmar-pictures PRIVATE velmar_qt_canvas)
set_target_properties(velmar-pictures PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/cli)
set_target_properties(velmar_qt_canvas PROPERTIES POSITION_INDEPENDENT_CODE ON)
install(TARGETS velmar-pictures LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/velmar)
