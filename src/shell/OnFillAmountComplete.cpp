/*
 * Switches TargetObject off at the fill's start and on at its end.
 */
#include "shell/OnFillAmountComplete.h"

void OnFillAmountComplete::OnFillAmountStart_Function() {
    if (TargetObject) TargetObject->SetActive(false);
}

void OnFillAmountComplete::OnFillAmountComplete_Function() {
    if (TargetObject) TargetObject->SetActive(true);
}
