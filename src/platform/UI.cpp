/*
 * Implements the behaviour of the UI controls: whether an element accepts input, button clicks,
 * slider values and text editing. PointerClick finds a button and goes through Button::Click,
 * which asks IsInteractableInHierarchy before firing. Text is stored as UTF-8 bytes while carets
 * and limits count characters, so edits convert through ByteOffset and CharCount.
 */
#include "platform/UI.h"

#include <cmath>

#include "platform/GameObject.h"

namespace platform {

bool IsInteractableInHierarchy(const Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    // Starts at the element's own object, so a group there counts too. A disabled group blocks
    // nothing.
    for (Transform* t = &c.gameObject()->transform(); t; t = t->parent()) {
        if (auto* g = t->gameObject()->GetComponent<CanvasGroup>())
            if (g->enabled() && (!g->interactable || !g->blocksRaycasts)) return false;
    }
    return true;
}

bool Button::Click() {
    if (!interactable || !IsInteractableInHierarchy(*this)) return false;
    onClick.Invoke();
    return true;
}

float Slider::Constrain(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp unchanged, since its comparisons are all false.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}
void Slider::SetValue(float v) {
    float nv = Constrain(v);
    if (nv == value_) return;
    value_ = nv;
    onValueChanged.Invoke(value_);
}
void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }
// Also works with reversed bounds: min 10, max 0 and value 4 give -6 / -10 = 0.6.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return (value_ - minValue) / (maxValue - minValue);
}

namespace {
// Byte offset of character index i in a UTF-8 string.
size_t ByteOffset(const std::string& s, int index) {
    size_t b = 0;
    int n = 0;
    while (b < s.size() && n < index) {
        unsigned char c = static_cast<unsigned char>(s[b]);
        // The lead byte tells the sequence length. Unexpected bytes count as 1, so the loop keeps
        // moving forward.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        b += len;
        ++n;
    }
    // A sequence cut off at the end of the string could step past it.
    return std::min(b, s.size());
}
// Counts the bytes that are not continuation bytes (10xxxxxx), so a two-byte letter counts once.
int CharCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

int InputField::Length() const { return CharCount(text_); }

void InputField::SetText(const std::string& t) {
    std::string nt = t;
    if (characterLimit > 0 && CharCount(nt) > characterLimit) nt = nt.substr(0, ByteOffset(nt, characterLimit));
    // Compared after the cut, so text that differs only beyond the limit fires no event.
    bool changed = nt != text_;
    text_ = nt;
    caret_ = Length();
    if (changed) onValueChanged.Invoke(text_);
}
void InputField::SetTextWithoutNotify(const std::string& t) {
    text_ = t;
    caret_ = Length();
}
void InputField::SetCaretPosition(int p) { caret_ = std::clamp(p, 0, Length()); }

void InputField::TypeText(const std::string& utf8) {
    if (!interactable) return;
    std::string add = utf8;
    if (characterLimit > 0) {
        int room = characterLimit - Length();
        if (room <= 0) return;
        // Keeps the part that fits: limit 5 with 3 characters present takes the first 2 of 4
        // typed.
        if (CharCount(add) > room) add = add.substr(0, ByteOffset(add, room));
    }
    size_t at = ByteOffset(text_, caret_);
    text_.insert(at, add);
    caret_ += CharCount(add);
    onValueChanged.Invoke(text_);
}
void InputField::Backspace() {
    if (!interactable || caret_ == 0) return;
    // Spans the whole character before the caret, which may be several bytes.
    size_t from = ByteOffset(text_, caret_ - 1), to = ByteOffset(text_, caret_);
    text_.erase(from, to - from);
    --caret_;
    onValueChanged.Invoke(text_);
}
void InputField::EndEdit() {
    focused = false;
    onEndEdit.Invoke(text_);
}

bool PointerClick(GameObject* target) {
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) {
        // The nearest button decides: if it refuses the click, parents are not tried.
        if (auto* b = t->gameObject()->GetComponent<Button>()) return b->Click();
    }
    return false;
}

}  // namespace platform
