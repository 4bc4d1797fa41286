#pragma once
// What the back key (Escape on desktop) does where the player is. An alert on screen goes as a
// click beside it would answer it; otherwise the top panel takes it: a panel says what back means
// for it (closing, or the plain one of its choices), the home screen asks before the game quits,
// and a race in progress ignores it.
namespace mc {

class BackKeyRouter {
 public:
  static void OnBackKey();
  // The yes/no question; yes hands the quit to the host.
  static void AskToQuit();
};

}  // namespace mc
