#pragma once
// Safe references. Everything a script can hold (objects, components, transforms, assets) is
// reached through Ref<T>, which reads as null once its target has been destroyed, so a stale
// reference can be tested instead of dangling.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

namespace eng {

struct LifeToken {
  bool alive = true;
};

// Base of every engine object a handle can point to.
class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()) {}
  virtual ~Object() { token_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& Token() const { return token_; }
  bool Alive() const { return token_->alive; }

  std::string name;

 protected:
  void MarkDead() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p), token_(p ? p->Token() : nullptr) {}
  template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
  Ref(const Ref<U>& other) : p_(other.get()), token_(other.get() ? other.get()->Token() : nullptr) {}

  T* get() const { return (token_ && token_->alive) ? p_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  template <class U>
  Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

  void reset() {
    p_ = nullptr;
    token_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* p_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace eng
