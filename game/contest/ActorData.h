#pragma once
// A computer rider's profile as content describes it. Nothing reads it yet: the riders draw their
// type at random for every race.
namespace mc {

struct ActorData {
  float speed = 0.f;
  int aiLevel = 0;
  int aiType = 0;
};

}  // namespace mc
