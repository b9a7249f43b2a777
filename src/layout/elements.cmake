# Layout lines, page-centre sliders and the catalogue of the thirty named elements.
list(APPEND LAYOUT_SOURCES
  ElementPictures.cpp ElementPictures.h
  ElementHints.cpp ElementHints.h
  PixelsToMm.h
  ImageControl.cpp ImageControl.h
  ImgLine.cpp ImgLine.h
  XLnkImgLine.cpp XLnkImgLine.h
  YLnkImgLine.cpp YLnkImgLine.h
  CenteredImgLine.cpp CenteredImgLine.h
  CenterSlider.cpp CenterSlider.h
  LayoutCatalogue.cpp LayoutCatalogue.h
  LayoutCaption.cpp LayoutCaption.h)
