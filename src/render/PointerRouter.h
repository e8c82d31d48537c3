#pragma once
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
    void Move(const Vec2& p);
    void Down(const Vec2& p);
    void Up(const Vec2& p);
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
    void SetHovered(platform::Button* b);
    void Select(platform::GameObject* hit);
    void Focus(platform::InputField* f);
    void DragTo(const Vec2& p);

    const UiPainter& painter_;
    const AdLayout* ads_ = nullptr;
    bool adPressed_ = false;
    AdLayout::Region pressedAd_;
    platform::Ref<platform::Button> hovered_;
    platform::Ref<platform::Button> pressed_;
    platform::Ref<platform::Slider> dragging_;
    platform::Ref<platform::InputField> focused_;
    bool overUi_ = false;
};

}  // namespace render
