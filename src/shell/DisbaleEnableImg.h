#pragma once
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UI.h"

// Called by a panel's opening and closing animations: the opening plays its two sounds, the closing
// hides the animation object and, for the exit prompt and the settings screen, finishes closing them.
class DisbaleEnableImg : public platform::Component {
public:
    platform::Ref<platform::Image> img;
    bool isExitPanel = false;
    bool isSettingsPanel = false;
    platform::Ref<platform::GameObject> ObjectToEnable;
    platform::Ref<platform::GameObject> ObjectToDisbale;
    platform::AudioClipPtr reverseAnim_Clip_0, reverseAnim_Clip_1;
    platform::Ref<platform::AudioSource> ReverseAnim_0, ReverseAnim_1;

    void EnableImage();
    void DisAbleImg();
};
