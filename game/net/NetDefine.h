#pragma once
// Size limits shared by the connection and whoever frames messages for it.

namespace mc {

struct NetDefine {
  // A received frame's id and data must fit this buffer.
  static constexpr int MAX_REVEIVE_BUFFER_LENGTH = 102400;
  // A sent frame, head included, must be shorter than this.
  static constexpr int MAX_SEND_BUFFER_LENGTH = 65536;
  // How many messages a consumer may take per frame; the connection itself never reads it.
  static constexpr int PROCESS_NUM_PERFRAME = 10;
};

}  // namespace mc
