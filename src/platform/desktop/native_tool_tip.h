#ifndef TREVANTO_PLATFORM_DESKTOP_NATIVE_TOOL_TIP_H_
#define TREVANTO_PLATFORM_DESKTOP_NATIVE_TOOL_TIP_H_

class wxWindow;

// The tool tip that a native control gives itself, apart from any the
// toolkit sets on it: GTK's link shows its address in one, also an empty
// address, which makes an empty tip box. GUI thread only.
class NativeToolTip {
 public:
  NativeToolTip() = delete;

  // Takes it off `control`, which has its native widget: no tip shows for
  // the control until one is set through the toolkit.
  static void Remove(wxWindow* control);
};

#endif  // TREVANTO_PLATFORM_DESKTOP_NATIVE_TOOL_TIP_H_
