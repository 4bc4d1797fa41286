#pragma once
// A hazard the rider can run into while it is alive (a pedestrian, an animal, a rolling ball). The rider asks
// before it sends "Dead": a hazard already down neither halts it nor knocks its cargo off.
namespace mc {

class IHazardLife {
 public:
  virtual ~IHazardLife() = default;
  virtual bool IsLife() const = 0;
};

}  // namespace mc
