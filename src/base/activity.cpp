/*
 * Keeps one office activity at a time by pairing a shared flag with a flag per kind, each held
 * both in a static field and under a stored key. The start functions refuse while the shared flag
 * is set; Finish or Cancel clears it. Running looks only at the field, while CurrentJob reads the
 * store.
 */
#include "base/activity.h"

#include "base/GameManagerState.h"
#include "base/stored_keys.h"

using G = GameManagerState;

namespace activity {
namespace {

void Store(const keys::FlagKey& key, bool* field, bool value) {
    *field = value;
    key.Set(value);
}

// The field and key that say which kind of activity runs.
struct KindFlag {
    bool* field;
    const keys::FlagKey* key;
};

KindFlag FlagOf(Kind kind) {
    switch (kind) {
    case Kind::App: return {&G::OyunYapiliyor, &keys::OyunYapiliyor};
    case Kind::Course: return {&G::EgitimYapiliyor, &keys::EgitimYapiliyor};
    case Kind::MailJob: break;
    }
    // MailJob leaves the switch to get here, so every path returns a valid pair of pointers.
    return {&G::EmailAlindimi, &keys::EmailAlindimi};
}

bool Start(Kind kind) {
    if (Running()) return false;
    const KindFlag flag = FlagOf(kind);
    Store(keys::isAlindimi, &G::isAlindimi, true);
    Store(*flag.key, flag.field, true);
    return true;
}

} // namespace

bool Running() { return G::isAlindimi; }

bool StartMailJob(const Job& job) {
    // Checked before the writes below, as Start's own check would come too late to keep the
    // running job's figures.
    if (Running()) return false;
    keys::SonisParasi.Set(job.pay);
    keys::SonisUniti.Set(job.units);
    keys::SonBaslik.Set(job.title);
    keys::MailType.Set(job.type);
    return Start(Kind::MailJob);
}

bool StartCourse(const std::string& title) {
    if (Running()) return false;
    // Mail jobs use this title key too, so CurrentJob then returns the course's title.
    keys::SonBaslik.Set(title);
    return Start(Kind::Course);
}

bool StartApp() { return Start(Kind::App); }

// The kind must be the one that runs: another kind's flag would stay set.
void Finish(Kind kind) {
    const KindFlag flag = FlagOf(kind);
    Store(keys::isAlindimi, &G::isAlindimi, false);
    Store(*flag.key, flag.field, false);
}

void Cancel() {
    Store(keys::isAlindimi, &G::isAlindimi, false);
    Store(keys::EmailAlindimi, &G::EmailAlindimi, false);
    Store(keys::EgitimYapiliyor, &G::EgitimYapiliyor, false);
    Store(keys::OyunYapiliyor, &G::OyunYapiliyor, false);
}

void SetAppPicture(const std::string& sprite) { G::appPicture = sprite; }
const std::string& AppPicture() { return G::appPicture; }

Job CurrentJob() {
    return {keys::SonisParasi.Get(), keys::SonisUniti.Get(), keys::SonBaslik.Get(), keys::MailType.Get()};
}

} // namespace activity
