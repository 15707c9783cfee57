#pragma once

#include <cstdint>

#include "object/agent.h"
#include "object/type_registry.h"
#include "platform/objects/object_pool.h"

namespace tessera {

// The pool every registered class keeps its objects in, and the three class functions built on
// it. A class T supplies kTypeCode and kClassName (the pool's accounting tag):
//
//   using Pool = ClassPool<Unit, 128>;
//   RegisterPooledClass<Unit, 128>(parentCode);
//
// The pool is constant-initialised static storage, set up on first use, and torn down at exit.
template <typename T, std::uint32_t ObjectsPerBlock = 1>
class ClassPool {
  public:
    static platform::objects::ObjectPool& Pool() {
        if (!pool_.IsInitialized()) {
            pool_.Init(sizeof(T), ObjectsPerBlock);
            tornDown_ = false;
        }
        return pool_;
    }

    // One new object from the pool, or null when the pool gives none.
    static Agent* Create() {
        void* memory = Pool().Alloc(0, T::kClassName, -2);
        if (memory == nullptr) return nullptr;
        return Agent::Make<T>(memory, &Destroy);
    }
    static void Destroy(Agent* agent) {
        if (agent == nullptr) return;
        T* const object = static_cast<T*>(agent);
        object->~T();
        pool_.Free(object, nullptr, 0);
    }
    static void Purge() {
        if (pool_.IsInitialized()) pool_.Purge(T::kClassName, -2);
    }
    // Destroys the pool once; a second call does nothing until the pool is used again.
    static void Teardown() {
        if (tornDown_) return;
        tornDown_ = true;
        pool_.Destroy();
    }
    static bool IsTornDown() { return tornDown_; }

  private:
    static inline constinit platform::objects::ObjectPool pool_{};
    static inline bool tornDown_ = false;
};

template <typename T, std::uint32_t ObjectsPerBlock = 1>
void RegisterPooledClass(TypeCode parent) {
    using P = ClassPool<T, ObjectsPerBlock>;
    RegisterType(T::kTypeCode, parent, &P::Create, &P::Destroy, &P::Purge);
}

}  // namespace tessera
