# Layout files (with the scans under the pages), the modified state with the undo stack.
list(APPEND LAYOUT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BlankScanSection.cpp ${CMAKE_CURRENT_LIST_DIR}/BlankScanSection.h
  ${CMAKE_CURRENT_LIST_DIR}/LayoutFile.cpp ${CMAKE_CURRENT_LIST_DIR}/LayoutFile.h
  ${CMAKE_CURRENT_LIST_DIR}/LayoutStore.cpp ${CMAKE_CURRENT_LIST_DIR}/LayoutStore.h
  ${CMAKE_CURRENT_LIST_DIR}/LayoutUndo.cpp ${CMAKE_CURRENT_LIST_DIR}/LayoutUndo.h)
