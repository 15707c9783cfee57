#pragma once
// The mark beside the gathering point's flag that shows where the local player's point order went:
// one model at the order's ground point, on the water's surface off platforms, lying along the
// slope there (turned upright on a platform), coloured by the order, shown for a moment. Only this
// machine's view changes.

#include <cstdint>

#include "base/matrix4.h"
#include "base/vector3.h"
#include "platform/objects/ref_object.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class ModelInstance;

// A model of the local player's order marks: the model the interface settings name under the key,
// in the player's colour, drawn with the world's models and hidden until shown; null without it.
platform::objects::RefPtr<ModelInstance> MakeOrderMarkModel(const char* key, std::int32_t colourPlayer);

// The ground under a point for the confirmation: the game's world in the running game.
class ConfirmationGround {
  public:
    virtual ~ConfirmationGround() = default;
    // The height (walkable platforms count) and whether a platform is there.
    virtual float Height(float x, float y, bool& onPlatform) const;
    // True with the water surface's height over water.
    virtual bool WaterHeight(float x, float y, float& height) const;
};

class OrderConfirmation {
  public:
    static constexpr OrderId kAttackOrder = 0xD000F;
    // How far the slope samples lie from the point.
    static constexpr float kSlopeBack = 16.0f;
    static constexpr float kSlopeAside = 16.0f;
    // Seconds the model shows.
    static constexpr float kShownSeconds = 0.6f;

    explicit OrderConfirmation(const ConfirmationGround* ground = nullptr);
    ~OrderConfirmation();
    OrderConfirmation(const OrderConfirmation&) = delete;
    OrderConfirmation& operator=(const OrderConfirmation&) = delete;

    // The model from the interface settings; without it only the state is kept.
    void CreateModel();
    void ReleaseModel();

    void Show(float x, float y, OrderId order);
    // Once per world-view frame: the model goes when its moment is over.
    void Update(float seconds);

    bool shown() const { return left_ > 0.0f; }
    const Vector3& point() const { return point_; }
    const Matrix4& rotation() const { return rotation_; }
    std::uint32_t colour() const { return colour_; }
    ModelInstance* model() const { return model_.Get(); }

    // The turn of a mark lying on the plane through three ground points: z along the plane's
    // normal; flat ground gives the identity.
    static Matrix4 SlopeRotation(const Vector3& a, const Vector3& b, const Vector3& c);

  private:
    ConfirmationGround ownGround_;
    const ConfirmationGround* ground_;
    Vector3 point_;
    Matrix4 rotation_ = Matrix4::Identity();
    std::uint32_t colour_ = 0xFFFFFFFFu;
    float left_ = 0.0f;
    platform::objects::RefPtr<ModelInstance> model_;
};

}  // namespace tessera
