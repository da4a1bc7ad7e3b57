#include "platform/ui/Button.h"

namespace platform {

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Raise();
}

}  // namespace platform
