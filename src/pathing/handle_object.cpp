#include "pathing/handle_object.h"

#include "pathing/handle_slots.h"

namespace tessera {

HandleObject::~HandleObject() {
    // An entry left behind (its object destroyed without a release) names nothing rather than
    // freed memory.
    if (slots_ != nullptr) slots_->Forget(*this);
}

void HandleObject::SetDead(const bool dead) {
    dead_ = dead ? 1 : 0;
    UpdateHandleEntry();
}

void HandleObject::SetCarriedAgent(Agent* const agent) {
    agent_ = agent;
    UpdateHandleEntry();
}

void HandleObject::UpdateHandleEntry() const {
    if (slots_ != nullptr) slots_->Update(*this);
}

void ClassInfo::Append(HandleObject& object) {
    if (object.classInfo != nullptr) object.classInfo->Remove(object);
    object.classInfo = this;
    object.prevInClass = last_;
    object.nextInClass = nullptr;
    if (last_ != nullptr) {
        last_->nextInClass = &object;
    } else {
        first_ = &object;
    }
    last_ = &object;
    ++count_;
}

void ClassInfo::Remove(HandleObject& object) {
    if (object.classInfo != this) return;
    if (object.prevInClass != nullptr) {
        object.prevInClass->nextInClass = object.nextInClass;
    } else {
        first_ = object.nextInClass;
    }
    if (object.nextInClass != nullptr) {
        object.nextInClass->prevInClass = object.prevInClass;
    } else {
        last_ = object.prevInClass;
    }
    object.prevInClass = nullptr;
    object.nextInClass = nullptr;
    object.classInfo = nullptr;
    --count_;
}

}  // namespace tessera
