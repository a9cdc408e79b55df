# The Qt windows of the control panel room: the panel, the view window and
# their controls. The rendering driver they call is veltrane_panelcore.
add_library(veltrane_gui STATIC
  AngleSpinBox.cpp
  ControlPanel.cpp
  ErrorDisplay.cpp
  ImageView.cpp
  PanelHooks.cpp
  PanelLayout.cpp
  ViewWindow.cpp
)
set_target_properties(veltrane_gui PROPERTIES AUTOMOC ON)
target_link_libraries(veltrane_gui PUBLIC veltrane_panelcore veltrane_common Qt6::Widgets)
