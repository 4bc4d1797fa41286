#pragma once

namespace mc {

// The layout of an alert: a message that closes itself, a message with one button, a yes/no
// choice, or a pop-up tip.
enum class AlertType : int { SimpleMessage = 0, YesMessage = 1, YesOrNoMessage = 2, PopUp = 3 };

// Which button closed an alert (Cancel: a click on the background).
enum class AlertClickType : int { Yes = 0, No = 1, Cancel = 2 };

// The anchor of a pop-up tip.
enum class TipsPivot : int {
  TopLeft = 0,
  Top = 1,
  TopRight = 2,
  Left = 3,
  Center = 4,
  Right = 5,
  BottomLeft = 6,
  Bottom = 7,
  BottomRight = 8,
};

}  // namespace mc
