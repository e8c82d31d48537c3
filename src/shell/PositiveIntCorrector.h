#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"

// Keeps only decimal digits (of any script) in the text input field on its own object.
class PositiveIntCorrector : public platform::Component {
public:
    platform::Ref<platform::InputField> inputField;

    void Start() override;
    void OnDestroy() override;
    void ValidateInput(const std::string& input);

    // Code points of the Unicode decimal-digit category (Nd).
    static bool IsDecimalDigit(char32_t cp);
    // The decimal digits of a UTF-8 text, in their order; malformed bytes are dropped.
    static std::string DigitsOnly(const std::string& utf8);

private:
    int listener_ = 0;
};
