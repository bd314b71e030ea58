// The settings screens, drawn with the UI kit.
#include "ui/settings_view.h"

#include <array>

#include "base/Lang.h"
#include "base/local_texts.h"
#include "base/stored_keys.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "ui/ChangeBackgroundMusicUi.h"
#include "ui/Feedbackmanager.h"
#include "ui/MenuSettings.h"
#include "ui/MuzikKutusuScript.h"
#include "ui/NameSettingS.h"
#include "ui/inputfalse.h"

namespace {

// Each row is picked by the number of its SettingsText value and each column by the language
// number, so the order of both matters. The names in front of the rows are ignored by the
// compiler: a new text goes at the same place here as in the enum.
constexpr TextRow kTexts[] = {
    /* Title */ {"Settings", "Настройки", "Ayarlar", "Ajustes"},
    /* Videos */ {"Reward Videos", "Видео с наградой", "Ödüllü Videolar", "Vídeos con premio"},
    /* OtherGame */ {"Play Quorvel", "Играть в Quorvel", "Quorvel'i Oyna", "Jugar a Quorvel"},
    /* NameTitle */ {"What's your name?", "Как вас зовут?", "Adın ne?", "¿Cómo te llamas?"},
    /* NamePlaceholder */ {"Your name", "Ваше имя", "Adın", "Tu nombre"},
    /* NameHint */ {"At least 3 characters", "Не менее 3 символов", "En az 3 karakter", "Al menos 3 caracteres"},
    /* NameStart */ {"Let's go!", "Поехали!", "Başlayalım!", "¡Vamos!"},
    /* RadioTitle */ {"Office Radio", "Офисное радио", "Ofis Radyosu", "Radio de la oficina"},
    /* NowPlaying */ {"Now playing", "Сейчас играет", "Şimdi çalıyor", "Suena ahora"},
    /* NextSong */ {"Next Song", "Следующая песня", "Sonraki Şarkı", "Siguiente canción"},
    /* MusicIsOff */
    {"Music is switched off in the settings.", "Музыка выключена в настройках.", "Müzik ayarlardan kapalı.",
     "La música está desactivada en los ajustes."},
    /* Themes */ {"Themes", "Темы", "Temalar", "Temas"},
    /* RestorePoints */ {"Restore points", "Восстановить", "Geri yükle", "Restaurar"},
};
// This catches a missing or extra row at build time, but not two swapped rows, which would put the
// wrong words on a control.
static_assert(std::size(kTexts) == static_cast<size_t>(SettingsText::Count), "one row per settings text");

// The panels take the taps that land around their card, so nothing behind them reacts.
ie::Node* TapShield(ie::Node& parent, const std::string& name) {
    // The layer spans the canvas and its image has zero alpha: nothing is seen, yet raycastTarget
    // makes it take the tap. Cards are added as its children, so hiding the layer removes card and
    // shield together.
    ie::Node* layer = ui::Group(parent, name, 0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    auto* img = layer->SetWidget<ie::Image>(ie::Color{0, 0, 0, 0});
    img->raycastTarget = true;
    return layer;
}

// The label is created empty and gets its words from the bound function, which looks the id up
// when it runs. The id is captured by value because that function outlives this call.
ie::Label* LangLabel(ie::Node& parent, const std::string& name, LangId id, float x, float y, float w, float h,
                     float size, ie::Color c = ui::color::Text, ie::Align align = ie::Align::Centre) {
    ie::Label* l = ui::Text(parent, name, "", x, y, w, h, size, c, align);
    kit::BindText(l, [id] { return Lang::Get()[id]; });
    return l;
}

ie::Label* OwnLabel(ie::Node& parent, const std::string& name, SettingsText id, float x, float y, float w, float h,
                    float size, ie::Color c = ui::color::Text, ie::Align align = ie::Align::Centre) {
    ie::Label* l = ui::Text(parent, name, "", x, y, w, h, size, c, align);
    kit::BindText(l, [id] { return SettingsString(id); });
    return l;
}

// A button with an icon on the left and a label ("Text") filling the rest.
ie::Button* IconTextButton(ie::Node& parent, const std::string& name, const std::string& sprite, const ui::Rect& r,
                           std::function<void()> onClick, ie::Color c) {
    // The button's label is left empty, so the caller has to bind a text to ui::ButtonLabel
    // afterwards.
    const float w = r.w, h = r.h;
    ie::Button* b = ui::TextButton(parent, name, "", r, std::move(onClick), c);
    // Sizes follow the button's height: at 96 px the disc is about 63 px and the icon about 47 px,
    // with some 16 px above and below the disc.
    const float badge = h * 0.66f, icon = badge * 0.74f;
    // A light disc behind the icon keeps it readable on any button colour.
    ie::Node* disc = ui::Panel(*b->node, "Badge", 14, (h - badge) / 2, badge, badge, ie::Color{255, 255, 255, 235},
                               badge / 2);
    disc->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*disc, "Icon", sprite, (badge - icon) / 2, (badge - icon) / 2, icon, icon);
    ie::Label* l = ui::ButtonLabel(*b->node);
    // Moves the label clear of the disc: it starts 8 px after it and ends at 14 + badge + 8 + w -
    // badge - 36 = w - 14, so the right margin equals the disc's left one at any height.
    l->node->SetRect(14 + badge + 8, 4, w - badge - 36, h - 8);
    return b;
}

ie::Dropdown* LanguageDropdown(ie::Node& parent, const std::string& name, float x, float y, float w, float h) {
    ie::Node* n = ui::Group(parent, name, x, y, w, h);
    auto* d = n->SetWidget<ie::Dropdown>();
    d->color = ui::color::Panel;
    d->cornerRadius = 10;
    d->outline = ui::color::Outline;
    d->outlineWidth = 2;
    // Options are added in language-index order, so an option's position is the index that
    // SetValue receives below.
    for (int i = 0; i < MenuSettings::kLanguageCount; ++i) d->options.emplace_back(MenuSettings::LanguageOptionName(i));
    // Shows the stored language without notifying, since filling the control is not a choice made
    // by the player.
    d->SetValue(MenuSettings::StoredLanguageIndex(), /*notify=*/false);
    return d;
}

// One switch row of the settings: icon, label, switch on the right.
ie::Toggle* SwitchRow(ie::Node& card, const std::string& name, const std::string& sprite, const ui::Rect& r,
                      const std::function<std::string()>& text) {
    // The inner positions are fixed and do not follow r: the switch ends at 474 + 106 = 580 px and
    // needs 16 + 48 + 16 = 80 px of height, so r has to be at least that large. The toggle comes
    // back without a handler or a value set.
    ie::Node* row = ui::Panel(card, name, r, ui::color::PanelAlt, 14);
    ui::Icon(*row, "Icon", sprite, ui::LeadingIcon(*row, 16, 56));
    ie::Label* l = ui::Text(*row, "Label", "", 88, 4, 360, 72, ui::text::Body, ui::color::Text, ie::Align::Left);
    kit::BindText(l, text);
    ie::Node* sw = ui::Group(*row, "Switch", 474, 16, 106, 48);
    auto* t = sw->SetWidget<ie::Toggle>();
    t->color = ie::Color{196, 202, 214, 255};
    return t;
}

} // namespace

// The language number is read on each call, so a bound label that asks again after a language
// change gets the new column. Count itself has no row and is not a valid id.
const std::string& SettingsString(SettingsText id) {
    return LocalText<kTexts>(static_cast<size_t>(id), Lang::Get().number());
}

// The layer comes back hidden. The button handlers hold a plain pointer to the MenuSettings on it,
// which works because the buttons are the layer's own descendants.
ie::Node* BuildSettingsMenu(ie::Node& parent) {
    ie::Node* layer = TapShield(parent, "Menu");
    auto* menu = layer->AddBehaviour<MenuSettings>();
    // H is fixed, not measured from the rows below: adding or enlarging a row means checking H as
    // well, or the last one may run past the card.
    const float W = 640, H = 966;
    ie::Node* card = ui::Panel(*layer, "Card", ui::CentredAcross(*layer, 196, W, H));

    ie::Label* title = ui::PanelHeader(*card, "gear", W, "Close", [menu] { menu->Close(); });
    kit::BindText(title, [] { return SettingsString(SettingsText::Title); });

    ie::Label* name = ui::Text(*card, "PlayerName", "", 30, 106, W - 60, 50, ui::text::Small, ui::color::TextMuted,
                               ie::Align::Left);
    // The name is read from the store whenever the binding runs, so this panel needs no word of a
    // rename.
    kit::BindText(name, [] { return Lang::Get().NameText() + ": " + keys::PlayerName.Get(); });

    // Under the name: the four switches, the language, the two store buttons, the reset.
    ui::Stack rows(ui::Inset(ui::Local(*card), 20, 166), 12);
    // rows hands out rectangles from top to bottom, so the order of these calls is the order on
    // screen. Nothing here sets the switches' state; the four toggles are handed to MenuSettings.
    menu->music = SwitchRow(*card, "MusicRow", "musical-notes", rows.Next(80), [] { return Lang::Get().MusicText(); });
    menu->effects = SwitchRow(*card, "EffectsRow", "speaker-high-volume", rows.Next(80),
                              [] { return Lang::Get().SoundEffectsText(); });
    menu->infos = SwitchRow(*card, "InfoRow", "bell", rows.Next(80), [] { return Lang::Get().ShowinfoBoxText(); });
    menu->videos = SwitchRow(*card, "VideoRow", "film-frames", rows.Next(80),
                             [] { return SettingsString(SettingsText::Videos); });

    rows.Skip(2);
    ie::Node* langRow = ui::Panel(*card, "LanguageRow", rows.Next(84), ui::color::PanelAlt, 14);
    ui::Icon(*langRow, "Icon", "globe-with-meridians", ui::LeadingIcon(*langRow, 16, 56));
    LangLabel(*langRow, "Label", LangId::LanguageText, 88, 4, 220, 76, ui::text::Body, ui::color::Text, ie::Align::Left);
    menu->language = LanguageDropdown(*langRow, "Language", 316, 12, 268, 60);

    rows.Skip(12);
    // One row rectangle is taken and split into two cells 20 px apart; calling rows.Next for each
    // button would stack them instead.
    const ui::Grid stores{rows.Next(96), 2, 20};
    ie::Button* rate = IconTextButton(*card, "RateUs", "glowing-star", stores.Cell(0), [menu] { menu->RateUs(); },
                                      ui::color::Gold);
    ui::ButtonLabel(*rate->node)->color = ui::color::Text; // dark on gold reads better
    kit::BindText(ui::ButtonLabel(*rate->node), [] { return Lang::Get().RateUs(); });
    ie::Button* other = IconTextButton(*card, "OtherGame", "joystick", stores.Cell(1),
                                       [menu] { menu->YeniOyunabak(); }, ui::color::Accent);
    kit::BindText(ui::ButtonLabel(*other->node), [] { return SettingsString(SettingsText::OtherGame); });
    rows.Skip(10);
    const ui::Grid last{rows.Next(84), 2, 20};
    ie::Button* themes = IconTextButton(*card, "ThemesButton", "artist-palette", last.Cell(0), [menu] { menu->Themes(); },
                                        ui::color::Good);
    kit::BindText(ui::ButtonLabel(*themes->node), [] { return SettingsString(SettingsText::Themes); });
    ie::Button* restore = IconTextButton(*card, "RestoreButton", "floppy-disk", last.Cell(1),
                                         [menu] { menu->RestorePoints(); }, ui::color::Accent);
    kit::BindText(ui::ButtonLabel(*restore->node), [] { return SettingsString(SettingsText::RestorePoints); });
    rows.Skip(2);
    ie::Button* reset = IconTextButton(*card, "ResetGame", "counterclockwise-arrows-button", rows.Next(84),
                                       [menu] { menu->ResetGame(); }, ui::color::Bad);
    kit::BindText(ui::ButtonLabel(*reset->node), [] { return Lang::Get().ResetGameText(); });


    layer->SetActive(false);
    return layer;
}

// Builds the name form, up at once while the stored isimyazildimi is 0 and hidden for other
// values. The pointers NameSettingS needs are assigned after it is added, so code that runs as it
// is added cannot rely on them.
ie::Node* BuildNameEntry(ie::Node& parent) {
    const float W = 600, H = 650;
    ie::Node* card = ui::Modal(parent, "SetNameUi", W, H);
    ie::Node* layer = card->parent();
    auto* entry = layer->AddBehaviour<NameSettingS>();

    ui::Icon(*card, "Icon", "waving-hand", ui::CentredAcross(*card, 26, 110, 110));
    OwnLabel(*card, "Title", SettingsText::NameTitle, 30, 146, W - 60, 64, ui::text::Title)->bold = true;

    ie::Node* field = ui::Group(*card, "NameInput", 40, 228, W - 80, 92);
    auto* input = field->SetWidget<ie::InputField>();
    input->color = ui::color::PanelAlt;
    input->cornerRadius = 14;
    input->outline = ui::color::Accent;
    input->outlineWidth = 3;
    input->characterLimit = NameSettingS::kMaxCharacters;
    // The placeholder is not a label: keep it in the language with a watcher of its own.
    kit::Binder(*field).Watch([input] { input->placeholder = SettingsString(SettingsText::NamePlaceholder); });
    entry->input = input;

    OwnLabel(*card, "Hint", SettingsText::NameHint, 40, 326, W - 80, 40, ui::text::Small, ui::color::TextMuted);

    ie::Node* langRow = ui::Group(*card, "LanguageRow", 40, 390, W - 80, 76);
    ui::Icon(*langRow, "Icon", "globe-with-meridians", 0, 8, 60, 60);
    LangLabel(*langRow, "Label", LangId::LanguageText, 72, 0, 180, 76, ui::text::Body, ui::color::Text,
              ie::Align::Left);
    // The width is what remains of the row: 600 - 80 - 256 = 264 px, so the dropdown ends flush
    // with the input field above.
    entry->language = LanguageDropdown(*langRow, "Language", 256, 6, W - 80 - 256, 64);

    ie::Button* confirm = ui::TextButton(*card, "NameConfirm", "", ui::CentredAcross(*card, 520, 340, 96),
                                         [entry] { entry->SetName(); }, ui::color::Good, ui::text::Heading);
    kit::BindText(ui::ButtonLabel(*confirm->node), [] { return SettingsString(SettingsText::NameStart); });
    // The button starts dead, as the field starts empty; NameSettingS gets the pointer needed to
    // enable it.
    confirm->interactable = false;
    entry->confirm = confirm;

    // Once a name exists the entry can be left as it was: a cross at the top right, which
    // Escape taps too. A new player gets none.
    ie::Button* close = ui::IconButton(*card, "NameClose", "cross-mark", "", W - 84, 16, 68, 68,
                                       [entry] { entry->Close(); }, ui::color::Panel);
    close->node->tag = "close";
    close->node->SetActive(false);
    entry->closeButton = close->node;
    // A half-typed name is not kept for the next opening.
    field->AddBehaviour<inputfalse>();

    // The office shows it on the first visit; up already so it never flashes the office first.
    layer->SetActive(keys::isimyazildimi.Get() == 0);
    return layer;
}

// Builds the radio panel, hidden. The song label is handed to ChangeBackgroundMusicUi without a
// bound text, so it stays empty until something writes to it.
ie::Node* BuildMusicPanel(ie::Node& parent) {
    const float W = 560, H = 560;
    ie::Node* card = ui::Modal(parent, "MusicPanel", W, H);
    ie::Node* layer = card->parent();
    auto* changer = layer->AddBehaviour<ChangeBackgroundMusicUi>();
    changer->panel = layer;

    ie::Label* title = ui::PanelHeader(*card, "radio", W, "Close", [layer] {
        SoundManager::Click();
        layer->SetActive(false);
    });
    kit::BindText(title, [] { return SettingsString(SettingsText::RadioTitle); });

    ui::Icon(*card, "Notes", "musical-notes", ui::CentredAcross(*card, 118, 120, 120));
    OwnLabel(*card, "NowPlayingText", SettingsText::NowPlaying, 30, 250, W - 60, 40, ui::text::Small,
             ui::color::TextMuted);
    ie::Label* song = ui::Text(*card, "Song", "", 30, 292, W - 60, 56, ui::text::Heading, ui::color::Text);
    song->bold = true;
    changer->nowPlaying = song;
    // The watcher below hides this warning with a zero-alpha colour and leaves its node active.
    // Turning the node off instead could stop the watcher that has to bring it back.
    ie::Label* off = OwnLabel(*card, "MusicOff", SettingsText::MusicIsOff, 30, 350, W - 60, 44, ui::text::Small,
                              ui::color::Bad);
    // Shown only while music is switched off: the button then only picks the song. The
    // binder runs this each time the panel opens.
    kit::Binder(*off->node).Watch(
        [off] { off->color = SoundManager::MusicOff() ? ui::color::Bad : ie::Color{0, 0, 0, 0}; });

    ie::Button* next = IconTextButton(*card, "NextSong", "next-track-button", ui::CentredAcross(*card, 424, 380, 96),
                                      [changer] { changer->ChangeMusic(); }, ui::color::Accent);
    kit::BindText(ui::ButtonLabel(*next->node), [] { return SettingsString(SettingsText::NextSong); });

    layer->SetActive(false);
    return layer;
}

// Expects a panel that already exists, such as the layer BuildMusicPanel returns, and keeps just
// the pointer, so the panel has to outlive the box.
ie::Node* BuildMusicBox(ie::Node& parent, float x, float y, ie::Node* musicPanel) {
    ie::Node* box = ui::Group(parent, "MuzikKutusu", x, y, 110, 110);
    auto* script = box->AddBehaviour<MuzikKutusuScript>();
    auto* button = box->SetWidget<ie::Button>();
    button->sprite = "radio";
    button->color = ie::Color{255, 255, 255, 255};
    button->onClick = [script] { script->OpenMusicBox(); };
    script->button = button;
    script->musicPanel = musicPanel;
    // The hand is 60 px square over a 110 px box: x 25 puts its centre at 55, the middle, and y
    // -70 makes it end 10 px above the box.
    ie::Node* guide = ui::Group(*box, "Guide", 25, -70, 60, 60);
    guide->SetWidget<ie::Image>("backhand-index-pointing-down");
    script->guide = guide;
    return box;
}

// The cross and the OK button call different Feedbackmanager methods, Close2 and Feedbacknow, so
// leaving and agreeing stay apart.
ie::Node* BuildFeedbackPrompt(ie::Node& parent) {
    ie::Node* layer = TapShield(parent, "FeedbackUi");
    auto* feedback = layer->AddBehaviour<Feedbackmanager>();
    const float W = 580, H = 600;
    ie::Node* card = ui::Panel(*layer, "Card", ui::Centre(ui::Local(*layer), W, H));
    ie::Label* title = ui::PanelHeader(*card, "glowing-star", W, "Close", [feedback] { feedback->Close2(); });
    kit::BindText(title, [] { return Lang::Get().RateUs(); });
    ui::Icon(*card, "Icon", "star-struck", ui::CentredAcross(*card, 124, 140, 140));
    LangLabel(*card, "Text", LangId::OyunuBegendinizmi, 34, 280, W - 68, 150, ui::text::Body);
    ie::Button* ok = ui::TextButton(*card, "OkSure", "", ui::CentredAcross(*card, 468, 340, 96),
                                    [feedback] { feedback->Feedbacknow(); }, ui::color::Good, ui::text::Heading);
    kit::BindText(ui::ButtonLabel(*ok->node), [] { return Lang::Get().OkSure(); });
    layer->SetActive(false);
    return layer;
}

// Adds three hidden layers and drops the returned pointers, the music panel's among them, so a
// caller of BuildMusicBox has to get that layer another way. The name entry is not built here and
// needs its own call.
void BuildSettingsPanels(ie::Node& scene) {
    BuildSettingsMenu(scene);
    BuildMusicPanel(scene);
    BuildFeedbackPrompt(scene);
}
