# The QR element and its frame on the preview panel.
list(APPEND LAYOUT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ImgQR.cpp ${CMAKE_CURRENT_LIST_DIR}/ImgQR.h
  ${CMAKE_CURRENT_LIST_DIR}/QRPad.cpp ${CMAKE_CURRENT_LIST_DIR}/QRPad.h)
list(APPEND LAYOUT_LIBS bk_qr)
