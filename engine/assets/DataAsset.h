#pragma once
// An asset read from a JSON file into a typed object (tables, panel lists, controllers).
// Subclasses read themselves; an error names the file and the field.
#include "engine/scene/Handle.h"
#include "engine/scene/Reflection.h"

namespace eng {

class DataAsset : public Object {
 public:
  // Returns false after reporting what was wrong through ctx.Error.
  virtual bool Read(const Json& j, LoadContext& ctx) = 0;
};

}  // namespace eng
