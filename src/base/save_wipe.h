// Wiping the save for a new start: the balloon trip, the full restart and the jail's start
// over all go through here, each with what it keeps.
//
//   save_wipe::RemoveKeptObjects();             // first: nothing kept across scenes writes any more
//   ... a frame later, read what survives ...
//   save_wipe::WipeAndWriteBack([&] { keys::CRYSTAL.Set(btc); });
//
// The store is cleared, every static goes back to its program-start value and the write-back
// runs, all within one frame: the frame's commit takes the save from the old state to the new
// one in one transaction, so a crash at any moment leaves one or the other, never a mix.
#pragma once

#include <functional>

namespace save_wipe {

// Removes the objects kept across scenes (top bar, head-up display, sound, clock, toasts,
// tickers...) so that none of them writes into the wiped store; the boot builds them anew.
void RemoveKeptObjects();

// Clears the whole store and every static, then runs writeBack (it may be empty).
void WipeAndWriteBack(const std::function<void()>& writeBack);

} // namespace save_wipe
