/*
 * Filters an input field down to decimal digits whenever its text changes. Start finds the field,
 * subscribes ValidateInput and runs it once on the initial text. ValidateInput gets the filtered
 * text from DigitsOnly, which decodes the UTF-8 one character at a time and tests each against the
 * sorted digit table. The field is written only when the filter removed something.
 */
#include "shell/PositiveIntCorrector.h"

#include <algorithm>
#include <iterator>

#include "platform/GameObject.h"

using namespace platform;

namespace {

// Runs of the decimal-digit category, Unicode 15.
constexpr char32_t kDigitRuns[][2] = {
    {0x30, 0x39},       {0x660, 0x669},     {0x6F0, 0x6F9},     {0x7C0, 0x7C9},     {0x966, 0x96F},
    {0x9E6, 0x9EF},     {0xA66, 0xA6F},     {0xAE6, 0xAEF},     {0xB66, 0xB6F},     {0xBE6, 0xBEF},
    {0xC66, 0xC6F},     {0xCE6, 0xCEF},     {0xD66, 0xD6F},     {0xDE6, 0xDEF},     {0xE50, 0xE59},
    {0xED0, 0xED9},     {0xF20, 0xF29},     {0x1040, 0x1049},   {0x1090, 0x1099},   {0x17E0, 0x17E9},
    {0x1810, 0x1819},   {0x1946, 0x194F},   {0x19D0, 0x19D9},   {0x1A80, 0x1A89},   {0x1A90, 0x1A99},
    {0x1B50, 0x1B59},   {0x1BB0, 0x1BB9},   {0x1C40, 0x1C49},   {0x1C50, 0x1C59},   {0xA620, 0xA629},
    {0xA8D0, 0xA8D9},   {0xA900, 0xA909},   {0xA9D0, 0xA9D9},   {0xA9F0, 0xA9F9},   {0xAA50, 0xAA59},
    {0xABF0, 0xABF9},   {0xFF10, 0xFF19},   {0x104A0, 0x104A9}, {0x10D30, 0x10D39}, {0x11066, 0x1106F},
    {0x110F0, 0x110F9}, {0x11136, 0x1113F}, {0x111D0, 0x111D9}, {0x112F0, 0x112F9}, {0x11450, 0x11459},
    {0x114D0, 0x114D9}, {0x11650, 0x11659}, {0x116C0, 0x116C9}, {0x11730, 0x11739}, {0x118E0, 0x118E9},
    {0x11950, 0x11959}, {0x11C50, 0x11C59}, {0x11D50, 0x11D59}, {0x11DA0, 0x11DA9}, {0x11F50, 0x11F59},
    {0x16A60, 0x16A69}, {0x16AC0, 0x16AC9}, {0x16B50, 0x16B59}, {0x1D7CE, 0x1D7FF}, {0x1E140, 0x1E149},
    {0x1E2F0, 0x1E2F9}, {0x1E4F0, 0x1E4F9}, {0x1E950, 0x1E959}, {0x1FBF0, 0x1FBF9},
};

// Decodes one UTF-8 sequence at i; returns its length, or 0 for a malformed one.
int Decode(const std::string& s, size_t i, char32_t& cp) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and the
    // shifts and comparisons below would fail.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The high bits of the first byte give the sequence length. A stray continuation byte (0x80 to
    // 0xBF) matches none of the patterns and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    // The length bits are masked off, then each following byte adds six bits. For D9 A3 this
    // starts with 0x19, and (0x19 << 6) | 0x23 gives 0x663, a digit in the 0x660 run.
    cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values past the Unicode range. C0 B0 would otherwise
    // decode to 0x30 and pass as the digit 0, but two bytes must encode at least 0x80.
    if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

int CharacterCount(const std::string& utf8) {
    // Counts the bytes that are not continuation bytes, which is one per character in well-formed
    // text.
    return static_cast<int>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

bool PositiveIntCorrector::IsDecimalDigit(char32_t cp) {
    // Finds the first run starting after cp, so the run before it is the only candidate. The table
    // must stay sorted and free of overlaps. For 0x663 the search stops at 0x6F0 and steps back to
    // 0x660-0x669, which contains it.
    auto it = std::upper_bound(std::begin(kDigitRuns), std::end(kDigitRuns), cp,
                               [](char32_t v, const char32_t(&run)[2]) { return v < run[0]; });
    if (it == std::begin(kDigitRuns)) return false;
    --it;
    return cp <= (*it)[1];
}

std::string PositiveIntCorrector::DigitsOnly(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const int len = Decode(utf8, i, cp);
        if (len == 0) {
            // Skipping a single byte lets decoding pick up again at the next valid character.
            ++i;
            continue;
        }
        // The original bytes are copied, so a digit keeps its own script and is not turned into
        // ASCII.
        if (IsDecimalDigit(cp)) out.append(utf8, i, len);
        i += len;
    }
    return out;
}

void PositiveIntCorrector::Start() {
    inputField = gameObject()->GetComponent<InputField>();
    if (!inputField) return;
    Ref<PositiveIntCorrector> self(this);
    listener_ = inputField->onValueChanged.Add([self](const std::string& text) {
        // The Ref is tested because the field may outlive this component.
        if (self) self->ValidateInput(text);
    });
    // Text already in the field before the listener was added would otherwise stay unfiltered.
    ValidateInput(inputField->text());
}

void PositiveIntCorrector::OnDestroy() {
    if (inputField && listener_) inputField->onValueChanged.Remove(listener_);
}

void PositiveIntCorrector::ValidateInput(const std::string& input) {
    if (!inputField) return;
    const std::string filtered = DigitsOnly(input);
    // Besides saving a write, this ends the recursion if SetText raises the change event again.
    if (filtered == inputField->text()) return;
    const int caret = inputField->caretPosition();
    inputField->SetText(filtered);
    // The caret is clamped to the shortened text: "12a" with the caret at 3 becomes "12" with the
    // caret at 2.
    inputField->SetCaretPosition(std::min(caret, CharacterCount(filtered)));
}
