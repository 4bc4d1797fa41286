#pragma once
// One price step of an upgrade: what it costs to buy the next level while at `level`.

namespace mc {

struct AttributeData {
  int level = 0;
  int price = 0;
};

}  // namespace mc
