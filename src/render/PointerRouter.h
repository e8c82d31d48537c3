#pragma once
#include <map>
#include <string>

#include "platform/UI.h"
#include "render/AdPainter.h"
#include "render/UiPainter.h"

namespace render {

// Turns pointer (mouse or touch) and typing into UI actions on the elements the painter drew: hover
// and press states, clicks through platform::PointerClick (the path tests use), slider drags and
// input-field focus. Positions are window pixels, origin bottom-left.
class PointerRouter {
public:
    explicit PointerRouter(const UiPainter& painter) : painter_(painter) {}

    // The adverts drawn over the UI this frame: they take the pointer first.
    void SetAds(const AdLayout* ads) { ads_ = ads; }
    // The pointer: the mouse, or the first finger down.
    void Move(const Vec2& p);
    void Down(const Vec2& p);
    void Up(const Vec2& p);
    // Every further finger holds the button it lands on by itself (steer with one finger while another
    // holds the gas) and clicks it when lifted over it; it selects, focuses and drags nothing else.
    void FingerDown(long long id, const Vec2& p);
    void FingerMove(long long id, const Vec2& p);
    void FingerUp(long long id, const Vec2& p);
    // Lets go of every held button without clicking (the window lost focus: no release will come).
    void ReleaseAll();
    // Whether a press at p would land on a button (a finger there holds a control, not a pinch).
    bool OverButton(const Vec2& p) const;
    void TypeText(const std::string& utf8);
    void Backspace();
    void MoveCaret(int delta);
    void Submit();  // Return: ends editing
    // True while typing goes to a field (keys then do not drive the car).
    bool editing() const { return focused_.get() != nullptr; }
    // A full-screen advert covers the game: keys must not reach the buttons under it.
    bool adCovers() const { return ads_ && ads_->fullScreen; }
    // Whether the last press landed on the UI rather than the 3D view.
    bool overUi() const { return overUi_; }

private:
    // A button held by one pointer: the primary one or a finger.
    struct Hold {
        platform::Ref<platform::Button> button;
        bool over = false;  // still over the button (or the button captures the pointer)
    };
    void SetHovered(platform::Button* b);
    platform::Button* ButtonAt(const Vec2& p) const;
    void Track(Hold& hold, const Vec2& p);
    // A button is drawn pressed while any pointer holds it over it.
    void Refresh(platform::Button* b);
    void Select(platform::GameObject* hit);
    void Focus(platform::InputField* f);
    void DragTo(const Vec2& p);

    const UiPainter& painter_;
    const AdLayout* ads_ = nullptr;
    bool adPressed_ = false;
    AdLayout::Region pressedAd_;
    platform::Ref<platform::Button> hovered_;
    Hold pressed_;
    std::map<long long, Hold> fingers_;
    platform::Ref<platform::Slider> dragging_;
    platform::Ref<platform::InputField> focused_;
    bool overUi_ = false;
};

}  // namespace render
