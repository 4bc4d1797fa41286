#pragma once
// Points the hooks through which the race pieces (RaceHooks) and the player's upgrades reach the race flow
// at the live BattleManager, and takes them back when it goes. Each hook asks for the manager of the current
// run, so a hook left from an earlier run does nothing.
namespace mc {

class PlayerManager;

class BattleHooks {
 public:
  // Without authored motorbike templates (`motoTemplates` false) the skin rows' own templates serve.
  static void Install(bool motoTemplates, PlayerManager* player);
  static void Remove();
};

}  // namespace mc
