// A style that shows the keyboard focus where the window's own style shows none: on the default button
// (whose default-button ring looks the same with the focus and without it) and on a list's frame (an empty
// list draws no current row to mark).
#pragma once

#include <QProxyStyle>

namespace velmar::desktop {

class FocusStyle : public QProxyStyle {
 public:
  // Draws as the application's style does, with the focus marks added.
  FocusStyle();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

}  // namespace velmar::desktop
