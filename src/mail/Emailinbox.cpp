#include "mail/Emailinbox.h"

#include "platform/field_registry.h"

int Emailinbox::isSayisi = 0;
int Emailinbox::SpamSayisi = 0;
int Emailinbox::HackSayisi = 0;
int Emailinbox::inbox = 0;
int Emailinbox::ekstraemail = 0;

void Emailinbox::ResetStatics() {
    isSayisi = 0;
    SpamSayisi = 0;
    HackSayisi = 0;
    inbox = 0;
    ekstraemail = 0;
}

IE_FIELD(Emailinbox, isSayisi);
IE_FIELD(Emailinbox, SpamSayisi);
IE_FIELD(Emailinbox, HackSayisi);
IE_FIELD(Emailinbox, inbox);
IE_FIELD(Emailinbox, ekstraemail);
