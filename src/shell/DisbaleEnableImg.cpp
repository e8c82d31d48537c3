/*
 * Switches panel parts on and off when an animation calls in. Closing hides the image, shows an
 * optional follow-up object and, for the two flagged menu panels, brings the garage scroller and
 * top bar back first. References that are not set are skipped.
 */
#include "shell/DisbaleEnableImg.h"

#include "platform/Log.h"
#include "shell/Manu_Handler.h"

using namespace platform;

void DisbaleEnableImg::EnableImage() {
    if (img) img->SetEnabled(true);
    if (ReverseAnim_0 && reverseAnim_Clip_0) ReverseAnim_0->PlayOneShot(reverseAnim_Clip_0);
    if (ReverseAnim_1 && reverseAnim_Clip_1) ReverseAnim_1->PlayOneShot(reverseAnim_Clip_1);
}

void DisbaleEnableImg::DisAbleImg() {
    if (img) img->SetEnabled(false);
    if (ObjectToEnable) ObjectToEnable->SetActive(true);
    // With no object to hide, the return to the menu below is skipped as well, even when a panel
    // flag is set.
    if (!ObjectToDisbale) return;
    if (isExitPanel || isSettingsPanel) {
        Manu_Handler* menu = Manu_Handler::instance;
        if (!menu) {
            Log::Error("DisbaleEnableImg: no main menu to return to, only hiding " + ObjectToDisbale->name);
        } else {
            if (menu->Scroller_Garage_Panel) menu->Scroller_Garage_Panel->SetActive(true);
            if (menu->MainTopBar_Panel) menu->MainTopBar_Panel->SetActive(true);
            // The exit prompt wins when both flags are set.
            const Ref<GameObject>& closing = isExitPanel ? menu->Exit_Panel : menu->Settings_Panel;
            if (closing) closing->SetActive(false);
        }
    }
    ObjectToDisbale->SetActive(false);
}
