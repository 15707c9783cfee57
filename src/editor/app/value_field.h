#pragma once
// The editor's numeric entry: an edit (or, display only, a static text) with a spin beside it, a
// minimum and a maximum, whole or real values, an optional empty value, optional wrap-around and
// a filter that may adjust every accepted value. It drives its controls on the owner's window and
// destroys them with itself; the owner keeps it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

class ValueField {
  public:
    enum Flag : int {
        // A static text instead of the edit.
        kDisplayOnly = 1,
        // A spin 36 pixels wide instead of 18.
        kWideSpin = 2,
        // Only the spin shows; the text stays hidden.
        kSpinOnly = 4,
    };
    // May replace every value the field accepts (an angle snapped to steps).
    using Filter = std::function<float(float value)>;
    // The value was committed (focus left after typing) or stepped.
    using ChangeCallback = std::function<void()>;
    // The text changes while the person types, and after every step.
    using EditCallback = std::function<void()>;

    ValueField(platform::toolkit::WidgetWindow& parent, int x, int y, int width, int editId, int spinId,
               int flags);
    // Place and width from the key's layout entries.
    static std::unique_ptr<ValueField> FromLayout(platform::toolkit::WidgetWindow& parent,
                                                  const char* section, const char* key, int editId,
                                                  int spinId, int flags);
    ~ValueField();
    ValueField(const ValueField&) = delete;
    ValueField& operator=(const ValueField&) = delete;

    // Spin steps past a bound wrap to the other bound; circular: the bounds are one point (an angle
    // of 360 is 0), else the value after the maximum is the minimum.
    void SetWrap(bool wrap) { wrap_ = wrap; }
    void SetCircular(bool circular) { circular_ = circular; }
    // An empty text is a legal value and stays empty.
    void SetOptional(bool optional) { optional_ = optional; }
    void SetStep(float step) { step_ = step; }
    // The maximum is raised to it when below; the shown value is clamped at once.
    void SetMinimum(float value);
    // The minimum is lowered to it when above.
    void SetMaximum(float value);
    void SetReal(bool real);
    void SetValue(float value);
    float GetRealValue() const;
    std::int32_t GetIntValue() const;
    // False for an empty text; with checkRange also outside the bounds.
    bool IsValid(bool checkRange) const;
    void ClearIfOptional();
    void SetFilterCallback(Filter filter) { filter_ = std::move(filter); }
    void SetChangeCallback(ChangeCallback callback) { change_ = std::move(callback); }
    void SetEditCallback(EditCallback callback) { edit_ = std::move(callback); }
    void SetPosition(int x, int y);
    void Show(bool shown);
    void SetEnabled(bool enabled);
    void Redraw();
    const std::string& GetText() const;
    void SetText(const std::string& text);

    float Minimum() const { return minimum_; }
    float Maximum() const { return maximum_; }
    platform::toolkit::WidgetEdit* Edit() const { return edit_control_; }
    platform::toolkit::WidgetStatic* Display() const { return display_; }
    platform::toolkit::WidgetSpin& Spin() const { return *spin_; }

  private:
    void CreateControls(int editId, int spinId);
    void Layout(int x, int y, int width);
    void ApplyInputRules();
    void Revalidate();
    void ShowValue(float value);
    float TextValue() const;
    platform::toolkit::Control& TextControl() const;
    int OnEditEvent(const platform::toolkit::WidgetEvent& event);
    int OnSpinEvent(const platform::toolkit::WidgetEvent& event);

    platform::toolkit::WidgetWindow& parent_;
    platform::toolkit::WidgetEdit* edit_control_ = nullptr;
    platform::toolkit::WidgetStatic* display_ = nullptr;
    platform::toolkit::WidgetSpin* spin_ = nullptr;
    bool real_ = false;
    bool wrap_ = false;
    bool circular_ = true;
    bool optional_ = false;
    float step_ = 1.0f;
    float minimum_ = 0.0f;
    float maximum_ = 100.0f;
    bool notify_ = true;
    int flags_ = 0;
    Filter filter_;
    ChangeCallback change_;
    EditCallback edit_;
};

}  // namespace tessera
