#include "mail/ilanManager.h"

#include <algorithm>
#include <string>

#include "base/stored_keys.h"
#include "kit/text_binder.h"
#include "mail/Tekil_ilan.h"
#include "mail/jobboard_view.h"
#include "platform/engine.h"

IE_STATE_DEFINE(ilanManager, IE_ILANMANAGER_FIELDS);

std::string ilanManager::CountText(int open) {
    return JobBoardString(JobBoardText::CountPrefix) + std::to_string(open);
}

void ilanManager::Start() {
    if (!yapilanbasvurutext) {
        ie::Node* label = ie::Engine::Current().FindAny("BasvuruText");
        yapilanbasvurutext = label ? label->As<ie::Label>() : nullptr;
    }
    // A change of language writes the count again.
    kit::Binder(*node()).Watch([this] { shownCount_ = -1; });
    // The first ten once per run. The office is built anew on every visit, so a board that
    // comes up empty on a later visit gets its ten again rather than staying blank.
    if (!ilkilanlar || AdvertCount() == 0) {
        for (int i = 0; i < kFirstAdverts; ++i) CreateAdvert();
        ilkilanlar = true;
    }
    Relayout();
}

void ilanManager::Update(float) {
    int open = keys::YapilanAnlikBasvuru.Get();
    if (open < 0) {
        keys::YapilanAnlikBasvuru.Set(0);
        open = 0;
    }
    if (yapilanbasvurutext && open != shownCount_) {
        yapilanbasvurutext->text = CountText(open);
        shownCount_ = open;
    }
}

void ilanManager::CreateAdvert() {
    ie::Engine::Current().Spawn(_ilanObject, node());
    Relayout();
}

int ilanManager::AdvertCount() const {
    int n = 0;
    for (auto& c : node()->children())
        if (!c->destroyed()) ++n;
    return n;
}

void ilanManager::Relayout() {
    int i = 0;
    for (auto& c : node()->children()) {
        if (c->destroyed()) continue;
        c->pos = {0, static_cast<float>(i) * kRowHeight};
        ++i;
    }
    node()->size.y = static_cast<float>(i) * kRowHeight;
    if (_rect) {
        if (auto* list = _rect->As<ie::ScrollList>()) list->scroll = std::min(list->scroll, list->MaxScroll());
    }
}
