/*
 * Resets the node's ie::Toggle in OnDisable; a node without one is left alone.
 */
#include "ui/ToogleFalse.h"

#include "platform/widgets.h"

void ToogleFalse::OnDisable() {
    if (auto* t = node()->As<ie::Toggle>()) t->SetIsOn(false);
}
