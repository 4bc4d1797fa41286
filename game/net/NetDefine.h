#pragma once
// Size limits shared by the connection and whoever frames messages for it.

namespace mc {

struct NetDefine {
  // A received frame's id and data must fit this buffer.
  static constexpr int MAX_REVEIVE_BUFFER_LENGTH = 102400;
  // A sent frame, head included, must be shorter than this.
  static constexpr int MAX_SEND_BUFFER_LENGTH = 65536;
  // What may wait for a peer that does not read: past either bound a send is refused with a
  // warning (the receive side's queue has the same bounds).
  static constexpr int MAX_SEND_QUEUE_MESSAGES = 4096;
  static constexpr int MAX_SEND_QUEUE_BYTES = 16 << 20;
  // How long a frame may take from its first byte to its last before the connection drops.
  static constexpr int PARTIAL_FRAME_TIMEOUT = 10000;  // milliseconds
  // How many messages a consumer may take per frame; the connection itself never reads it.
  static constexpr int PROCESS_NUM_PERFRAME = 10;
};

}  // namespace mc
