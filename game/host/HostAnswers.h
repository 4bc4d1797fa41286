#pragma once
// Routes the answers the host sends to SDKManager's scene object, as named messages with one text argument,
// to the bridge's operations of the same names.
namespace mc {

class SDKManager;

class HostAnswers {
 public:
  static void Route(SDKManager& bridge);
};

}  // namespace mc
