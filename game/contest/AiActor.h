#pragma once
// The computer rider the shipped template carries. It rides as AiBase does; it is the place for
// a rider with a behaviour of its own.
#include "game/contest/AiBase.h"

namespace mc {

class AiActor : public AiBase {
 public:
  static void Reflect(eng::TypeBuilder<AiActor>& b) { b.Base<AiBase>(); }

  void AiLogic() override { AiBase::AiLogic(); }
  void OnCreate() override { AiBase::OnCreate(); }
};

}  // namespace mc
