/*
 * Makes one option of a group the choice: Choose clears the siblings, writes the choice into the
 * wizard through Apply, then ticks and highlights its own card. Without a wizard it changes
 * nothing.
 */
#include "studio/wizard_option.h"

#include "kit/SoundManager.h"
#include "kit/ui_kit.h"
#include "platform/asset_names.h"
#include "studio/CreateApplication.h"

void WizardOption::Choose() {
    CreateApplication* wizard = CreateApplication::Find();
    if (!wizard) return;
    // Only direct children of the same parent are cleared, so the cards of one group must share a
    // parent. Children that aren't options are passed over.
    if (ie::Node* parent = node()->parent())
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (auto* other = parent->child(i)->GetBehaviour<WizardOption>(); other && other != this) other->Deselect();
    Apply(*wizard);
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kChoose));
    if (toggle) toggle->SetIsOn(true);
    ShowChosen(true);
}

void WizardOption::Deselect() {
    if (toggle) toggle->SetIsOn(false);
    ShowChosen(false);
}

void WizardOption::ShowChosen(bool on) {
    if (auto* card = node()->As<ie::Image>()) {
        card->color = on ? ie::Color{232, 240, 255, 255} : ui::color::Panel;
        card->outline = on ? ui::color::Accent : ui::color::Outline;
        card->outlineWidth = on ? 5.0f : 2.0f;
    }
}
