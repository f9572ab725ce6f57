#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

std::vector<const Object*>& pooled() {
    static auto* objects = new std::vector<const Object*>;
    return *objects;
}

// So high that handles made and dropped by a destructor cannot delete the object a second time.
constexpr int kDyingReferences = 1 << 30;

}  // namespace

Object::~Object() {
    if (m_alive) *m_alive = false;
}

void Object::dropRef() const {
    if (--m_references > 0) return;
    m_references = kDyingReferences;
    if (m_alive) *m_alive = false;
    delete this;
}

const std::shared_ptr<bool>& Object::aliveFlag() const {
    if (!m_alive) m_alive = std::make_shared<bool>(m_references < kDyingReferences / 2);
    return m_alive;
}

void ReleasePool::adopt(const Object* object) {
    pooled().push_back(object);
}

void ReleasePool::keep(const Object* object) {
    object->addRef();
    adopt(object);
}

void ReleasePool::drain() {
    while (!pooled().empty()) {
        for (const Object* object : std::exchange(pooled(), {})) object->dropRef();
    }
}

}  // namespace engine
