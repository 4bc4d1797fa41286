#pragma once
// One reflection list per component type: the editor-set fields, declared once in a static
// Reflect(TypeBuilder<T>&). The same list loads a component from JSON, copies it when a template
// is instanced (remapping references into the copy) and lists it in the debug overlay.
#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Handle.h"
#include "engine/scene/Mathf.h"

namespace eng {

class Component;
class SceneObject;
class Transform;

using Json = nlohmann::json;

// Original → copy, for references inside an instanced tree. A flat list, sorted at the first
// lookup after the adds: one that is kept and cleared makes no allocation once it has grown.
class CloneMap {
 public:
  void Add(const Object* from, Object* to) {
    pairs_.emplace_back(from, to);
    sorted_ = false;
  }
  void Clear() {
    pairs_.clear();
    sorted_ = true;
  }
  Object* Find(const Object* from) const {
    if (!sorted_) {
      std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) { return a.first < b.first; });
      sorted_ = true;
    }
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), from,
                               [](const Pair& p, const Object* key) { return p.first < key; });
    return it != pairs_.end() && it->first == from ? it->second : nullptr;
  }
  template <class T>
  T* Remap(T* p) const {
    if (!p) return nullptr;
    if (Object* o = Find(p)) return dynamic_cast<T*>(o);
    return p;  // outside the copied tree: keep pointing at the original
  }

 private:
  using Pair = std::pair<const Object*, Object*>;
  mutable std::vector<Pair> pairs_;  // each original is added once
  mutable bool sorted_ = true;
};

// What a field reader needs: where it is (for error texts), how to resolve references inside
// the tree being loaded (after every object exists), and how to find assets by key.
class LoadContext {
 public:
  std::string file;
  std::string objectPath;
  std::string field;
  SceneObject* root = nullptr;
  std::function<Object*(const std::string& key, const std::type_info& want)> findAsset;

  void Error(const std::string& what);
  const std::vector<std::string>& Errors() const { return errors_; }
  // Reference fields resolve once the whole tree exists.
  void Defer(std::function<void(LoadContext&)> fn) { deferred_.push_back({std::move(fn), objectPath, field}); }
  void RunDeferred();
  // "A/B" from the root; "" or "." is the root itself.
  SceneObject* FindObject(const std::string& path) const;

 private:
  struct Deferred {
    std::function<void(LoadContext&)> fn;
    std::string objectPath, field;
  };
  std::vector<Deferred> deferred_;
  std::vector<std::string> errors_;
};

// How one field type reads, writes and copies itself. Specialise for new field types.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept HasReflect = requires { &T::Reflect; };

struct FieldInfo {
  std::string name;
  std::function<void(void* obj, const Json& j, LoadContext& ctx)> read;
  std::function<Json(const void* obj)> write;
  std::function<void(const void* src, void* dst, const CloneMap& map)> copy;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

  template <class F, class C>
  TypeBuilder& Field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.read = [member](void* o, const Json& j, LoadContext& ctx) {
      FieldCodec<F>::Read(j, static_cast<T*>(o)->*member, ctx);
    };
    f.write = [member](const void* o) { return FieldCodec<F>::Write(static_cast<const T*>(o)->*member); };
    f.copy = [member](const void* s, void* d, const CloneMap& m) {
      FieldCodec<F>::Copy(static_cast<const T*>(s)->*member, static_cast<T*>(d)->*member, m);
    };
    fields_.push_back(std::move(f));
    return *this;
  }
  // Pulls in the fields a base class declares.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    TypeBuilder<B> b(fields_);
    B::Reflect(b);
    return *this;
  }

 private:
  std::vector<FieldInfo>& fields_;
};

struct ComponentTypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  // Copies what a copy of the template needs beyond the reflected fields (rarely used).
  std::function<void(const Component& src, Component& dst, const CloneMap& map)> extraCopy;
  const FieldInfo* FindField(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
};

// The table of component types by name; templates and scenes name their components by it.
class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  ComponentTypeInfo& Register(const std::string& name) {
    auto info = std::make_unique<ComponentTypeInfo>();
    info->name = name;
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) info->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (HasReflect<T>) {
      TypeBuilder<T> b(info->fields);
      T::Reflect(b);
    }
    return Add(std::move(info));
  }
  const ComponentTypeInfo* Find(std::string_view name) const;
  const ComponentTypeInfo* Find(std::type_index type) const;
  const ComponentTypeInfo* Of(const Component& c) const;
  std::vector<const ComponentTypeInfo*> All() const;

 private:
  ComponentTypeInfo& Add(std::unique_ptr<ComponentTypeInfo> info);
  std::vector<std::unique_ptr<ComponentTypeInfo>> types_;
  std::unordered_map<std::string, ComponentTypeInfo*> byName_;
  std::unordered_map<std::type_index, ComponentTypeInfo*> byType_;
};

// ---- field codecs -----------------------------------------------------------------------------

namespace detail {
void ReadFloats(const Json& j, float* out, int n, LoadContext& ctx);
Object* ResolveRef(const Json& j, const std::type_info& want, LoadContext& ctx,
                   const std::function<Object*(SceneObject*)>& pick);
std::string WriteRef(const Object* o);
}  // namespace detail

namespace detail {
// A JSON number as T when T can hold it: a whole number in range for integer types, a finite
// value within range for floating types. Converting one that does not fit is undefined.
template <class T>
bool NumberFits(const Json& j, T& out) {
  if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      const auto u = j.get<std::uint64_t>();
      if (!std::in_range<T>(u)) return false;
      out = static_cast<T>(u);
      return true;
    }
    if (j.is_number_integer()) {
      const auto i = j.get<std::int64_t>();
      if (!std::in_range<T>(i)) return false;
      out = static_cast<T>(i);
      return true;
    }
    const double d = j.get<double>();
    // max() + 1 is a power of two, so it is exact as a double even where max() is not.
    const double above = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (!(d >= static_cast<double>(std::numeric_limits<T>::lowest()) && d < above) || d != std::trunc(d)) return false;
    out = static_cast<T>(d);
    return true;
  } else {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(d);
    return true;
  }
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static void Read(const Json& j, T& v, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      if (j.is_boolean()) v = j.get<bool>();
      else if (j.is_number_integer()) v = j.get<std::int64_t>() != 0;
      else ctx.Error("expected a boolean");
    } else {
      if (!j.is_number()) ctx.Error("expected a number");
      else if (!detail::NumberFits(j, v))
        ctx.Error(std::is_integral_v<T> ? "expected a whole number that fits the field" : "the number is out of range");
    }
  }
  static Json Write(const T& v) { return v; }
  static void Copy(const T& s, T& d, const CloneMap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const Json& j, T& v, LoadContext& ctx) {
    std::underlying_type_t<T> n{};
    if (j.is_number_integer() && detail::NumberFits(j, n)) v = static_cast<T>(n);
    else ctx.Error("expected an enum number");
  }
  static Json Write(const T& v) { return static_cast<std::underlying_type_t<T>>(v); }
  static void Copy(const T& s, T& d, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& v, LoadContext& ctx) {
    if (j.is_string()) v = j.get<std::string>();
    else ctx.Error("expected a string");
  }
  static Json Write(const std::string& v) { return v; }
  static void Copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
};

template <int N, class V>
struct VecCodec {
  static void Read(const Json& j, V& v, LoadContext& ctx) { detail::ReadFloats(j, &v[0], N, ctx); }
  static Json Write(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void Copy(const V& s, V& d, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Vec2> : VecCodec<2, Vec2> {};
template <>
struct FieldCodec<Vec3> : VecCodec<3, Vec3> {};
template <>
struct FieldCodec<Vec4> : VecCodec<4, Vec4> {};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
  static void Read(const Json& j, Quat& v, LoadContext& ctx) {
    Vec3 e{0.f};
    detail::ReadFloats(j, &e[0], 3, ctx);
    v = Quaternion::Euler(e);
  }
  static Json Write(const Quat& v) { return FieldCodec<Vec3>::Write(Quaternion::EulerAngles(v)); }
  static void Copy(const Quat& s, Quat& d, const CloneMap&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected an array");
      return;
    }
    v.clear();
    v.reserve(j.size());
    const std::string base = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) v.emplace_back();
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.field = base + "[" + std::to_string(i) + "]";
      FieldCodec<T>::Read(j[i], v[i], ctx);
    }
    ctx.field = base;
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, const CloneMap& m) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], m);
  }
};

// References: {"ref": "Path/From/Root", "component": "Type"} inside the tree, or {"asset": "Key"}.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    Ref<T>* slot = &v;
    const Json copy = j;
    ctx.Defer([slot, copy](LoadContext& c) {
      Object* o = detail::ResolveRef(copy, typeid(T), c, [](SceneObject* so) -> Object* { return Pick(so); });
      *slot = Ref<T>(dynamic_cast<T*>(o));
    });
  }
  static Json Write(const Ref<T>& v) {
    if (!v) return nullptr;
    return Json{{"ref", detail::WriteRef(v.get())}};
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, const CloneMap& m) { d = Ref<T>(m.Remap(s.get())); }
  static Object* Pick(SceneObject* so);
};

// Nested plain structs that declare their own Reflect.
template <class T>
struct FieldCodec<T, std::enable_if_t<HasReflect<T> && !std::is_base_of_v<Object, T>>> {
  static const std::vector<FieldInfo>& Fields() {
    static const std::vector<FieldInfo> fields = [] {
      std::vector<FieldInfo> f;
      TypeBuilder<T> b(f);
      T::Reflect(b);
      return f;
    }();
    return fields;
  }
  static void Read(const Json& j, T& v, LoadContext& ctx) {
    if (!j.is_object()) {
      ctx.Error("expected an object");
      return;
    }
    const std::string base = ctx.field;
    for (auto& f : Fields()) {
      auto it = j.find(f.name);
      if (it == j.end()) continue;
      ctx.field = base + "." + f.name;
      f.read(&v, *it, ctx);
    }
    ctx.field = base;
  }
  static Json Write(const T& v) {
    Json o = Json::object();
    for (auto& f : Fields()) o[f.name] = f.write(&v);
    return o;
  }
  static void Copy(const T& s, T& d, const CloneMap& m) {
    for (auto& f : Fields()) f.copy(&s, &d, m);
  }
};

}  // namespace eng

#include "engine/scene/SceneObject.h"

namespace eng {
template <class T>
Object* FieldCodec<Ref<T>>::Pick(SceneObject* so) {
  if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Object>) return so;
  else if constexpr (std::is_same_v<T, Transform>) return so->transform();
  else if constexpr (std::is_base_of_v<Component, T>) return so->GetComponent<T>();
  else return nullptr;
}
}  // namespace eng
