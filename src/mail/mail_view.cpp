#include "mail/mail_view.h"

#include <functional>
#include <string>

#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "mail/BlackEmailManager.h"
#include "mail/EmailManagerSelf.h"
#include "mail/Emailinbox.h"
#include "mail/SpamMailManager.h"
#include "mail/isBaslikUi.h"
#include "mail/mail_texts.h"
#include "platform/engine.h"

namespace {

using mail::MailText;

// One panel fills the content region; every kind shares the same grid.
constexpr float kW = 680;
constexpr float kH = ui::kContentBottom - ui::kContentTop; // 940
constexpr float kM = 24;                                   // side margin
constexpr float kTextInset = 72;                           // side margin of the mail's text
constexpr float kHeaderH = 100;
constexpr float kSenderX = 124, kSenderY = 168;

struct Theme {
    ie::Color background, outline;
    ie::Color header, headerText, badge, badgeText;
    ie::Color title, body, muted, divider;
    ie::Color banner, bannerText;
    ie::Color strip, chip, chipText;
    ie::Color bodyBox;
    ie::Color pay;
    ie::Color avatarBack;
    ie::Color accept, decline, declineText;
    const char* headerIcon;
    const char* bannerIcon;
};

constexpr Theme kJobTheme{
    ui::color::Panel, ui::color::Outline,
    ui::color::Header, ui::color::TextOnDark, {255, 255, 255, 255}, ui::color::Header,
    ui::color::Text, ui::color::Text, ui::color::TextMuted, ui::color::Outline,
    {0, 0, 0, 0}, ui::color::Accent,
    ui::color::PanelAlt, {226, 236, 252, 255}, ui::color::AccentDark,
    {249, 250, 253, 255},
    ui::color::Money,
    {228, 236, 248, 255},
    ui::color::Good, {253, 236, 236, 255}, ui::color::Bad,
    "inbox-tray", "briefcase",
};

// Spam: loud warning colours, a lottery look.
constexpr Theme kSpamTheme{
    {255, 250, 238, 255}, {246, 200, 120, 255},
    {232, 120, 20, 255}, ui::color::TextOnDark, {255, 244, 214, 255}, {180, 84, 0, 255},
    {196, 40, 40, 255}, ui::color::Text, {150, 110, 60, 255}, {240, 214, 170, 255},
    {255, 230, 186, 255}, {160, 80, 0, 255},
    {255, 241, 214, 255}, {255, 226, 160, 255}, {150, 70, 0, 255},
    {255, 246, 228, 255},
    ui::color::Money,
    {255, 232, 190, 255},
    ui::color::Warn, {236, 232, 226, 255}, {90, 84, 76, 255},
    "warning", "warning",
};

// Hacker: a dark terminal.
constexpr Theme kHackTheme{
    {20, 22, 30, 255}, {60, 200, 120, 255},
    {8, 10, 14, 255}, {90, 240, 140, 255}, {30, 60, 40, 255}, {90, 240, 140, 255},
    {90, 240, 140, 255}, {200, 210, 220, 255}, {120, 136, 150, 255}, {44, 52, 64, 255},
    {70, 18, 24, 255}, {255, 120, 120, 255},
    {32, 36, 48, 255}, {70, 18, 24, 255}, {255, 90, 90, 255},
    {26, 29, 40, 255},
    {90, 240, 140, 255},
    {36, 40, 54, 255},
    {26, 130, 76, 255}, {52, 56, 70, 255}, {200, 206, 216, 255},
    "skull", "skull-and-crossbones",
};

ie::Label* Line(ie::Node& parent, const char* name, const std::string& text, float x, float y, float w, float h,
                float size, ie::Color c, ie::Align align = ie::Align::Left, bool bold = false) {
    ie::Label* l = ui::Text(parent, name, text, x, y, w, h, size, c, align);
    l->bold = bold;
    return l;
}

// A label carrying one of the inbox's own words, kept in the current language by the
// panel's text binder.
ie::Label* Fixed(MailPanel& panel, ie::Label* label, MailText id) {
    if (label) kit::Binder(*panel.node()).Bind(label, [id] { return mail::MailString(id); });
    return label;
}

// The panel itself: a phone screen that takes every tap on it, so none reaches the office.
ie::Node* Screen(ie::Node& root, const char* tag, const Theme& t) {
    root.tag = tag;
    root.SetRect(0, 0, kW, kH);
    auto* img = root.SetWidget<ie::Image>(t.background, ui::kRadius);
    img->outline = t.outline;
    img->outlineWidth = 2;
    img->raycastTarget = true;
    return &root;
}

// Child 0: the sender's address. Its own child holds the backdrop pieces that sit behind
// the later parts (header, banner, picture, strip); they never cover the address itself.
ie::Node* SenderAndBackdrop(ie::Node& root, MailPanel& panel, const Theme& t, MailText banner = MailText::Count) {
    ie::Label* sender = Line(root, "Sender", "", kSenderX, kSenderY, kW - kSenderX - kM, 40, ui::text::Body, t.title,
                             ie::Align::Left, true);
    sender->wrap = false;
    panel.senderLabel = sender;

    ie::Node* d = ui::Group(*sender->node, "Backdrop", -kSenderX, -kSenderY, kW, kH);
    // Header: title, mail count; the close button (child 5) lands on its right end.
    ui::Panel(*d, "Header", 0, 0, kW, kHeaderH, t.header, ui::kRadius)->As<ie::Image>()->outlineWidth = 0;
    ui::Group(*d, "HeaderFoot", 0, kHeaderH - ui::kRadius, kW, ui::kRadius)->SetWidget<ie::Image>(t.header);
    ui::Icon(*d, "HeaderIcon", t.headerIcon, kM, 20, 60, 60);
    Fixed(panel, Line(*d, "InboxTitle", "", 96, 20, 360, 60, ui::text::Heading, t.headerText, ie::Align::Left, true),
          MailText::InboxTitle)
        ->wrap = false;
    ui::Panel(*d, "CountBadge", 466, 28, 116, 44, t.badge, 22)->As<ie::Image>()->outlineWidth = 0;
    ie::Label* count = Line(*d, "Count", "", 466, 28, 116, 44, ui::text::Small, t.badgeText, ie::Align::Centre, true);
    count->wrap = false;
    panel.countLabel = count;

    // Banner row under the header (spam and hacker warnings; the job's offer label sits there).
    if (banner != MailText::Count) {
        ui::Panel(*d, "Banner", kM, 110, kW - 2 * kM, 46, t.banner, 23)->As<ie::Image>()->outlineWidth = 0;
        ui::Icon(*d, "BannerIcon", t.bannerIcon, kM + 10, 113, 40, 40);
        Fixed(panel,
              Line(*d, "BannerText", "", kM + 58, 110, kW - 2 * kM - 70, 46, ui::text::Small, t.bannerText,
                   ie::Align::Left, true),
              banner);
    } else {
        ui::Icon(*d, "BannerIcon", t.bannerIcon, kM, 112, 40, 40);
    }

    // The sender's picture and the line under the address.
    ui::Panel(*d, "AvatarBack", kM, 164, 84, 84, t.avatarBack, 42)->As<ie::Image>()->outlineWidth = 0;
    panel.avatar = ui::Icon(*d, "Avatar", "bust-in-silhouette", kM + 8, 172, 68, 68);
    Fixed(panel, Line(*d, "ToMe", "", kSenderX, 210, kW - kSenderX - kM, 32, ui::text::Small, t.muted), MailText::ToMe);
    ui::Group(*d, "Divider", kM, 262, kW - 2 * kM, 2)->SetWidget<ie::Image>(t.divider);

    // The message body's box; the arrows at the sides rest on its edges, clear of the text.
    ui::Panel(*d, "BodyBox", kM, 374, kW - 2 * kM, 246, t.bodyBox, 16)->As<ie::Image>()->outlineWidth = 0;
    // The strip that carries level and pay (children 6 and 7 draw on it).
    ui::Panel(*d, "Strip", kM, 636, kW - 2 * kM, 112, t.strip, 16)->As<ie::Image>()->outlineWidth = 0;
    return d;
}

void Subject(ie::Node& root, MailPanel& panel, const Theme& t) {
    ie::Label* title = Line(root, "Title", "", kM, 276, kW - 2 * kM, 56, ui::text::Heading, t.title, ie::Align::Left,
                            true);
    title->wrap = false;
    panel.titleLabel = title;
    // The inbox arrows sit over the panel's side edges at mid-height: the text keeps clear of them.
    ie::Label* text = Line(root, "Text", "", kTextInset, 390, kW - 2 * kTextInset, 218, ui::text::Body, t.body);
    text->valign = ie::VAlign::Top;
    panel.textLabel = text;
}

// Children 3, 4 and 5.
void Buttons(ie::Node& root, MailPanel& panel, const Theme& t, MailText acceptText, MailText declineText,
             std::function<void()> onAccept, std::function<void()> onDecline) {
    // Decline on the left, accept on the right, under the hint.
    const ui::Grid answers{{kM, 800, kW - 2 * kM, 88}, 2, kM};
    panel.acceptButton = ui::TextButton(root, "Accept", "", answers.Cell(1), std::move(onAccept), t.accept,
                                        ui::text::Heading);
    panel.declineButton = ui::TextButton(root, "Decline", "", answers.Cell(0), std::move(onDecline), t.decline,
                                         ui::text::Heading);
    Fixed(panel, ui::ButtonLabel(*panel.acceptButton->node), acceptText);
    Fixed(panel, ui::ButtonLabel(*panel.declineButton->node), declineText)->color = t.declineText;
    MailPanel* p = &panel;
    ie::Button* close = ui::IconButton(root, "Close", "cross-mark", "", kW - 84, 14, 72, 72, [p] { p->Close(); },
                                       ie::Color{255, 255, 255, 235});
    close->cornerRadius = 36;
    panel.closeButton = close;
}

// The level chip and the pay (children 6 and 7), with the pay's caption on the backdrop.
void LevelAndPay(ie::Node& root, ie::Node& backdrop, MailPanel& panel, ie::Label*& level, ie::Label*& pay,
                 const Theme& t, const char* chipIcon) {
    ie::Node* chip = ui::Panel(backdrop, "LevelChip", 40, 656, 270, 72, t.chip, 36);
    chip->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*chip, "Icon", chipIcon, ui::LeadingIcon(*chip, 12, 50));
    level = Line(root, "Level", "", 108, 656, 196, 72, ui::text::Body, t.chipText, ie::Align::Left, true);
    level->wrap = false;
    pay = Line(root, "Pay", "", 330, 676, kW - kM - 16 - 330, 60, ui::text::Title, t.pay, ie::Align::Right,
               true);
    pay->wrap = false;
    Fixed(panel,
          Line(backdrop, "PayCaption", "", 330, 644, kW - kM - 16 - 330, 32, ui::text::Small, t.muted,
               ie::Align::Right),
          MailText::Payment);
}

void Hint(ie::Node& root, MailPanel& panel, const Theme& t) {
    panel.hintLabel = Line(root, "Hint", "", kM, 754, kW - 2 * kM, 40, ui::text::Small, t.muted, ie::Align::Centre);
}

} // namespace

void BuildJobMailPanel(ie::Node& root) {
    const Theme& t = kJobTheme;
    Screen(root, Emailinbox::kJobTag, t);
    auto* panel = root.AddBehaviour<EmailManagerSelf>();
    ie::Node* backdrop = SenderAndBackdrop(root, *panel, t);                      // 0
    Subject(root, *panel, t);                                                      // 1, 2
    Buttons(root, *panel, t, MailText::Accept, MailText::Decline, [panel] { panel->Accept(); },
            [panel] { panel->Decline(); });                                        // 3, 4, 5
    LevelAndPay(root, *backdrop, *panel, panel->levelLabel, panel->payLabel, t, "star");     // 6, 7
    panel->categoryLabel = Line(root, "Category", "", kM, 332, kW - 2 * kM, 36, ui::text::Small, t.muted); // 8
    panel->offerLabel = Line(root, "Offer", "", kM + 52, 112, 420, 40, ui::text::Small, t.bannerText,
                             ie::Align::Left, true);                                // 9
    Hint(root, *panel, t);
}

void BuildSpamMailPanel(ie::Node& root) {
    const Theme& t = kSpamTheme;
    Screen(root, Emailinbox::kSpamTag, t);
    auto* panel = root.AddBehaviour<SpamMailManager>();
    ie::Node* backdrop = SenderAndBackdrop(root, *panel, t, MailText::SpamWarning); // 0
    Subject(root, *panel, t);                                                                    // 1, 2
    Buttons(root, *panel, t, MailText::ClaimPrize, MailText::Delete, [panel] { panel->Answer(); },
            [panel] { panel->Delete(); });                                          // 3, 4, 5
    // The strip promises a jackpot and says what answering really does.
    ui::Icon(*backdrop, "Lottery", "slot-machine", 44, 652, 80, 80);
    Fixed(*panel,
          Line(*backdrop, "Gamble", "", 140, 646, kW - kM - 16 - 140, 92, ui::text::Body, t.chipText,
               ie::Align::Left, true),
          MailText::SpamGamble);
    Hint(root, *panel, t);
}

void BuildHackerMailPanel(ie::Node& root) {
    const Theme& t = kHackTheme;
    Screen(root, Emailinbox::kHackTag, t);
    auto* panel = root.AddBehaviour<BlackEmailManager>();
    ie::Node* backdrop = SenderAndBackdrop(root, *panel, t, MailText::HackerWarning); // 0
    panel->senderLabel->text = mail::kHackerSender; // part of the design, never drawn
    Subject(root, *panel, t);                                                                      // 1, 2
    Buttons(root, *panel, t, MailText::Accept, MailText::Decline, [panel] { panel->Accept(); },
            [panel] { panel->Decline(); });                                          // 3, 4, 5
    LevelAndPay(root, *backdrop, *panel, panel->levelLabel, panel->payLabel, t, "skull");   // 6, 7
    panel->avatar->sprite = "ninja";
    Hint(root, *panel, t);
}

void RegisterMailPrefabs(ie::Engine& engine) {
    engine.RegisterPrefab(Emailinbox::kJobPrefab, BuildJobMailPanel);
    engine.RegisterPrefab(Emailinbox::kSpamPrefab, BuildSpamMailPanel);
    engine.RegisterPrefab(Emailinbox::kHackPrefab, BuildHackerMailPanel);
}

void BuildInbox(ie::Node& scene) {
    ie::Node* email = ui::Group(scene, "Email", (ie::kCanvasWidth - kW) / 2, ui::kContentTop, kW, kH);
    email->AddBehaviour<Emailinbox>();

    // The office's task title shows the job taken from a mail, with its pay beside it.
    if (ie::Node* title = scene.FindDescendant("isBaslikUi")) {
        if (auto* label = title->As<ie::Label>(); label && !title->GetBehaviour<isBaslikUi>()) {
            auto* task = title->AddBehaviour<isBaslikUi>();
            task->baslik = label;
            ie::Label* pay = Line(*title, "isFiyat", "", 0, 0, 150, title->size.y, ui::text::Body, ui::color::Money,
                                  ie::Align::Right, true);
            pay->wrap = false;
            task->_Fiyat = pay;
        }
    }
}
