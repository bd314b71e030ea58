/*
 * Leads the player through pages 0 to 4, of which ShowPage makes one active. The Choose methods
 * store a pick with its price, Update enables the buttons from those fields, and the Set_ handlers
 * test their page and conditions again before moving on. Set_dikkat fixes the cost in Maliyet.
 * Set_finalize takes the money, copies the choices to the stored keys and to G, starts the
 * activity and loads the next scene.
 */
#include "studio/CreateApplication.h"

#include "base/GameManagerState.h"
#include "base/activity.h"
#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "platform/engine.h"

IE_STATE_DEFINE(CreateApplication, IE_CREATEAPPLICATION_FIELDS);

using G = GameManagerState;

namespace {

bool Enough(int cost) { return wallet::CanAffordMoney(static_cast<double>(cost)); }

void SetInteractable(ie::Button* b, bool on) {
    if (b) b->interactable = on;
}

// A name of spaces only is no name.
bool HasVisibleText(const std::string& s) { return s.find_first_not_of(" \t") != std::string::npos; }

} // namespace

CreateApplication* CreateApplication::Find() {
    ie::Engine* e = ie::Engine::CurrentOrNull();
    ie::Node* n = e ? e->FindAny(kNodeName) : nullptr;
    return n ? n->GetBehaviour<CreateApplication>() : nullptr;
}

void CreateApplication::Start() {
    apptype = "Game";
    ShowPage(0);
}

int CreateApplication::TotalCost() const { return WrapAdd(PlatformMaliyet, CategoryMaliyet); }

bool CreateApplication::NameReady() const { return namefield && HasVisibleText(namefield->text) && !appicon.empty(); }

void CreateApplication::Update(float) {
    // Before a category is chosen its price is 0, so the first page tests the platform's price
    // alone; after a step back both prices count.
    const bool affordable = Enough(TotalCost());
    SetInteractable(setPlatform, !appplatform.empty() && affordable);
    SetInteractable(setCategory, !appcategory.empty() && affordable);
    SetInteractable(setType_name, NameReady());
    SetInteractable(setDikkat, !appDikkat.empty());
    // Maliyet keeps the cost fixed by Set_dikkat, so a later change of price makes the two differ
    // and holds the button off until the focus page is passed again.
    SetInteractable(setfinalize, affordable && Maliyet == TotalCost() && !activity::Running());
}

void CreateApplication::OnDisable() {
    // Hidden itself (not with its parent or its scene): start over next time.
    if (node() && !node()->activeSelf()) Clear();
}

// Leaves apptype and Maliyet alone: the type is the same for the next game, and Set_dikkat writes
// the cost again on the way to the summary.
void CreateApplication::Clear() {
    appname.clear();
    appcategory.clear();
    appplatform.clear();
    appDikkat.clear();
    appicon.clear();
    PlatformMaliyet = CategoryMaliyet = 0;
    if (namefield) namefield->SetText("");
    ShowPage(0);
}

void CreateApplication::ShowPage(int page) {
    page_ = page;
    for (int i = 0; i < kPages; ++i)
        if (pages[static_cast<size_t>(i)]) pages[static_cast<size_t>(i)]->SetActive(i == page);
    if (onPageShown) onPageShown(page);
}

void CreateApplication::Set_platform() {
    // The button's flag is refreshed once a frame and knows nothing of the page, so the handler
    // tests both itself.
    if (page_ != 0 || appplatform.empty() || !Enough(TotalCost())) return;
    SoundManager::Click();
    ShowPage(1);
}

void CreateApplication::Set_category() {
    if (page_ != 1 || appcategory.empty() || !Enough(TotalCost())) return;
    SoundManager::Click();
    ShowPage(2);
}

void CreateApplication::Set_name_type() {
    if (page_ != 2 || !NameReady()) return;
    SoundManager::Click();
    // Copied as typed, with outer spaces kept. Later edits in the field reach the summary when
    // this page is passed again.
    appname = namefield->text;
    ShowPage(3);
}

void CreateApplication::Set_dikkat() {
    if (page_ != 3 || appDikkat.empty()) return;
    SoundManager::Click();
    Maliyet = TotalCost();
    ShowPage(4);
}

void CreateApplication::Previous() {
    if (page_ == 0) return;
    SoundManager::Click();
    ShowPage(page_ - 1);
}

void CreateApplication::Set_finalize() {
    // Check everything first: a refused build changes nothing.
    if (page_ != 4 || activity::Running() || Maliyet != TotalCost() || appname.empty()) return;
    // The last step that can refuse, so it stands before the first write.
    if (!wallet::SpendMoney(static_cast<double>(Maliyet))) return;
    keys::SonOyunMaliyeti.Set(Maliyet);
    keys::SonBaslik.Set(appname);
    keys::SonOyunName.Set(appname);
    keys::SonOyunType.Set(apptype);
    keys::SonOyunCategory.Set(appcategory);
    keys::SonOyunPlatform.Set(appplatform);
    keys::SonOyunDikkat.Set(appDikkat);
    keys::SonOyunicon.Set(appicon);
    G::appname = appname;
    G::apptype = apptype;
    G::appcategory = appcategory;
    G::appplatform = appplatform;
    G::appDikkat = appDikkat;
    G::appicon = appicon;
    BackgroundAktif::Aktif = false;
    activity::StartApp();
    SoundManager::Click();
    ie::Engine::Current().LoadScene("Sahne");
}

// A new choice replaces the old price: with a category at 500, going from a platform at 1000 to
// one at 3000 moves the total from 1500 to 3500.
void CreateApplication::ChoosePlatform(const std::string& name, int price) {
    appplatform = name;
    PlatformMaliyet = price;
}

void CreateApplication::ChooseCategory(const std::string& name, int price) {
    appcategory = name;
    CategoryMaliyet = price;
}

void CreateApplication::ChooseIcon(const std::string& path) { appicon = path; }

void CreateApplication::ChooseFocus(const std::string& name) { appDikkat = name; }
