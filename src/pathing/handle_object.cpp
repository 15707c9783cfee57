#include "pathing/handle_object.h"

#include <algorithm>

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
    orderKnown_ = false;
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
    orderKnown_ = false;
}

std::shared_ptr<const std::vector<ObjectHandle>> ClassInfo::HandleOrder() {
    if (orderKnown_ && order_ != nullptr) return order_;
    // A list a visit still holds stays as it was handed out.
    if (order_ == nullptr || order_.use_count() > 1) order_ = std::make_shared<std::vector<ObjectHandle>>();
    std::vector<ObjectHandle>& order = *order_;
    order.clear();
    order.reserve(static_cast<std::size_t>(count_));
    for (const HandleObject* object = first_; object != nullptr; object = object->nextInClass)
        order.push_back(ObjectHandle{object->index, object->serial});
    // Objects join the list as they are made, so it is mostly in handle order already.
    if (!std::is_sorted(order.begin(), order.end())) std::sort(order.begin(), order.end());
    orderKnown_ = true;
    return order_;
}

}  // namespace tessera
