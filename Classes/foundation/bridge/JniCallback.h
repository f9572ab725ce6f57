// A receiver of the host's results: an engine object and one of its methods, written {this, &Dialog::onHostResult}.
#pragma once

#include <any>
#include <functional>
#include <string>

namespace engine {
class Object;
}

class JniCallback {
public:
    template <typename Target, typename Base>
    JniCallback(Target* target, void (Base::*method)(int code, const std::string& text))
        : m_target(target),
          m_method(method),
          m_call(std::bind_front(method, target)),
          m_isMethod([method](const std::any& other) {
              // Gives null when the other method has a different type, so callbacks of unrelated
              // classes compare as unequal instead of throwing.
              const auto* otherMethod = std::any_cast<decltype(method)>(&other);
              return otherMethod && *otherMethod == method;
          }) {}

    engine::Object* target() const { return m_target; }
    void operator()(int code, const std::string& text) const { m_call(code, text); }
    bool operator==(const JniCallback& other) const { return m_target == other.m_target && m_isMethod(other.m_method); }

private:
    // Not owned, and not checked before a call; whoever keeps a callback must track whether the
    // target still lives.
    engine::Object* m_target;
    std::any m_method;
    std::function<void(int, const std::string&)> m_call;
    // std::any cannot be compared, so this closure remembers the method's type for operator==.
    std::function<bool(const std::any&)> m_isMethod;
};
