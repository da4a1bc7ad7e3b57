/*
 * Makes the UI components known by name to the component registry, once however often it is
 * called.
 */
#include "platform/ui/UiTypes.h"

#include "platform/assets/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

void RegisterUiTypes() {
    // This one name stands for the whole group, so it must stay among those registered below.
    if (ComponentType::Find("RectTransform")) return;  // registered already
    RegisterComponent<RectTransform>("RectTransform");
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<Image>("Image");
    RegisterComponent<Text>("Text");
    RegisterComponent<Button>("Button");
    RegisterComponent<LayoutGroup>("LayoutGroup");
}

}  // namespace platform
