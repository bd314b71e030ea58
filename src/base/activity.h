// The one activity that runs in the office at a time: a mail job, an app in development or a
// training course. GameManager::isAlindimi says one runs and exactly one of EmailAlindimi,
// OyunYapiliyor and EgitimYapiliyor says which. Starting checks first that none runs; each
// flag changes together with its key.
//
//   if (!activity::StartMailJob({pay, units, title, type})) return;   // one runs already
//   activity::Finish(activity::Kind::MailJob);
#pragma once

#include <string>

namespace activity {

enum class Kind { MailJob, App, Course };

// What a mail job asks and pays, as the office reads it while the job runs.
struct Job {
    int pay = 0;       ///< "SonisParasi"
    int units = 0;     ///< work units; "SonisUniti"
    std::string title; ///< "SonBaslik"
    int type = 0;      ///< the mail type's number; "MailType"
};

bool Running(); ///< an activity is in progress

// Each starts the activity and stores it; false, with nothing changed, while one runs.
bool StartMailJob(const Job& job);
bool StartCourse(const std::string& title); ///< the course's own keys are the courses' to write
bool StartApp();

void Finish(Kind kind); ///< clears the activity flag and the kind's flag
void Cancel();          ///< clears every activity flag

Job CurrentJob(); ///< the stored figures of the mail job in progress (or the last one)

// The picture the office's task bar shows while an app is in development: the studio sets the
// sprite of the game's chosen icon, the office only shows it.
void SetAppPicture(const std::string& sprite);
const std::string& AppPicture();

} // namespace activity
