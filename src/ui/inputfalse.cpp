/*
 * Wipes the text on disable; without an InputField nothing happens.
 */
#include "ui/inputfalse.h"

#include "platform/widgets.h"

void inputfalse::OnDisable() {
    if (auto* f = node()->As<ie::InputField>()) f->SetText("");
}
