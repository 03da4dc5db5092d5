# velmar_qt_canvas: drawing the map with QPainter, into a widget or an image.
add_library(velmar_qt_canvas STATIC
  ${CMAKE_CURRENT_LIST_DIR}/qt_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_image.cpp
)
target_link_libraries(velmar_qt_canvas PUBLIC velmar_map Qt6::Gui)
