#pragma once
// The rider's looks: the motorbike built from the player's motorbike skin, with the rider body of
// the character skin seated on it. A new bike takes over the contact relays and the brake point.
namespace mc {

class PlayerController;

class RiderAppearance {
 public:
  explicit RiderAppearance(PlayerController& rider) : rider_(rider) {}

  // Replaces the bike with one of the current motorbike skin and seats the current body on it.
  void SetMoto();
  // Loads the body of character skin skinId and seats it on the bike once it is there.
  void LoadCharacter(int skinId, bool reportNull);
  // Lets go of the current bike's contact relays.
  void Unhook();

 private:
  PlayerController& rider_;
};

}  // namespace mc
