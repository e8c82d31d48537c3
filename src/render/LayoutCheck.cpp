/*
 * Walks the elements the painter has laid out and reports interface faults as readable lines.
 * Active, usable buttons are tested against the banner regions and counted when labelled BACK;
 * visible texts are wrapped and measured with the painter's font. Sizes are compared in scaled
 * pixels but reported divided by the scale, in the layout's own units.
 */
#include "render/LayoutCheck.h"

#include <algorithm>
#include <sstream>

namespace render {
using namespace platform;

namespace {
bool Overlap(const Rect& a, const Rect& b) {
    // Touching edges do not count: a button may sit right on the banner's top edge.
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
           b.min.y < a.max.y - 0.5f;
}

std::string Where(const GameObject& obj) {
    return obj.transform().parent() ? obj.transform().parent()->gameObject()->name + "/" + obj.name
                                    : obj.name;
}

// The label of a button: the text of its first text child.
std::string Label(const GameObject& button) {
    for (Transform* child : button.transform().children())
        if (auto* t = child->gameObject()->GetComponent<Text>()) return t->text;
    return {};
}

// Wraps the text to the box width and fills why on the first failure. A line can still be too wide
// after wrapping, so widths are measured again. The slack of two layout units absorbs small
// measuring differences.
bool TextFits(Font& font, const Text& text, const Rect& box, float scale, std::string& why) {
    const float size = text.fontSize * scale;
    const float width = box.size().x, height = box.size().y;
    const std::vector<std::string> lines = font.WrapLines(text.text, size, width, true);
    const float slack = 2 * scale;
    for (const std::string& line : lines)
        if (font.MeasureLine(line, size) > width + slack) {
            std::ostringstream s;
            s << "\"" << line << "\" is " << font.MeasureLine(line, size) / scale << " wide in a box of "
              << width / scale;
            why = s.str();
            return false;
        }
    const float tall = font.LineHeight(size) * static_cast<float>(lines.size());
    // Height matters only once the text wraps; a single line taller than its box is accepted.
    if (lines.size() > 1 && tall > height + slack) {
        std::ostringstream s;
        s << "\"" << text.text << "\" wraps to " << lines.size() << " lines, " << tall / scale
          << " high in a box of " << height / scale;
        why = s.str();
        return false;
    }
    return true;
}
}  // namespace

std::vector<std::string> FindLayoutProblems(const UiPainter& painter, const AdLayout& ads) {
    std::vector<std::string> problems;
    const float scale = painter.scale();
    int backs = 0;
    for (const UiElement& e : painter.elements()) {
        GameObject* obj = e.object.get();
        // Skips elements whose object is gone or inactive, since the player cannot see or press
        // them.
        if (!obj || !obj->activeInHierarchy()) continue;
        if (auto* button = obj->GetComponent<Button>(); button && button->enabled() && button->interactable) {
            if (Label(*obj) == "BACK") ++backs;
            for (const AdLayout::Region& r : ads.regions)
                if (r.action == AdLayout::Action::ClickBanner && Overlap(e.rect, r.rect))
                    problems.push_back("button " + Where(*obj) + " lies under the banner");
        }
        auto* text = obj->GetComponent<Text>();
        // Text with alpha below 0.05 is as good as invisible, so its fit is not checked.
        if (!text || !text->enabled() || text->text.empty() || text->color.a < 0.05f) continue;
        Font* font = painter.font(text->bold);
        std::string why;
        if (font && font->loaded() && !TextFits(*font, *text, e.rect, scale, why))
            problems.push_back("text " + Where(*obj) + ": " + why);
    }
    if (backs > 1) problems.push_back(std::to_string(backs) + " BACK buttons on one screen");
    return problems;
}

}  // namespace render
