// What the three kinds of mail panel share: their place in the inbox container, the header
// with the mail count, the removal after an answer, the neighbour shown next, and the close
// button. The parts a script or test addresses are children by position (see each kind).
#pragma once

#include <string>

#include "kit/mail_type.h"
#include "mail/mail_texts.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

class Emailinbox;

class MailPanel : public ie::Behaviour {
public:
    Emailinbox* _inbox = nullptr; ///< the controller of the parent container

    // Parts wired by the prefab builder.
    ie::Label* senderLabel = nullptr;
    ie::Label* titleLabel = nullptr;
    ie::Label* textLabel = nullptr;
    ie::Button* acceptButton = nullptr; ///< the job's accept, the spam's answer
    ie::Button* declineButton = nullptr; ///< the job's decline, the spam's delete
    ie::Button* closeButton = nullptr;
    // The look around them.
    ie::Label* countLabel = nullptr; ///< "2 / 5" in the header
    ie::Label* hintLabel = nullptr;  ///< why accept is refused, or empty
    ie::Image* avatar = nullptr;     ///< the sender's picture
    // Answered (accepted, declined, deleted): it leaves the inbox and takes no more taps.
    bool answered() const { return answered_; }

    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;

    // Close: the mail stays; the inbox closes.
    void Close();

    // The index of this panel among the container's mails not yet answered, and their count.
    int ListIndex() const;
    int ListCount() const;

    // The job board's open applications, which an accepted mail writes over the running
    // number of arrivals.
    static int OpenApplications();

protected:
    // Per frame while shown: the buttons and the hint for the panel's state.
    virtual void RefreshButtons() = 0;
    // The texts that come from the language tables, without rolling anything anew.
    virtual void ShowTexts() = 0;
    // Puts the table texts in the language chosen now; the panel's text binder runs it again
    // when the language changes (the inbox's own words are bound labels).
    void ApplyLanguage();

    enum class Hint { None, Busy, Level };
    void SetHint(Hint hint, int level = 0); ///< the hint line; the level names the one needed
    bool OnlyMailLeft() const;   ///< the container holds no other mail than this one
    void ShowNeighbour();        ///< the previous mail, or the next when this is the first
    void HideInboxChrome();      ///< undim, hide the arrows, the inbox counts as closed
    void Leave(float delay);     ///< out of view now, destroyed after delay seconds
    // An accepted job or hacker mail becomes the office's current job: the application
    // counts, the job's pay, units, title and type, one mail fewer of the kind, the task flags.
    void TakeJob(mail::MailKind kind, int pay, int units, const std::string& title, kit::MailType mailType);
    // A declined job or hacker mail: one fewer of the kind, the inbox closes with the last
    // mail, the click, the neighbour comes into view and this one goes.
    void Dismiss(mail::MailKind kind);

private:
    void RefreshCount();
    int shownIndex_ = -1, shownCount_ = -1;
    int language_ = 0; ///< the "Dilimiz" number the texts are in
    Hint hint_ = Hint::None;
    int hintLevel_ = 0, hintLanguage_ = 0;
    bool answered_ = false;
};
