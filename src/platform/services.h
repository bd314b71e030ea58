// Interfaces to everything outside the game: store, clock, random, audio, network,
// rewarded videos, store pages and the device. Each has a real and a test implementation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs_value.h"

namespace ie {

class Config;

// Why the save could not be written, as the player is told.
enum class SaveFailure {
    None,        ///< the last commit worked
    DiskFull,    ///< no space left (or over quota)
    CannotWrite, ///< read-only file or folder, no permission, an I/O error
};

// The platform key/value store: ints, floats and strings. Absent keys read 0, 0.0, "".
// Reads come from memory; writes are buffered and committed once per frame.
class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // The three entries of a checked value at once; the same as three plain reads or writes
    // of key, key + "_encryption_check" and key + "_used_key", with one lookup.
    virtual PrefsCheckedRead GetChecked(const std::string& key) const = 0;
    virtual void SetChecked(const std::string& key, PrefsValueRef value, std::string_view digest, int keyIndex) = 0;
    // Makes this frame's writes durable as one transaction. False when the write failed;
    // the writes stay pending, so a later commit still stores them.
    virtual bool Commit() = 0;
    // The end of a frame: the same transaction as Commit(), which a store may write on a
    // thread of its own so the frame never waits for the disk. False when the last write
    // that finished failed.
    virtual bool CommitFrame() { return Commit(); }
    // What the last commit ran into; None once one works again.
    virtual SaveFailure LastCommitFailure() const { return SaveFailure::None; }
    // Forgets the writes since the last commit (a simulated crash).
    virtual void DropUncommitted() = 0;

    // Restore points: whole copies of the save in files beside it. A store without a file of
    // its own keeps none (these say why). WriteCopy commits first and writes the copy in one
    // step; PeekCopy reads plain values of a copy; ReplaceWithCopy puts a checked copy's
    // entries in place of the store's as this frame's writes, and leaves the store untouched
    // when the copy cannot be read.
    virtual std::string FilePath() const { return {}; }
    virtual bool WriteCopy(const std::string& /*file*/, std::string* why) { return NoFile(why); }
    virtual bool PeekCopy(const std::string& /*file*/, const std::vector<std::string>& /*keys*/,
                          std::vector<std::string>* /*values*/, std::string* why) const {
        return NoFile(why);
    }
    virtual bool ReplaceWithCopy(const std::string& /*file*/, std::string* why) { return NoFile(why); }

private:
    static bool NoFile(std::string* why) {
        if (why) *why = "this save has no file";
        return false;
    }
};

// Wall-clock time. Frame time is the engine's; this is for real dates.
struct DateTime {
    int64_t unixSeconds = 0;  ///< seconds since 1970-01-01 UTC
    int utcOffsetSeconds = 0; ///< local offset when this is a local time
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime NowUtc() const = 0;
    virtual DateTime NowLocal() const = 0;
};

// Game randomness: seedable and restorable.
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual void Seed(uint64_t seed) = 0;
    virtual int Range(int minInclusive, int maxInclusive) = 0; ///< both ends included
    virtual float Value() = 0;                                  ///< 0 to 1, both included
    virtual float Range(float min, float max) = 0;
};

enum class AudioChannel { Music, Effects, Money };

// A handle to a loaded clip ("music/info"); 0 means none.
using ClipId = int;

class IAudio {
public:
    virtual ~IAudio() = default;
    virtual ClipId Load(const std::string& resourcePath) = 0;
    virtual void Play(AudioChannel channel, ClipId clip, bool loop = false) = 0;
    // Stops the channel and makes clip its current one without starting it; a later
    // Play(channel, Current(channel)) starts it.
    virtual void SetClip(AudioChannel channel, ClipId clip) = 0;
    virtual void Stop(AudioChannel channel) = 0;
    virtual void Pause(AudioChannel channel, bool paused) = 0;
    virtual void SetVolume(AudioChannel channel, float volume) = 0;
    virtual void SetPitch(AudioChannel channel, float pitch) = 0;
    virtual void SetMute(AudioChannel channel, bool mute) = 0;
    virtual bool IsMuted(AudioChannel channel) const = 0;
    virtual bool IsPlaying(AudioChannel channel) const = 0;
    virtual ClipId Current(AudioChannel channel) const = 0;
    virtual float Pitch(AudioChannel channel) const = 0;
    // Count of clips started on a channel since program start (tests listen with it).
    virtual int PlayCount(AudioChannel channel) const = 0;
};

struct HttpResult {
    bool ok = false;     ///< true when a response with status 2xx arrived
    int status = 0;      ///< HTTP status, 0 when no response
    std::string body;
    std::string error;   ///< transport error text, never containing the URL's query
};

// GET requests run off the main thread; the callback fires on the main thread during
// IHttp::Poll, which the engine calls once per frame.
class IHttp {
public:
    virtual ~IHttp() = default;
    virtual void Get(const std::string& url, std::function<void(const HttpResult&)> done) = 0;
    virtual void Poll() = 0;
    virtual int Pending() const = 0;
};

class INetwork {
public:
    virtual ~INetwork() = default;
    virtual bool Reachable() const = 0;
};

enum class VideoEvent { Loaded, Failed, Rewarded, Closed };

class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Events arrive on the main thread while the engine ticks the service.
    virtual void SetListener(std::function<void(VideoEvent)> listener) = 0;
    virtual void Tick(float dt) = 0;
    virtual bool Showing() const = 0;
    virtual float Progress() const = 0; ///< 0 to 1 while a video plays
};

class IStorePages {
public:
    virtual ~IStorePages() = default;
    // Opens one of the fixed pages ("game" or "other") in the desktop's opener.
    virtual bool Open(const std::string& page) = 0;
    virtual std::string LastOpened() const = 0;
};

class IDevice {
public:
    virtual ~IDevice() = default;
    virtual std::string SystemLanguage() const = 0; ///< "English", "Russian", "Turkish", "Spanish", other
    virtual float AspectRatio() const = 0;          ///< width / height of the screen
    virtual void KeepScreenAwake(bool on) = 0;
    virtual bool ScreenKeptAwake() const = 0;
    virtual char ThousandsSeparator() const = 0;
    virtual char DecimalMark() const = 0;
};

// Everything a run of the game talks to. Owned by the frontend or the test.
struct Services {
    IPrefsStore* prefs = nullptr;
    IClock* clock = nullptr;
    IRandom* random = nullptr;
    IAudio* audio = nullptr;
    IHttp* http = nullptr;
    INetwork* network = nullptr;
    IRewardedVideo* ads = nullptr;
    IStorePages* store = nullptr;
    IDevice* device = nullptr;
    const Config* config = nullptr;
};

// The services of the current run; set by whoever owns the engine.
Services& services();

} // namespace ie
