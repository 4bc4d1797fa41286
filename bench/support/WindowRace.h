#pragma once
// A stage of the shipped catalogue ridden by the autoplay rider in a real window with the GL
// renderer, as the window benchmarks measure it: frame times, what each frame handed the GPU
// (the frame with the most draw calls is kept), the game's own memory and the stage's load time.
// Screenshots of the moments the renderer's changes are checked against can be written on the way.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace bench {

struct WindowRaceFigures {
  bool ready = false;     // the window, the renderer and the stage came up
  bool finished = false;  // the race was won
  int frames = 0;         // riding frames measured
  double medianFrameMs = 0;    // world tick with drawing, and the buffers swapped
  double medianCollectMs = 0;  // the scene view building the frame
  double medianSubmitMs = 0;   // the renderer handing it to GL
  double medianSubmitCpuMs = 0;  // of which this thread's CPU time (the waits for the driver left out)
  double medianBatchingMs = 0;   // the renderer's culling, sorting, batching and uploads
  eng::RenderStats heaviest;   // the riding frame with the most draw calls
  std::uint64_t glBytesPeak = 0;  // textures and buffers the renderer held, at most
  long long heapPeakBytes = 0;    // the game's C++ heap at most, from boot to the finish
  // Every eighth riding frame waits for the GPU after each pass (left out of the times above):
  // the median of each pass over those frames.
  double passMs[static_cast<int>(eng::FramePass::Count)] = {};
  double loadMs = 0;              // map change to the first frame that waits for the touch
  int loadFrames = 0;
};

struct WindowRaceOptions {
  std::string stage;          // a catalogue stage name
  int maxSeconds = 120;       // of riding
  // When set: home.png after boot, race.png `shotAfterSeconds` into the ride, result.png a few
  // seconds after the finish, each named with this prefix.
  std::optional<std::string> screenshotPrefix;
  double shotAfterSeconds = 6;
};

WindowRaceFigures RideInWindow(const WindowRaceOptions& options);

// Peak resident memory of this process so far, and its resident memory now, in MB.
double PeakResidentMb();
double ResidentMb();

// The middle value of the samples (the upper one of two), 0 for none.
double Median(std::vector<double> samples);

}  // namespace bench
