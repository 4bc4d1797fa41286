/*
 * Reads the configuration document into a list of rows, checking each field's JSON type on the
 * way. Read handles the document, ReadRow one entry and ReadEnum one enumeration field; the lower
 * two pass an error text up, and Read adds the file and index. A wrong outer shape fails the whole
 * read, a wrong row only itself.
 */
#include "game/ui/PanelPrefabConfigs.h"

#include "engine/scene/Format.h"
#include "engine/scene/Log.h"

namespace mc {
namespace {

bool SceneTypeFromName(const std::string& name, SceneType& scene) {
  static const std::pair<SceneType, const char*> kScenes[] = {
      {SceneType::None, "None"}, {SceneType::Login, "Login"}, {SceneType::Main, "Main"}, {SceneType::All, "All"}};
  for (auto& [s, n] : kScenes)
    if (name == n) {
      scene = s;
      return true;
    }
  return false;
}

// An enumeration member given by name or by number; false names what was wrong in err.
template <class E>
bool ReadEnum(const eng::Json& j, E& out, bool (*fromName)(const std::string&, E&), std::string& err) {
  // A number is cast without a membership check: 900 gives AlertPanel, and 42 is accepted as well.
  if (j.is_number_integer()) {
    out = static_cast<E>(j.get<int>());
    return true;
  }
  if (j.is_string() && fromName(j.get<std::string>(), out)) return true;
  // Reached by unknown names and by other JSON types, such as 3.5 or true.
  err = "unknown value " + j.dump();
  return false;
}

// Only `type` is required; other absent fields keep the defaults of `c`. The first error ends the
// reading, so on false `c` may be partly filled and must be dropped.
bool ReadRow(const eng::Json& row, PanelPrefabConfig& c, std::string& err) {
  if (!row.is_object()) {
    err = "expected an object";
    return false;
  }
  std::string what;
  if (auto it = row.find("group"); it != row.end() && !ReadEnum(*it, c.group, PanelGroupFromName, what)) {
    err = "field 'group': " + what;
    return false;
  }
  // The missing case is tested first, so the end iterator is never dereferenced.
  if (auto it = row.find("type"); it == row.end() || !ReadEnum(*it, c.type, PanelTypeFromName, what)) {
    err = "field 'type': " + (it == row.end() ? std::string("missing") : what);
    return false;
  }
  if (auto it = row.find("scene"); it != row.end() && !ReadEnum(*it, c.scene, SceneTypeFromName, what)) {
    err = "field 'scene': " + what;
    return false;
  }
  if (auto it = row.find("name"); it != row.end()) {
    if (!it->is_string()) {
      err = "field 'name': expected a string";
      return false;
    }
    c.name = it->get<std::string>();
  }
  // The pairs hold pointers into `c`, so one loop reads both flags.
  for (auto [key, member] : {std::pair{"isResident", &c.isResident}, std::pair{"preloading", &c.preloading}}) {
    auto it = row.find(key);
    if (it == row.end()) continue;
    if (!it->is_boolean()) {
      err = std::string("field '") + key + "': expected a boolean";
      return false;
    }
    *member = it->get<bool>();
  }
  return true;
}

}  // namespace

void PanelPrefabConfigs::Add(const PanelPrefabConfig& config) {
  if (IsExists(config.type)) {
    eng::Log::Error(eng::Format("Panel Type {0}-->{1} is exists! can not add more!", ToString(config.type), config.name));
    return;
  }
  configLis.push_back(config);
}

bool PanelPrefabConfigs::IsExists(PanelType type_) const {
  for (auto& c : configLis)
    if (c.type == type_) return true;
  return false;
}

bool PanelPrefabConfigs::IsExists(const std::string& name, PanelGroup group, PanelType type) const {
  for (auto& c : configLis)
    if (c.name == name && c.group == group && c.type == type) return true;
  return false;
}

bool PanelPrefabConfigs::Read(const eng::Json& j, eng::LoadContext& ctx) {
  auto list = j.is_object() ? j.find("configLis") : j.end();
  if (!j.is_object() || list == j.end() || !list->is_array()) {
    ctx.field = "configLis";
    ctx.Error("expected an object with the list \"configLis\"");
    return false;
  }
  // Cleared only once the list is known to be valid; a refused document leaves the earlier rows in
  // place.
  configLis.clear();
  for (std::size_t i = 0; i < list->size(); ++i) {
    // Made anew for each entry, so values from a failed row cannot leak into the next.
    PanelPrefabConfig row;
    std::string err;
    if (ReadRow((*list)[i], row, err)) {
      // Unlike Add, this keeps rows of a repeated type; PanelConfigTable::Add later takes the
      // first.
      configLis.push_back(row);
    } else {
      eng::Log::Error(ctx.file + ": configLis[" + std::to_string(i) + "] " + err + "; the row is skipped");
    }
  }
  return true;
}

}  // namespace mc
