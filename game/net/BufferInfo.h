#pragma once
// Progress of the read in flight: a 4-byte head, then the id and data it announced.

namespace mc {

struct BufferInfo {
  int bufferSize = 0;  // bytes expected for the current read
  int readSize = 0;    // bytes received so far
};

}  // namespace mc
