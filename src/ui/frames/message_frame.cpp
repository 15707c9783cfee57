/*
 * Keeps a stack of messages, times them, fades them out and places them as lines of text. all_
 * owns the messages, while display_, fading_ and the two timer lists hold plain pointers into it,
 * so a message must leave those lists before it is destroyed. display_ runs from the newest line
 * to the oldest, and left to right within a line. Each PreDraw advances the timers, fades what has
 * expired and then arranges what is left, and Draw only draws the text objects that this produced.
 */
#include "ui/frames/message_frame.h"

#include <algorithm>

namespace tessera {

namespace {
// One thousandth to the right and one down, since y grows upwards.
constexpr float kShadowOffset[2] = {0.001f, -0.001f};
constexpr std::uint32_t kShadowColor = 0xFF000000u;
// Text-word bits that are not the engine's for messages: alignment and the shadow.
constexpr std::uint32_t kNotMessageEngineBits = 0x2 | 0x4 | 0x8 | 0x10;

// Removes every entry equal to the pointer and leaves the object alone. A list without it stays as
// it was.
template <typename T>
void EraseValue(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

// The returned frame already carries one reference for the caller, who must adopt or release it.
MessageFrame* MessageFrame::Create(Frame* const parent, const std::int32_t creationValue,
                                   const std::int32_t orderValue) {
    auto* const frame = new MessageFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

MessageFrame::MessageFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : LayoutFrame(parent, creationValue, orderValue) {
    AddStyle(kFrameStyleMouseTransparent);
}

// A null text is stored as an empty one, and a null font means the frame's own font, looked up at
// layout. continueLine on an empty display simply starts a line.
void MessageFrame::AddMessage(const char* const text, const float duration, FrameFont* const font,
                              const std::uint32_t color, const bool continueLine) {
    auto message = std::make_unique<Message>();
    message->text = text != nullptr ? text : "";
    message->font = FontRef(font);
    message->color = color;
    message->duration = duration;
    // Taken before the move. The message sits on the heap, so the pointer stays good when all_
    // grows.
    Message* const added = message.get();
    all_.push_back(std::move(message));

    // The first message marked lineEnd closes the newest line, as that line stands at the front.
    // With "one" shown before "first", a continuing "two" finds "one" and gives one, two, first.
    const auto lineEnd =
        continueLine ? std::find_if(display_.begin(), display_.end(), [](const Message* shown) { return shown->lineEnd; })
                     : display_.end();
    if (lineEnd != display_.end()) {
        // The newest line's end moves to the new message, drawn right after it.
        (*lineEnd)->lineEnd = false;
        // The old end was unmarked above, before this insert makes the iterator invalid. The new
        // message has lineEnd set by default.
        display_.insert(lineEnd + 1, added);
    } else {
        display_.insert(display_.begin(), added);
    }
    if (duration > 0.0f) pending_.push_back(Timer{added, duration});
}

// The lists of plain pointers are emptied before all_ destroys the messages they point to.
void MessageFrame::ClearAll() {
    display_.clear();
    fading_.clear();
    running_.clear();
    pending_.clear();
    all_.clear();
}

// A static inside the function: built on first use and shared by all message frames.
std::vector<std::unique_ptr<MessageFrame::Message>>& MessageFrame::Pool() {
    static std::vector<std::unique_ptr<Message>> pool;
    return pool;
}

void MessageFrame::FreeMessagePool() {
    Pool().clear();
}

std::size_t MessageFrame::MessagePoolSize() {
    return Pool().size();
}

void MessageFrame::StashMessages() {
    for (Message* const shown : display_) {
        // display_ does not own its messages, so the owner is searched for in all_ to move it out.
        const auto owned = std::find_if(all_.begin(), all_.end(),
                                        [shown](const std::unique_ptr<Message>& message) { return message.get() == shown; });
        if (owned == all_.end()) continue;
        // The text object was built for this frame's rectangle and font, so the frame that
        // restores the message must build its own.
        shown->laidOut = false;
        shown->textObject = nullptr;
        Pool().push_back(std::move(*owned));
        // The moved-from owner is now null and is taken out at once. The next round searches all_
        // afresh, so the invalid iterator does no harm.
        all_.erase(owned);
    }
    // Drops the timers and whatever was not on display.
    ClearAll();
}

// A message that never fades keeps doing so after a restore.
void MessageFrame::RestoreMessages() {
    for (std::unique_ptr<Message>& message : Pool()) {
        Message* const restored = message.get();
        all_.push_back(std::move(message));
        // The pool was filled in display order, so appending keeps the newest first. Restored
        // messages go behind those already shown, and their lineEnd marks keep shared lines
        // together.
        display_.push_back(restored);
        if (restored->duration > 0.0f) pending_.push_back(Timer{restored, restored->duration});
    }
    // The pool now holds only null owners. They must go, or the pool's size would be wrong and the
    // next restore would meet them.
    Pool().clear();
}

// Only marks the messages. The next Arrange builds their text again.
void MessageFrame::ForgetLaidOut() {
    for (Message* const message : display_) message->laidOut = false;
}

void MessageFrame::SetLineSpacing(const float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    ForgetLaidOut();
}

void MessageFrame::SetTextFlags(const std::uint32_t bits) {
    textFlags_.Set(bits);
    // These bits go into the text objects when they are built, so the next Arrange must rebuild
    // them.
    relayout_ = true;
}

void MessageFrame::ClearTextFlags(const std::uint32_t bits) {
    textFlags_.Clear(bits);
    relayout_ = true;
}

std::vector<std::string> MessageFrame::DisplayedTexts() const {
    std::vector<std::string> texts;
    for (const Message* const message : display_) texts.push_back(message->text);
    return texts;
}

std::vector<std::uint32_t> MessageFrame::DisplayedAlphas() const {
    std::vector<std::uint32_t> alphas;
    // Alpha is the top byte: 0xF5FFFFFF gives 245.
    for (const Message* const message : display_) alphas.push_back(message->color >> 24);
    return alphas;
}

// An index past the end returns false and leaves out untouched. A message not placed so far
// reports (0, 0).
bool MessageFrame::DisplayedPosition(const std::size_t index, float out[2]) const {
    if (index >= display_.size()) return false;
    out[0] = display_[index]->position[0];
    out[1] = display_[index]->position[1];
    return true;
}

// Builds the message's text object anew. False, for want of a rectangle or a text block, leaves
// the message unmarked, so the next Arrange tries again.
bool MessageFrame::LayOutMessage(Message& message) {
    message.textObject = nullptr;
    UIRect rect;
    if (!GetRect(rect)) return false;
    // The frame's own alignment and shadow bits are stripped, so that they do not reach the text
    // engine with another meaning. Messages are always set left and bottom.
    std::uint32_t engine = (textFlags_.bits & ~kNotMessageEngineBits) | kFontAlignLeft | kFontAlignBottom;
    if (HasArrangementFlags(kMessagesOneLine)) engine |= kFontSingleLine;
    const float position[3] = {0.0f, 0.0f, 0.0f};
    FontStringSetup setup;
    setup.color = &message.color;
    setup.position = position;
    setup.lineHeight = GetFontHeight();
    setup.boxWidth = rect.Width();
    setup.boxHeight = rect.Height();
    setup.style = engine;
    FrameFont* const font = message.font != nullptr ? message.font.Get() : GetFont();
    message.textObject = FontStringRef::Adopt(CreateFontString(font, message.text.c_str(), setup));
    if (HasTextFlags(kMessageShadow)) message.textObject->SetShadow(kShadowOffset, kShadowColor);
    return message.textObject->GetTextBlock() != nullptr;
}

void MessageFrame::AdvanceTimers(const float elapsedSeconds) {
    // A timer started in this update runs from the next one.
    std::vector<Timer> started = std::move(pending_);
    pending_.clear();
    for (auto timer = running_.begin(); timer != running_.end();) {
        // With a duration of 0.5 and steps of 1.0, the first update only starts the timer. The
        // second takes it to -0.5, and the first fade step follows in that same update.
        timer->remaining -= elapsedSeconds;
        if (timer->remaining > 0.0f) {
            ++timer;
            continue;
        }
        fading_.push_back(timer->message);
        timer = running_.erase(timer);
    }
    // Added after the loop, so new timers are not charged for time before they started.
    running_.insert(running_.end(), started.begin(), started.end());
}

// Works by update and not by elapsed time. A full alpha of 255 goes 245, 235 and so on down to 5
// after 25 steps, and the 26th takes the message off the display.
void MessageFrame::Fade() {
    for (auto at = fading_.begin(); at != fading_.end();) {
        Message* const message = *at;
        const std::uint32_t alpha = message->color >> 24;
        // Checked before subtracting, as the unsigned alpha would wrap below zero.
        if (alpha < kMessageFadeStep) {
            EraseValue(display_, message);
            at = fading_.erase(at);
            continue;
        }
        message->color = (message->color & 0x00FFFFFFu) | ((alpha - kMessageFadeStep) << 24);
        // The built text has its own colour, so it is told of the change without a new layout.
        if (message->textObject != nullptr) message->textObject->SetColor(&message->color);
        ++at;
    }
}

void MessageFrame::Arrange() {
    UIRect rect;
    if (!GetRect(rect)) return;
    const bool fromTop = HasArrangementFlags(kMessagesFromTop);
    float x = rect.left;
    float y = fromTop ? rect.top : rect.bottom;
    float lineHeight = 0.0f;
    for (Message* const message : display_) {
        if (!message->laidOut || relayout_) message->laidOut = LayOutMessage(*message);
        const float height = message->textObject != nullptr ? message->textObject->GetHeight() : 0.0f;
        // The tallest message so far sets how far the next line moves on.
        lineHeight = std::max(lineHeight, height);
        // Lines that no longer fit above the bottom stay where they were.
        if (fromTop && y - height <= rect.bottom) break;
        message->position[0] = x;
        // A position is the text's lower left corner, so from the top the height comes off first.
        message->position[1] = fromTop ? y - height : y;
        if (message->textObject != nullptr) {
            const float position[3] = {message->position[0], message->position[1], 0.0f};
            message->textObject->SetPosition(position);
        }
        if (message->lineEnd) {
            x = rect.left;
            y += (fromTop ? -1.0f : 1.0f) * (lineHeight + lineSpacing_);
            lineHeight = 0.0f;
        } else {
            float width = 0.0f;
            FrameFont* const font = message->font != nullptr ? message->font.Get() : GetFont();
            // The width is needed only when another message follows on the same line.
            LayoutTextWithFont(font, message->text.c_str(), static_cast<int>(message->text.size()), height, &width,
                               0.0f, 0);
            x += width;
        }
    }
}

bool MessageFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // When the base refuses the update, timers and fades stand still too.
    if (!LayoutFrame::PreDraw(elapsedSeconds, depth, clip)) return false;
    AdvanceTimers(elapsedSeconds);
    Fade();
    Arrange();
    // Cleared only once Arrange has read it for the messages.
    relayout_ = false;
    return true;
}

void MessageFrame::Draw() {
    for (Message* const message : display_) {
        if (message->textObject != nullptr) message->textObject->Draw();
    }
}

void MessageFrame::OnRectChanging(const UIRect& newRect) {
    LayoutFrame::OnRectChanging(newRect);
    // The text is built to the rectangle's width and height, so a new rectangle makes it stale.
    ForgetLaidOut();
}

}  // namespace tessera
