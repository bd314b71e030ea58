/*
 * Forwards the mail module's reset, content loading and prefab registration to the classes and
 * builder that do the work.
 */
#include "mail/mail.h"

#include "mail/Emailinbox.h"
#include "mail/ilanManager.h"
#include "mail/mail_view.h"

namespace mail {

void ResetStatics() {
    Emailinbox::ResetStatics();
    ilanManager::ResetStatics();
}

bool LoadContent(std::string* error) { return Emailinbox::LoadContent(error); }

void Register(ie::Engine& engine) { RegisterMailPrefabs(engine); }

} // namespace mail
